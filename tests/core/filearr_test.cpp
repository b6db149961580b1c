// The arrangement file loader: results 0 to 3, the buffer after each, disk-error retry.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/files/FileArr.h"
#include "core/files/FileLayer.h"
#include "core/messages/Messaggi.h"
#include "core/messages/ScriptedPrompts.h"
#include "support/CartellaProva.h"

namespace vuded {
namespace {

// Builds a kLenFileArr-byte file the loader accepts: "KORG" at offset 0 and the same ten-character
// name at 32 and at 672, with spaces everywhere else. The tests change single bytes of it to cause
// each refusal.
std::string FileValido(const std::string& nome0 = "Ballad    ") {
  std::string f(kLenFileArr, ' ');
  f.replace(0, 4, "KORG");
  for (int k = 4; k < 32; ++k) f[k] = static_cast<char>(k * 9);  // header carried as is
  f.replace(32, 10, nome0);
  f.replace(672, 10, nome0);
  return f;
}

class FileArrTest : public ::testing::Test {
 protected:
  // Gives write permission back to the test folder, because
  // MissingFileInReadOnlyFolderIsMissingNotADiskError sets it to 0555.
  void TearDown() override { ::chmod(dir_.c_str(), 0755); }
  // Leaves a previous file's bytes in the buffer, as after an earlier load.
  void Sporca() { f.BufFileArr = FileValido("Previous  "); }

  // cartella_ must be declared before dir_: members are built in declaration order, and dir_
  // copies cartella_.dir.
  CartellaProva cartella_{"arr"};
  const std::string dir_{cartella_.dir};
  ScriptedPrompts ui;
  // Built over ui, so every box Messaggi shows lands in ui.boxes and every answer comes from
  // ui.risposte.
  Messaggi msg{ui};
  StatoFile f;
};

TEST_F(FileArrTest, ResultsPerFile) {
  const std::string valido = FileValido();
  std::string nomeDiverso = valido;
  // Offset 681 is the last byte of the second name (672 to 681), so the two names differ in one
  // character only.
  nomeDiverso[681] = 'X';
  std::string senzaKorg = valido;
  // Offset 3 is the 'G' of "KORG".
  senzaKorg[3] = 'X';
  // Zero padding would make this look valid (names both zero); it is still too short.
  const std::string corto = std::string("KORG") + std::string(38, '\0');
  struct Caso {
    const char* nome;
    std::string dati;
    int esito;
    std::string buffer;  // BufFileArr afterwards
    const char* testo;   // the message, naming the file
  };
  // Longer files are cut to kLenFileArr bytes, and blank names still match. The two short files
  // are refused, but the buffer keeps what was read, padded with '\0' to full length.
  const Caso casi[] = {
      {"ok.arr", valido, ArrCaricato, valido, ""},
      {"lungo.arr", valido + "tail", ArrCaricato, valido, ""},
      {"vuoti.arr", FileValido("          "), ArrCaricato, FileValido("          "), ""},
      {"nomi.arr", nomeDiverso, ArrNonValido, nomeDiverso, "Formato dati nomi.arr errato"},
      {"korg.arr", senzaKorg, ArrNonValido, senzaKorg, "Formato dati korg.arr errato"},
      {"corto.arr", corto, ArrNonValido, corto + std::string(kLenFileArr - corto.size(), '\0'),
       "Formato dati corto.arr errato"},
      {"quasi.arr", valido.substr(0, kLenFileArr - 1), ArrNonValido, valido.substr(0, kLenFileArr - 1) + '\0',
       "Formato dati quasi.arr errato"},
  };
  // Language 1 selects the texts checked here; NotARegularFileGetsTheReadingErrorNamingIt uses
  // language 2 for the other set.
  msg.ImpostaLingua(1);
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    ui.boxes.clear();
    // Dirties the buffer, so each case shows that the load overwrites all of it.
    Sporca();
    const std::string p = dir_ + "/" + c.nome;
    ScriviFileAtomico(p, c.dati);
    EXPECT_EQ(CaricaFileArr(p, f, msg), c.esito);
    EXPECT_EQ(f.BufFileArr, c.buffer);
    // MsgText is set to the opening title even when the load succeeds.
    EXPECT_EQ(msg.st.MsgText, std::string("Apertura di ") + c.nome);
    if (c.esito == ArrNonValido) {
      ASSERT_EQ(ui.boxes.size(), 1u);
      EXPECT_EQ(ui.boxes[0].titolo, msg.st.MsgText);
      EXPECT_EQ(ui.boxes[0].testo, c.testo);
    } else {
      EXPECT_TRUE(ui.boxes.empty());
    }
    EXPECT_EQ(LeggiFile(p), c.dati);  // the file itself is never touched
  }
}

// A folder, a pipe or a device where an arrangement file should be: never read (a pipe would wait
// for a writer), refused with the reading error naming it, and left in place.
TEST_F(FileArrTest, NotARegularFileGetsTheReadingErrorNamingIt) {
  std::filesystem::create_directory(dir_ + "/cartella.arr");
  ASSERT_EQ(mkfifo((dir_ + "/tubo.arr").c_str(), 0600), 0);
  struct Caso {
    std::string path;
    int lingua;
    const char* testo;
    const char* titolo;
  };
  // The message names only the part after the last '/', so "/dev/null" shows as "null".
  const Caso casi[] = {
      {dir_ + "/cartella.arr", 1, "Formato dati cartella.arr errato", "Apertura di cartella.arr"},
      {dir_ + "/tubo.arr", 2, "Error reading tubo.arr", "Opening tubo.arr"},
      {"/dev/null", 2, "Error reading null", "Opening null"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.path);
    ui.boxes.clear();
    msg.ImpostaLingua(c.lingua);
    Sporca();
    EXPECT_EQ(CaricaFileArr(c.path, f, msg), ArrNonValido);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].testo, c.testo);
    EXPECT_EQ(ui.boxes[0].titolo, c.titolo);
    // Unlike the format refusals in ResultsPerFile, these leave the whole buffer zeroed.
    EXPECT_EQ(f.BufFileArr, std::string(kLenFileArr, '\0'));
    EXPECT_TRUE(std::filesystem::exists(c.path));
  }
  EXPECT_TRUE(std::filesystem::is_fifo(dir_ + "/tubo.arr"));
}

// A zero-byte file and a missing one both give ArrAssente with no box, and the empty file is
// deleted.
TEST_F(FileArrTest, EmptyOrMissingGiveThreeAndLeaveNoFile) {
  const std::string vuoto = dir_ + "/vuoto.arr", assente = dir_ + "/assente.arr";
  ScriviFileAtomico(vuoto, "");
  for (const std::string& p : {vuoto, assente}) {
    Sporca();
    EXPECT_EQ(CaricaFileArr(p, f, msg), ArrAssente) << p;
    EXPECT_FALSE(EsisteFile(p)) << p;
    EXPECT_EQ(f.BufFileArr, std::string(kLenFileArr, '\0'));
  }
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(FileArrTest, MissingFileInReadOnlyFolderIsMissingNotADiskError) {
  // With the folder at 0555, the missing file still gives ArrAssente and no box, and nothing is
  // created.
  ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);
  EXPECT_EQ(CaricaFileArr(dir_ + "/i5ArrA", f, msg), ArrAssente);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_FALSE(EsisteFile(dir_ + "/i5ArrA"));
}

TEST_F(FileArrTest, DiskErrorRetriesOnRetryAndGivesUpOnCancel) {
  msg.ImpostaLingua(2);
  int letture = 0;
  // Passed as CaricaFileArr's reader. Its first call throws ErrDiscoNonPronto and later calls
  // return a valid file; letture counts the calls.
  auto nonPronto = [&](const std::string&) -> std::string {
    if (++letture == 1) throw FileError(ErrDiscoNonPronto, "a:/x.arr");
    return FileValido();
  };
  // Retry makes the loader read again: two reads, one Retry/Cancel box, and the file is loaded.
  ui.risposte = {RispostaRiprova};
  EXPECT_EQ(CaricaFileArr("a:/x.arr", f, msg, nonPronto), ArrCaricato);
  EXPECT_EQ(letture, 2);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].pulsanti, Pulsanti::RiprovaAnnulla);
  // The title takes the name after the last '/' of "a:/x.arr".
  EXPECT_EQ(ui.boxes[0].titolo, "Opening x.arr");
  EXPECT_EQ(f.BufFileArr, FileValido());

  letture = 0;
  ui.boxes.clear();
  // Cancel stops after one read with ArrErroreDisco and zeroes the buffer.
  ui.risposte = {RispostaAnnulla};
  EXPECT_EQ(CaricaFileArr("a:/x.arr", f, msg, nonPronto), ArrErroreDisco);
  EXPECT_EQ(letture, 1);
  EXPECT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(f.BufFileArr, std::string(kLenFileArr, '\0'));  // nothing of the earlier file stays
}

TEST_F(FileArrTest, MissingFolderIsAPathError) {
  msg.ImpostaLingua(2);
  Sporca();
  // A missing folder gives ArrErroreDisco with "Path not found", not ArrAssente as a missing file
  // does.
  EXPECT_EQ(CaricaFileArr(dir_ + "/none/x.arr", f, msg), ArrErroreDisco);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].testo, "Path not found");
  EXPECT_EQ(f.BufFileArr, std::string(kLenFileArr, '\0'));
}

}  // namespace
}  // namespace vuded
