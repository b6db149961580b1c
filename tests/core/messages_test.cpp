// Message routines against the resource table: insert rule, language base, error, status and
// question texts, and the disk-error reaction.
#include <gtest/gtest.h>

#include <string>

#include "core/messages/Messaggi.h"
#include "core/messages/ResourceStrings.h"
#include "core/messages/ScriptedPrompts.h"

namespace vuded {
namespace {

TEST(ApplicaInserto, ReplacesOnlyTheFirstUnderscore) {
  struct Caso {
    const char* testo;
    const char* insert;
    const char* atteso;
  };
  const Caso casi[] = {
      {"File _ assente", "i5ArrA", "File i5ArrA assente"},
      {"File assente", "x", "File assente"},  // no "_": insert ignored
      {"_ a _ b", "X", "X a _ b"},            // the second "_" stays
      {"_", "", ""},
  };
  for (const auto& c : casi) EXPECT_EQ(ApplicaInserto(c.testo, c.insert), c.atteso) << c.testo;
}

TEST(ResourceTable, LanguagesAtIdAndIdPlus200) {
  EXPECT_EQ(TestoRisorsa(111), "Apertura di ");
  EXPECT_EQ(TestoRisorsa(311), "Opening ");
  EXPECT_EQ(TestoRisorsa(89 + kBaseInglese), "Not more than 10 applications Allowed ");
  EXPECT_EQ(TestoRisorsa(16 + kBaseInglese), "Not more than one istance of Vuded21 allowed");
  EXPECT_EQ(TestoRisorsa(16), "Non è ammessa più di una istanza di Vuded21");
  // Every Italian text has its English twin and nothing lies outside the two ranges.
  for (int id = 0; id <= 400; ++id) {
    bool dentro = (id >= 2 && id <= 119) || (id >= 202 && id <= 319);
    if (!dentro) {
      EXPECT_FALSE(EsisteRisorsa(id)) << id;
    }
    if (id >= 2 && id <= 119) {
      EXPECT_EQ(EsisteRisorsa(id), EsisteRisorsa(id + 200)) << id;
      if (EsisteRisorsa(id)) {
        EXPECT_FALSE(TestoRisorsa(id).empty()) << id;
        EXPECT_FALSE(TestoRisorsa(id + 200).empty()) << id;
      }
    }
  }
  // Unquoted ids have no text.
  EXPECT_FALSE(EsisteRisorsa(5));
  EXPECT_EQ(TestoRisorsa(5), "");
  EXPECT_EQ(TestoRisorsa(-1), "");
}

struct MessaggiTest : ::testing::Test {
  ScriptedPrompts ui;
  Messaggi msg{ui};
};

TEST_F(MessaggiTest, ImpostaLinguaSetsTheBase) {
  msg.ImpostaLingua(2);
  EXPECT_EQ(msg.st.Lingua, 2);
  EXPECT_EQ(msg.st.BaseLingua, 200);
  EXPECT_EQ(msg.Testo(8), "&Close");
  msg.ImpostaLingua(1);
  EXPECT_EQ(msg.st.BaseLingua, 0);
  EXPECT_EQ(msg.Testo(8), "&Chiudi");
}

TEST_F(MessaggiTest, MsgErroreAppliesTheInsertInBothLanguages) {
  msg.ImpostaLingua(1);
  msg.MsgErrore(4, "titolo", "File Style");
  msg.ImpostaLingua(2);
  msg.MsgErrore(4, "title", "File Style");
  msg.MsgErrore(27, "t", "x");
  ASSERT_EQ(ui.boxes.size(), 3u);
  EXPECT_EQ(ui.boxes[0].testo, "Formato dati File Style errato");
  EXPECT_EQ(ui.boxes[0].titolo, "titolo");
  EXPECT_EQ(ui.boxes[0].pulsanti, Pulsanti::Ok);
  EXPECT_EQ(ui.boxes[1].testo, "Error reading File Style");
  EXPECT_EQ(ui.boxes[2].testo, "File not found");
}

TEST_F(MessaggiTest, MsgBarraStatoShowsAndClears) {
  msg.ImpostaLingua(2);
  msg.MsgBarraStato(6, "i5DBArr");
  EXPECT_EQ(ui.stato, "Opening i5DBArr");
  EXPECT_TRUE(ui.clessidra);
  msg.MsgBarraStato(0);
  EXPECT_EQ(ui.stato, "");
  EXPECT_FALSE(ui.clessidra);
}

TEST_F(MessaggiTest, QuestionTexts) {
  msg.ImpostaLingua(1);
  ui.risposte = {RispostaSi};
  EXPECT_EQ(msg.AvvisoSiNo(1, "t"), RispostaSi);
  msg.ImpostaLingua(2);
  msg.AvvisoSiNoAnnulla(2, "t");
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[0].pulsanti, Pulsanti::SiNo);
  EXPECT_EQ(ui.boxes[0].testo, "Il file è stato modificato\r\nSalvare le modifiche ?");
  EXPECT_EQ(ui.boxes[1].pulsanti, Pulsanti::SiNoAnnulla);
  EXPECT_EQ(ui.boxes[1].testo, "The Arrangement has changed.\r\nSave changes ?");
}

TEST_F(MessaggiTest, ErroreDisco) {
  msg.ImpostaLingua(2);
  struct Caso {
    int errore;
    int risposta;  // answer to a Retry/Cancel prompt, 0 when none is expected
    int esito;
    Pulsanti pulsanti;
    const char* testo;
  };
  const Caso casi[] = {
      {71, RispostaRiprova, EsitoRiprova, Pulsanti::RiprovaAnnulla, "Disk not ready or not formatted"},
      {71, RispostaAnnulla, EsitoRinuncia, Pulsanti::RiprovaAnnulla, "Disk not ready or not formatted"},
      {57, 0, EsitoRinuncia, Pulsanti::Ok, "Error I/O device"},
      {76, 0, EsitoRinuncia, Pulsanti::Ok, "Path not found"},
      {53, 0, EsitoRinuncia, Pulsanti::Ok, "Disk reading error"},
      {61, 0, EsitoRinuncia, Pulsanti::Ok, "Disk reading error"},
  };
  for (const auto& c : casi) {
    ui.boxes.clear();
    ui.risposte.clear();
    if (c.risposta) ui.risposte.push_back(c.risposta);
    EXPECT_EQ(msg.ErroreDisco("Opening f.arr", c.errore), c.esito) << c.errore;
    ASSERT_EQ(ui.boxes.size(), 1u) << c.errore;
    EXPECT_EQ(ui.boxes[0].pulsanti, c.pulsanti) << c.errore;
    EXPECT_EQ(ui.boxes[0].titolo, "Opening f.arr");
    EXPECT_EQ(ui.boxes[0].testo, c.testo) << c.errore;
  }
}

TEST(MessageCodes, EveryCodeHasATextInBothLanguages) {
  const int errori[] = {0,  2,  3,  4,  5,  6,  7,  8,  9,  10, 12, 13, 14, 15, 16, 17, 18,
                        19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 34, 35};
  const int stati[] = {1, 2, 3, 4, 6, 7, 8, 9};
  for (int base : {kBaseItaliano, kBaseInglese}) {
    for (int c : errori) {
      ASSERT_NE(IdErrore(c), 0) << c;
      EXPECT_FALSE(TestoRisorsa(base + IdErrore(c)).empty()) << "error code " << c << " base " << base;
    }
    for (int c : stati) {
      ASSERT_NE(IdStato(c), 0) << c;
      EXPECT_FALSE(TestoRisorsa(base + IdStato(c)).empty()) << "status code " << c << " base " << base;
    }
    for (int id : {52, 53, 94, 97, 26})
      EXPECT_FALSE(TestoRisorsa(base + id).empty()) << "question text " << id;
  }
}

}  // namespace
}  // namespace vuded
