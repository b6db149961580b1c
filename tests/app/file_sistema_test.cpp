// The settings and instance files as bad or hostile files make them: a named pipe in place of
// the settings file, a huge (sparse) settings file, a record 1 cut short, a full disk and a file
// that may not be written at exit, and the leftovers of saves cut short removed at start-up.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <set>
#include <string>

#include "core/files/FileLayer.h"
#include "core/messages/ScriptedPrompts.h"
#include "core/midi/MidiBackend.h"
#include "core/midi/MidiPort.h"
#include "shell/Avvio.h"
#include "shell/Config.h"
#include "shell/Istanza.h"
#include "shell/NomiStrumento.h"
#include "support/CartellaProva.h"
#include "support/FileProva.h"

namespace vuded {
namespace {

namespace fs = std::filesystem;

class FileSistemaTest : public ::testing::Test {
 protected:
  void TearDown() override { ImpostaGuastoScrittura(nullptr); }
  std::string PathConfig() const { return dir_ + "/Vuded21.ini"; }

  // A valid settings file with the language 2 and the keyboard's setting 16 at 72.
  std::string FileValido() {
    StatoConfig c;
    c.SetTastiera[16] = 72;
    return CodificaConfig(c, 2, 5, FileConfigPrimoAvvio(2));
  }

  ScriptedPrompts ui_;
  Messaggi msg_{ui_};
  StatoConfig cfg_;
  StatoStrumento strum_;
  CartellaProva cartella_{"sys", true};
  const std::string dir_{cartella_.dir};
};

// A named pipe as the settings file: start-up goes on at once with the defaults (a settings file
// that cannot be read is passed over silently), the exit's write is refused with the reading
// error, and the pipe is left where it is.
TEST_F(FileSistemaTest, APipeAsSettingsFileNeverHoldsStartUpOrExit) {
  ASSERT_EQ(mkfifo(PathConfig().c_str(), 0644), 0);
  MidiPort midi(msg_, CreaBackendMidi("none"));
  StatoAvvio av;
  NomiStrumento nomi;
  int domande = 0;
  bool avviato = false;
  EXPECT_TRUE(EntroUnSecondo(
      [&] { avviato = AvviaProgramma(av, cfg_, nomi, strum_, midi, msg_, [&] { return ++domande, 1; }); },
      PathConfig()));
  EXPECT_TRUE(avviato);
  EXPECT_EQ(domande, 0);
  EXPECT_EQ(cfg_.SetTastiera[16], 60);  // its default
  for (const auto& b : ui_.boxes) EXPECT_EQ(b.testo.find("lettura"), std::string::npos) << b.testo;

  ui_.boxes.clear();
  msg_.ImpostaLingua(2);
  bool scritto = true;
  EXPECT_TRUE(EntroUnSecondo([&] { scritto = SalvaConfig(cfg_, strum_, msg_); }, PathConfig()));
  EXPECT_FALSE(scritto);
  ASSERT_EQ(ui_.boxes.size(), 1u);
  EXPECT_EQ(ui_.boxes[0].testo, "Disk reading error");
  EXPECT_TRUE(fs::is_fifo(PathConfig()));
}

// A settings file of 3 GB (sparse): read at its 45 records, written back at exactly 11250 bytes.
TEST_F(FileSistemaTest, AHugeSettingsFileIsReadAndWrittenAtItsFormatsLength) {
  ScriviFileAtomico(PathConfig(), FileValido());
  ASSERT_EQ(truncate(PathConfig().c_str(), 3LL << 30), 0);
  const auto t0 = std::chrono::steady_clock::now();
  ASSERT_TRUE(CaricaConfig(cfg_, strum_, msg_, [] { return 0; }));
  EXPECT_EQ(cfg_.SetTastiera[16], 72);
  EXPECT_EQ(strum_.GlobalChannel, 5);
  EXPECT_EQ(msg_.st.Lingua, 2);
  cfg_.SetTastiera[16] = 65;
  ASSERT_TRUE(SalvaConfig(cfg_, strum_, msg_));
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2));
  EXPECT_EQ(fs::file_size(PathConfig()), 11250u);
  const std::string dopo = LeggiFile(PathConfig());
  EXPECT_EQ(static_cast<unsigned char>(dopo[29 + 15]), 65u);  // SetTastiera(16) at offset 44
  EXPECT_TRUE(ui_.boxes.empty());
}

// A record 1 shorter than 250 bytes, even with its signature, is no record: first run (the
// language question) and a fresh file of 45 records, not its missing bytes read as zeros.
TEST_F(FileSistemaTest, ARecordOneCutShortIsTakenAsMissing) {
  std::string corto = FileValido().substr(0, 100);
  ASSERT_EQ(corto.substr(0, 8), std::string("Vuded21\0", 8));
  ScriviFileAtomico(PathConfig(), corto);
  int domande = 0;
  ASSERT_TRUE(CaricaConfig(cfg_, strum_, msg_, [&] { return ++domande, 1; }));
  EXPECT_EQ(domande, 1);
  EXPECT_EQ(cfg_.SetTastiera[16], 60);
  EXPECT_TRUE(cfg_.OptBarraStato);
  EXPECT_EQ(LeggiFile(PathConfig()), FileConfigPrimoAvvio(1));
}

// The exit's write of the settings: a full disk asks Retry/Cancel ("Disk full"), a file or folder
// that may not be written shows the writing error; the old file stays whole.
TEST_F(FileSistemaTest, SettingsWriteErrorsAtExitShowTheirCause) {
  ScriviFileAtomico(PathConfig(), FileValido());
  msg_.ImpostaLingua(2);
  msg_.st.MsgText = "Closing MIDI out device";
  int guasti = 0;
  ImpostaGuastoScrittura([&](const std::string& p, std::size_t) {
    return p == PathConfig() && guasti++ < 1 ? int(ErrDiscoPieno) : 0;
  });
  ui_.risposte = {RispostaRiprova};
  EXPECT_TRUE(SalvaConfig(cfg_, strum_, msg_));
  ASSERT_EQ(ui_.boxes.size(), 1u);
  EXPECT_EQ(ui_.boxes[0].pulsanti, Pulsanti::RiprovaAnnulla);
  EXPECT_EQ(ui_.boxes[0].titolo, "Closing MIDI out device");
  EXPECT_EQ(ui_.boxes[0].testo, "Disk full");

  ui_.boxes.clear();
  const std::string prima = LeggiFile(PathConfig());
  cfg_.SetTastiera[16] = 1;
  ImpostaGuastoScrittura([&](const std::string& p, std::size_t) { return p == PathConfig() ? int(ErrDiscoPieno) : 0; });
  ui_.risposte = {RispostaAnnulla};
  EXPECT_FALSE(SalvaConfig(cfg_, strum_, msg_));
  EXPECT_EQ(LeggiFile(PathConfig()), prima);

  ui_.boxes.clear();
  ImpostaGuastoScrittura([&](const std::string& p, std::size_t) { return p == PathConfig() ? int(ErrPermessoNegato) : 0; });
  EXPECT_FALSE(SalvaConfig(cfg_, strum_, msg_));
  ASSERT_EQ(ui_.boxes.size(), 1u);
  EXPECT_EQ(ui_.boxes[0].pulsanti, Pulsanti::Ok);
  EXPECT_EQ(ui_.boxes[0].testo, "Disk writing error");
  EXPECT_EQ(LeggiFile(PathConfig()), prima);

  // The instance file's write the same way.
  ui_.boxes.clear();
  ImpostaGuastoScrittura([&](const std::string& p, std::size_t) { return p == dir_ + "/VorqBv10" ? int(ErrDiscoPieno) : 0; });
  EXPECT_FALSE(CreaFileIstanza(msg_));
  ASSERT_EQ(ui_.boxes.size(), 1u);
  EXPECT_EQ(ui_.boxes[0].titolo, "Opening VorqBv10");
  EXPECT_EQ(ui_.boxes[0].testo, "Disk full");
}

// Start-up removes what saves cut short left beside the bank files of the start-up folder and
// the fixed files of the system folder; other files stay.
TEST_F(FileSistemaTest, StartUpRemovesTheLeftoversOfInterruptedSaves) {
  const std::string avvio = dir_ + "/avvio";
  fs::create_directory(avvio);
  for (const std::string& p : {avvio + "/i5ArrA", avvio + "/i5ArrA.tmp1234abcd", avvio + "/i5ArrB.tmpffffffff",
                               avvio + "/i5ArrA.tmp-notmine", avvio + "/song.arr.tmp12345678",
                               dir_ + "/Vuded21.ini.tmp00000001", dir_ + "/VorqBv10.tmp00000002",
                               dir_ + "/i5DBArr.tmp00000003"})
    ScriviFileAtomico(p, "x");
  const fs::path cwd = fs::current_path();
  fs::current_path(avvio);
  MidiPort midi(msg_, CreaBackendMidi("none"));
  StatoAvvio av;
  NomiStrumento nomi;
  const bool avviato = AvviaProgramma(av, cfg_, nomi, strum_, midi, msg_, [] { return 1; });
  fs::current_path(cwd);
  ASSERT_TRUE(avviato);
  std::set<std::string> restano;
  for (const auto& e : fs::directory_iterator(avvio)) restano.insert(e.path().filename().string());
  EXPECT_EQ(restano, (std::set<std::string>{"i5ArrA", "i5ArrA.tmp-notmine", "song.arr.tmp12345678"}));
  for (const char* n : {"Vuded21.ini.tmp00000001", "VorqBv10.tmp00000002", "i5DBArr.tmp00000003"})
    EXPECT_FALSE(fs::exists(dir_ + "/" + n)) << n;
}

}  // namespace
}  // namespace vuded
