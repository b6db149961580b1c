// Message routines against the resource table: insert rule, language base, error, status and
// question texts, and the disk-error reaction.
#include <gtest/gtest.h>

#include <string>

#include "core/messages/Messaggi.h"
#include "core/messages/ResourceStrings.h"
#include "core/messages/ScriptedPrompts.h"

namespace vuded {
namespace {

// ApplicaInserto puts the insert in place of the first "_" only, and returns a text with no "_"
// unchanged. For example, "_ a _ b" with "X" becomes "X a _ b", and "_" with an empty insert
// becomes "", so an empty insert simply deletes the placeholder.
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
  // Streaming the template makes a failing case name the text it came from.
  for (const auto& c : casi) EXPECT_EQ(ApplicaInserto(c.testo, c.insert), c.atteso) << c.testo;
}

// Each Italian text sits at its id and its English twin 200 ids higher. For example, 111 "Apertura
// di " pairs with 311 "Opening ".
TEST(ResourceTable, LanguagesAtIdAndIdPlus200) {
  EXPECT_EQ(TestoRisorsa(111), "Apertura di ");
  EXPECT_EQ(TestoRisorsa(311), "Opening ");
  EXPECT_EQ(TestoRisorsa(89 + kBaseInglese), "Not more than 10 applications Allowed ");
  EXPECT_EQ(TestoRisorsa(16 + kBaseInglese), "Not more than one istance of Vuded21 allowed");
  EXPECT_EQ(TestoRisorsa(16), "Non è ammessa più di una istanza di Vuded21");
  // Every Italian text has its English twin and nothing lies outside the two ranges.
  for (int id = 0; id <= 400; ++id) {
    // The two valid ranges, 2..124 and 202..324, mirror each other at an offset of 200. Any other
    // id from 0 to 400 (0, 1, 125..201, 325..400) must have no resource.
    bool dentro = (id >= 2 && id <= 124) || (id >= 202 && id <= 324);
    if (!dentro) {
      EXPECT_FALSE(EsisteRisorsa(id)) << id;
    }
    if (id >= 2 && id <= 124) {
      // Existence must match on both sides, so a text lacking its translation fails here. Gaps
      // such as 5 are allowed only when both 5 and 205 are absent.
      EXPECT_EQ(EsisteRisorsa(id), EsisteRisorsa(id + 200)) << id;
      if (EsisteRisorsa(id)) {
        // A present resource is never empty, so an empty result from TestoRisorsa reliably means
        // that no resource exists.
        EXPECT_FALSE(TestoRisorsa(id).empty()) << id;
        EXPECT_FALSE(TestoRisorsa(id + 200).empty()) << id;
      }
    }
  }
  // Unquoted ids have no text.
  EXPECT_FALSE(EsisteRisorsa(5));
  EXPECT_EQ(TestoRisorsa(5), "");
  // A missing id, even a negative one, yields an empty string rather than an error.
  EXPECT_EQ(TestoRisorsa(-1), "");
}

// The member order matters: ui is declared first, so it is already constructed when msg binds to
// it.
struct MessaggiTest : ::testing::Test {
  ScriptedPrompts ui;
  Messaggi msg{ui};
};

// ImpostaLingua maps 1 to base 0 (Italian) and 2 to base 200 (English). Testo adds the base to the
// id, so Testo(8) reads 8 "&Chiudi" or 208 "&Close".
TEST_F(MessaggiTest, ImpostaLinguaSetsTheBase) {
  msg.ImpostaLingua(2);
  EXPECT_EQ(msg.st.Lingua, 2);
  EXPECT_EQ(msg.st.BaseLingua, 200);
  EXPECT_EQ(msg.Testo(8), "&Close");
  msg.ImpostaLingua(1);
  EXPECT_EQ(msg.st.BaseLingua, 0);
  EXPECT_EQ(msg.Testo(8), "&Chiudi");
}

// Each MsgErrore call records one Ok box with the given title. Code 27 has no "_", so its insert
// "x" is dropped. Code 4's English text reads differently from its Italian one, and the test
// checks each as it stands.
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

// A code with an insert sets the status text and the hourglass. Code 0 clears both.
TEST_F(MessaggiTest, MsgBarraStatoShowsAndClears) {
  msg.ImpostaLingua(2);
  msg.MsgBarraStato(6, "i5DBArr");
  EXPECT_EQ(ui.stato, "Opening i5DBArr");
  EXPECT_TRUE(ui.clessidra);
  msg.MsgBarraStato(0);
  EXPECT_EQ(ui.stato, "");
  EXPECT_FALSE(ui.clessidra);
}

// ui.risposte queues the scripted answers, and AvvisoSiNo returns the one it consumes. Boxes are
// recorded in call order, each in the language current at its call.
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

// ErroreDisco turns a disk error number into a text and a button set. Only 71 asks Retry/Cancel,
// and it returns EsitoRiprova only when the answer is Retry; every other listed code shows Ok and
// gives up. Both 53 and 61 map to "Disk reading error".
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
    // The boxes are reset for each case so that the size check counts only this call. An answer is
    // queued only when the prompt will read one.
    if (c.risposta) ui.risposte.push_back(c.risposta);
    EXPECT_EQ(msg.ErroreDisco("Opening f.arr", c.errore), c.esito) << c.errore;
    ASSERT_EQ(ui.boxes.size(), 1u) << c.errore;
    EXPECT_EQ(ui.boxes[0].pulsanti, c.pulsanti) << c.errore;
    EXPECT_EQ(ui.boxes[0].titolo, "Opening f.arr");
    EXPECT_EQ(ui.boxes[0].testo, c.testo) << c.errore;
  }
}

// Every message code with its two texts, as the users read them. The texts keep their "_": the
// insert given is "_" itself, so the box shows the text as it stands in the table.
TEST_F(MessaggiTest, EveryCodeHasATextInBothLanguages) {
  struct Codice {
    int codice;
    const char* italiano;
    const char* inglese;
  };
  // Only the listed codes are checked; numbers absent from the list, such as 1 or 11, are not
  // exercised.
  const Codice errori[] = {
      {0, "errore generico", "generic error"},
      {2, "_ errato", "_ error"},
      {3, "Non sono consentiti più di 4 stili per file", "Not more than 4 styles per file are allowed"},
      {4, "Formato dati _ errato", "Error reading _"},
      {5, "File _ assente", "File _ not found"},
      {6, "File i5DBArr assente", "File i5DBArr not found"},
      {7, "File i5DBArr errato", "File i5DBArr data error"},
      {8, "File Arrangement assente", "File Arrangement not found"},
      {9, "File i5DBArr vuoto", "File i5DBArr empty"},
      {10, "Non è ammessa più di una istanza di Vuded21", "Not more than one istance of Vuded21 allowed"},
      {12, "Chiudere prima tutte le altre applicazioni", "Close before all other applications"},
      {13, "Consentite non più di 10 applicazioni", "Not more than 10 applications Allowed "},
      {14, "File i5ArrA assente", "File i5ArrA not found"},
      {15, "File i5ArrB assente", "File i5ArrB not found"},
      {16, "File già aperto", "File already open"},
      {17, "File di Sola Lettura", "Read Only File"},
      {18, "Errore di lettura da disco", "Disk reading error"},
      {19, "Disco pieno", "Disk full"},
      {20, "Dispositivo MIDI di Uscita già in uso", "Output MIDI Device already in use"},
      {21, "Errore apertura Dispositivo MIDI di Uscita", "Error opening Output MIDI Device"},
      {22, "Dispositivo MIDI di Uscita assente", "Output MIDI Device not found"},
      {23, "Errore chiusura Dispositivo MIDI di Uscita", "Error closing Output MIDI Device"},
      {24, "Il cambio avrà effetto alla prossima esecuzione del programma",
       "The change will take place next time you will run the programme"},
      {25, "Errore di lettura", "Reading Error"},
      {26, "Lettura di ", "Reading "},
      {27, "File assente", "File not found"},
      {28, "Disco non pronto o non formattato", "Disk not ready or not formatted"},
      {29, "Errore di scrittura su disco", "Disk writing error"},
      {30, "Impossibile trovare il percorso", "Path not found"},
      {31, "Errore I/O periferica", "Error I/O device"},
      {32, "Formato dati errato", "Data format error"},
      {34, "Errore Apertura Dispositivo MIDI di Ingresso", "Error Opening the MIDI Input Device"},
      {35, "Il Dispositivo MIDI non sarà utilizzato", "The MIDI Device will not be used"},
      {37, "Percorso troppo lungo: _", "Path too long: _"},
  };
  // Each status code is checked twice, once as a working status with the hourglass and once as a
  // notice without it.
  const Codice stati[] = {
      {1, "Elaborazione File Style", "Processing File Style"},
      {2, "Trasmissione Style", "Loading Styles"},
      {3, "Trasmissione Arrangement", "Loading Arrangement"},
      {4, "Trasmissione Program", "Loading Program"},
      {6, "Apertura di _", "Opening _"},
      {7, "Elaborazione di _", "Processing _"},
      {8, "Aggiornamento di _", "Update _"},
      {9, "Nessun Program da trasmettere", "No program to send"},
  };
  // Code 3 is asked only as a Yes/No question (see the skip below).
  const Codice domande[] = {
      {1, "Il file è stato modificato\r\nSalvare le modifiche ?", "The file has changed\r\nSave changes ?"},
      {2, "L'Arrangement è stato modificato.\r\nSalvare le modifiche ?",
       "The Arrangement has changed.\r\nSave changes ?"},
      {3, "Scegliere la directory del file aperto come directory di lavoro di i5DBArr ?",
       "Choose the directory of the opened file as working directory of i5DBArr ?"},
  };
  // Titles prepared before a file or MIDI operation, by resource id.
  const Codice titoli[] = {
      {111, "Apertura di ", "Opening "},
      {105, "Lettura di ", "Reading "},
      {115, "Salva ", "Saving "},
      {113, "Apertura dispositivo MIDI", "Opening MIDI out device"},
      {114, "Chiusura dispositivo MIDI di uscita", "Closing MIDI out device"},
      {17, "Apertura di Vuded21", "Opening Vuded21"},
  };
  // Running every table in both languages checks both columns. The lambda picks the column: 1
  // gives Italian and 2 gives English.
  for (int lingua : {1, 2}) {
    msg.ImpostaLingua(lingua);
    auto testo = [lingua](const Codice& c) { return std::string(lingua == 1 ? c.italiano : c.inglese); };
    for (const Codice& c : errori) {
      ui.boxes.clear();
      // Passing "_" as the insert keeps the placeholder visible, so the box text equals the table
      // text exactly.
      msg.MsgErrore(c.codice, "t", "_");
      ASSERT_EQ(ui.boxes.size(), 1u);
      EXPECT_EQ(ui.boxes[0].testo, testo(c)) << "error code " << c.codice << " language " << lingua;
    }
    for (const Codice& c : stati) {
      msg.MsgBarraStato(c.codice, "_");
      EXPECT_EQ(ui.stato, testo(c)) << "status code " << c.codice << " language " << lingua;
      EXPECT_TRUE(ui.clessidra);
      msg.AvvisoBarraStato(c.codice, "_");  // the same text as a notice: no hourglass
      EXPECT_EQ(ui.stato, testo(c)) << "status code " << c.codice << " language " << lingua;
      EXPECT_FALSE(ui.clessidra);
    }
    for (const Codice& c : domande) {
      ui.boxes.clear();
      msg.AvvisoSiNo(c.codice, "t");
      // Code 3 gets no Yes/No/Cancel box, so the loop checks one box for it and two for the
      // others, all against the same text.
      if (c.codice != 3) msg.AvvisoSiNoAnnulla(c.codice, "t");
      for (const auto& b : ui.boxes)
        EXPECT_EQ(b.testo, testo(c)) << "question " << c.codice << " language " << lingua;
    }
    ui.boxes.clear();
    // Retry/Cancel question 1 shows the same words as error code 28.
    msg.AvvisoRiprovaAnnulla(1, "t");
    EXPECT_EQ(ui.boxes.at(0).testo,
              lingua == 1 ? "Disco non pronto o non formattato" : "Disk not ready or not formatted");
    // Testo takes a bare resource id and adds the language base, so 111 in English reads resource
    // 311.
    for (const Codice& c : titoli) EXPECT_EQ(msg.Testo(c.codice), testo(c)) << "resource " << c.codice;
  }
}

}  // namespace
}  // namespace vuded
