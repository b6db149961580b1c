// The instance file: record codec, the start-up protocol over a fake transport, the running-copy
// lock, the exit's settling of the record, and disk-error retries.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "shell/Avvio.h"
#include "shell/Istanza.h"
#include "core/files/FileLayer.h"
#include "core/messages/ScriptedPrompts.h"
#include "core/midi/MidiPort.h"
#include "support/BackendFinto.h"
#include "support/CartellaProva.h"

namespace vuded {
namespace {

// One running copy of the program inside the test: its flags, port and messages.
struct Copia {
  // Answers the boxes from its scripted list and records each box shown, so the tests can read
  // back titles, texts and buttons.
  ScriptedPrompts ui;
  // Built over ui, so ui must stay declared above it: members are constructed in declaration
  // order.
  Messaggi msg{ui};
  // Shared between the fake backend and the test: the test sets device counts and result codes on
  // it before a start-up and reads the recorded device calls afterwards.
  std::shared_ptr<RegistroMidi> reg = std::make_shared<RegistroMidi>();
  std::unique_ptr<MidiPort> midi;
  StatoAvvio av;
  StatoConfig cfg;
  StatoStrumento strum;
  Copia() {
    // Language 2 is the one whose texts the English strings k10 to k35 below are compared with.
    msg.ImpostaLingua(2);
    midi = std::make_unique<MidiPort>(msg, std::make_unique<BackendFinto>(reg));
  }
  std::vector<std::string> Testi() const { return ui.Testi(); }
  // The device calls in order, without the device count and the sends.
  std::vector<std::string> Chiamate() const {
    // Filters the call log. For example, {"NumUscite", "ApriUscita", "Invia", "ChiudiUscita"}
    // becomes {"ApriUscita", "ChiudiUscita"}, so the tables list only opens, closes and thru
    // changes.
    std::vector<std::string> v = reg->Chiamate();
    std::erase_if(v, [](const std::string& n) { return n == "NumUscite" || n == "Invia"; });
    return v;
  }
};

class IstanzaTest : public ::testing::Test {
 protected:
  // Clears any write fault a test installed, even one that stopped at a failed ASSERT, so the
  // fault never reaches the next test.
  void TearDown() override { ImpostaGuastoScrittura(nullptr); }
  std::string PathIstanza() const { return dir_ + "/VorqBv10"; }
  std::string PathConfig() const { return dir_ + "/Vuded21.ini"; }

  // A record with recognisable reserved bytes and LastStyle, to see what is kept.
  void ScriviIstanza(bool firmaOk, int instCount, int running) {
    RecIstanza r = InitRecIstanza();
    // Changing only the first byte is enough to make the signature wrong.
    if (!firmaOk) r.Firma = "XorqBv10";
    r.InstCount = instCount;
    r.Running = running;
    // These values differ from what InitRecIstanza gives, so a test can tell whether start-up kept
    // the record or rebuilt it.
    r.SavedOut = 0x11223344;
    r.SavedIn = -2;
    r.LastStyle = "MIOSTILE";
    // Two reserved raw bytes, kept only if the codec carries unknown bytes through.
    r.Grezzo[8] = '\x55';
    r.Grezzo[20] = '\x66';
    ScriviFileAtomico(PathIstanza(), CodificaRecIstanza(r));
  }
  RecIstanza LeggiIstanza() const { return DecodificaRecIstanza(LeggiFile(PathIstanza())); }
  // Stands for another copy changing the record between this copy's start and its exit; the other
  // fields are left as found.
  void Altera(int instCount, int running) {
    RecIstanza r = LeggiIstanza();
    r.InstCount = instCount;
    r.Running = running;
    ScriviFileAtomico(PathIstanza(), CodificaRecIstanza(r));
  }

  // Declared before dir_, which is initialised from it.
  CartellaProva cartella_{"ist", true};
  const std::string dir_{cartella_.dir};
};

// The start-up messages as an English user reads them, by message code.
const std::string k10 = "Not more than one istance of Vuded21 allowed";
const std::string k21 = "Error opening Output MIDI Device";
const std::string k22 = "Output MIDI Device not found";
const std::string k34 = "Error Opening the MIDI Input Device";
const std::string k35 = "The MIDI Device will not be used";

TEST_F(IstanzaTest, RecordLayoutIsLowByteFirstAndKeepsReservedBytes) {
  const RecIstanza init = InitRecIstanza();
  const std::string b = CodificaRecIstanza(init);
  // The record is 145 bytes: an 8-byte signature, then 42 zero bytes, then three 24-space fields,
  // each of the first two followed by one zero byte, then 21 zero bytes.
  ASSERT_EQ(b.size(), 145u);
  EXPECT_EQ(b.substr(0, 8), "VorqBv10");
  EXPECT_EQ(b.substr(8, 42), std::string(42, '\0'));
  EXPECT_EQ(b.substr(50, 24), std::string(24, ' '));
  EXPECT_EQ(b[74], '\0');
  EXPECT_EQ(b.substr(75, 24), std::string(24, ' '));
  EXPECT_EQ(b[99], '\0');
  EXPECT_EQ(b.substr(100, 24), std::string(24, ' '));
  EXPECT_EQ(b.substr(124, 21), std::string(21, '\0'));

  std::string grezzo = b;
  // Bytes 9 and 140 belong to no field the test sets, so they must survive decoding and
  // re-encoding unchanged.
  grezzo[9] = '\x7E';
  grezzo[140] = '\x01';
  RecIstanza r = DecodificaRecIstanza(grezzo);
  r.SavedOut = 0x01020304;
  r.SavedIn = -1;
  r.InstCount = 3;
  r.Running = 1;
  const std::string out = CodificaRecIstanza(r);
  // 0x01020304 is written low byte first at offsets 10 to 13, as 04 03 02 01.
  EXPECT_EQ(out.substr(10, 4), std::string("\x04\x03\x02\x01", 4));
  EXPECT_EQ(out.substr(46, 4), std::string("\xFF\xFF\xFF\xFF", 4));
  EXPECT_EQ(out[14], 3);
  EXPECT_EQ(out[16], 1);
  EXPECT_EQ(out[9], '\x7E');
  EXPECT_EQ(out[140], '\x01');
  EXPECT_EQ(DecodificaRecIstanza(out).SavedIn, -1);
}

// The start-up protocol: record read and transport results in, messages, record, flags out.
struct CasoAvvio {
  const char* nome;
  bool firmaOk;
  int instCount, running;
  // The fake transport's results: the number of output devices, then the result codes of opening
  // the output, reading input caps and opening the input. 0 is success, 1 a failure and 4 a device
  // held elsewhere.
  int numUscite, apriUscita, capsIngresso, apriIngresso;
  // expected
  std::vector<std::string> testi;
  bool procede;
  int instDopo, runningDopo;  // ignored when refused (the file must be unchanged)
  int midiAbilitato;
  bool outAperto, inAperto;
  bool uscitaRichiusa;  // the output opened and was closed again
  bool recordNuovo;     // reserved fields reset (record rebuilt)
};

// For example, "shares a free record" starts from InstCount 1, Running 0, and the output open
// returns 4. The copy proceeds with MIDI enabled, opens nothing itself, and leaves InstCount 2,
// Running 1.
TEST_F(IstanzaTest, StartUpProtocolTable) {
  // Opens at InstCount 0 are not silent: the port's own box (21) comes before the protocol's;
  // the opens on a recorded run are silent, except "no output device" (22), always shown.
  const std::vector<CasoAvvio> casi = {
      {"first run owns", true, 0, 0, 1, 0, 0, 0, {}, true, 1, 1, 1, true, true, false, false},
      {"wrong signature owns", false, 3, 1, 1, 0, 0, 0, {}, true, 1, 1, 1, true, true, false, true},
      {"crashed run is stale", true, 1, 1, 1, 0, 0, 0, {}, true, 1, 1, 1, true, true, false, true},
      {"second copy refused", true, 1, 1, 1, 4, 0, 0, {k10}, false, 0, 0, 1, false, false, false, false},
      {"shares a free record", true, 1, 0, 1, 4, 0, 0, {}, true, 2, 1, 1, false, false, false, false},
      {"own, output fails", true, 0, 0, 1, 1, 0, 0, {k21, k21, k35}, true, 1, 1, 0, false, false, false, false},
      {"own, input fails", true, 0, 0, 1, 0, 0, 1, {k21, k34, k35}, true, 1, 1, 0, true, false, true, false},
      {"own, no input device", true, 0, 0, 1, 0, 1, 0, {k34, k35}, true, 1, 1, 0, true, false, true, false},
      {"own, no output device", true, 0, 0, 0, 0, 0, 0, {k22}, true, 1, 1, 0, true, true, false, false},
      {"recorded, input taken, running", true, 1, 1, 1, 0, 0, 4, {k10}, false, 0, 0, 1, false, false, true, false},
      {"recorded, input taken, shares", true, 2, 0, 1, 0, 0, 4, {}, true, 3, 1, 1, false, false, true, false},
      {"recorded, output fails, running", true, 1, 1, 1, 1, 0, 0, {k10}, false, 0, 0, 1, false, false, false, false},
      {"recorded, output fails, idle", true, 1, 0, 1, 1, 0, 0, {k21, k35}, true, 1, 1, 0, false, false, false, false},
      {"recorded, input fails, idle", true, 1, 0, 1, 0, 0, 1, {k34, k35}, true, 1, 1, 0, false, false, true, false},
  };
  for (const CasoAvvio& c : casi) {
    SCOPED_TRACE(c.nome);
    // Each case rewrites the record from scratch, so no case sees what the one before left.
    ScriviIstanza(c.firmaOk, c.instCount, c.running);
    const std::string prima = LeggiFile(PathIstanza());
    // A fresh copy per case, so flags, boxes and the call log start empty; it is destroyed at the
    // end of the iteration.
    auto copia = std::make_unique<Copia>();
    copia->reg->numUscite = c.numUscite;
    copia->reg->esiti = {{"ApriUscita", c.apriUscita},
                         {"CapsIngresso", c.capsIngresso},
                         {"ApriIngresso", c.apriIngresso}};

    EXPECT_EQ(AvviaIstanza(copia->av, *copia->midi, copia->msg), c.procede);

    EXPECT_EQ(copia->Testi(), c.testi);
    // The MIDI-off notice (k35) closes its group and is shown under the output device's title.
    if (!c.testi.empty() && c.testi.back() == k35) {
      EXPECT_EQ(copia->ui.boxes.back().titolo, "Opening MIDI out device");
    }
    EXPECT_EQ(copia->midi->st.MidiAbilitato, c.midiAbilitato);
    EXPECT_FALSE(copia->midi->st.MidiApriMuto);
    if (c.procede) {
      EXPECT_EQ(copia->av.MidiOutAperto, c.outAperto);
      EXPECT_EQ(copia->av.MidiInAperto, c.inAperto);
      const RecIstanza r = LeggiIstanza();
      EXPECT_EQ(r.Firma, "VorqBv10");
      EXPECT_EQ(r.InstCount, c.instDopo);
      EXPECT_EQ(r.Running, c.runningDopo);
      // A rebuilt record has LastStyle as 24 spaces. A kept one keeps "MIOSTILE", padded with
      // spaces to 24.
      EXPECT_EQ(r.LastStyle, c.recordNuovo ? std::string(24, ' ')
                                           : c.firmaOk ? "MIOSTILE" + std::string(16, ' ')
                                                       : std::string(24, ' '));
      // The handles are recorded only when both devices were opened by this copy and MIDI is
      // enabled; a zero handle would mean nothing was stored.
      if (c.outAperto && c.inAperto && c.midiAbilitato == 1) {
        EXPECT_EQ(r.SavedOut, copia->midi->st.hMidiOut);
        EXPECT_EQ(r.SavedIn, copia->midi->st.hMidiIn);
        EXPECT_NE(r.SavedOut, 0);
      }
    } else {
      // A refused copy must leave the record byte for byte as it found it.
      EXPECT_EQ(LeggiFile(PathIstanza()), prima);
      EXPECT_EQ(copia->ui.boxes.back().titolo, "Opening Vuded21");
    }
    const auto chiamate = copia->Chiamate();
    const bool richiusa =
        std::find(chiamate.begin(), chiamate.end(), "ChiudiUscita") != chiamate.end();
    EXPECT_EQ(richiusa, c.uscitaRichiusa);
  }
}

TEST_F(IstanzaTest, SharingCopyTakesTheRecordedHandlesAndNeverStartsThru) {
  ScriviIstanza(true, 1, 0);
  Copia c;
  // Result code 4 makes this copy a sharer of devices already held elsewhere.
  c.reg->esiti = {{"ApriUscita", 4}};
  c.cfg.MidiThru = true;
  // The settings file is written with thru on, so the start-up reads it back.
  ScriviFileAtomico(PathConfig(), CodificaConfig(c.cfg, 2, 0, FileConfigPrimoAvvio(2)));
  NomiStrumento nomi;
  ASSERT_TRUE(AvviaProgramma(c.av, c.cfg, nomi, c.strum, *c.midi, c.msg, [] { return 2; }));
  EXPECT_TRUE(c.cfg.MidiThru);
  // These are the handles ScriviIstanza stored, taken over rather than opened anew.
  EXPECT_EQ(c.midi->st.hMidiOut, 0x11223344);
  EXPECT_EQ(c.midi->st.hMidiIn, -2);
  const auto ch = c.Chiamate();
  // A sharer must not start thru or input, even with thru saved as on.
  EXPECT_EQ(std::count(ch.begin(), ch.end(), "ThruOn"), 0);
  EXPECT_EQ(std::count(ch.begin(), ch.end(), "AvviaIngresso"), 0);
}

TEST_F(IstanzaTest, OwnerStartsThruWhenSaved) {
  Copia c;
  c.cfg.MidiThru = true;
  ScriviFileAtomico(PathConfig(), CodificaConfig(c.cfg, 2, 0, FileConfigPrimoAvvio(2)));
  NomiStrumento nomi;
  ASSERT_TRUE(AvviaProgramma(c.av, c.cfg, nomi, c.strum, *c.midi, c.msg, [] { return 2; }));
  const auto ch = c.Chiamate();
  ASSERT_GE(ch.size(), 2u);
  // The owner's start ends with thru on, then the input started, in that order.
  EXPECT_EQ(std::vector<std::string>(ch.end() - 2, ch.end()),
            (std::vector<std::string>{"ThruOn", "AvviaIngresso"}));
  EXPECT_TRUE(c.av.AvvioInCorso);
  EXPECT_FALSE(c.av.AbortAvvio);
}

// A copy running with MIDI off holds the running-copy lock: a second copy whose "open" opens
// nothing is refused instead of taking the record as stale, and the first can still exit.
TEST_F(IstanzaTest, CopyWithMidiOffIsSeenByTheNextCopy) {
  Copia prima;
  // No output device, so this copy runs with MIDI off and opens nothing.
  prima.reg->numUscite = 0;
  ASSERT_TRUE(AvviaIstanza(prima.av, *prima.midi, prima.msg));
  EXPECT_EQ(prima.midi->st.MidiAbilitato, 0);
  const std::string registrato = LeggiFile(PathIstanza());

  Copia seconda;
  seconda.reg->numUscite = 0;
  // Opening nothing does not let the second copy treat the record as stale: it is refused with k10
  // and the record stays as the first copy wrote it.
  EXPECT_FALSE(AvviaIstanza(seconda.av, *seconda.midi, seconda.msg));
  EXPECT_EQ(seconda.Testi(), (std::vector<std::string>{k10}));
  EXPECT_EQ(LeggiFile(PathIstanza()), registrato);

  prima.msg.st.MsgText = "";
  // false means the exit went ahead. The record is reset to InstCount 0, Running 0, and the lock
  // released, so a third copy can start.
  EXPECT_FALSE(SecondaMetaChiusura(prima.av, prima.cfg, prima.strum, *prima.midi, prima.msg));
  EXPECT_EQ(LeggiIstanza().InstCount, 0);
  EXPECT_EQ(LeggiIstanza().Running, 0);

  Copia terza;
  terza.reg->numUscite = 0;
  EXPECT_TRUE(AvviaIstanza(terza.av, *terza.midi, terza.msg));
}

TEST_F(IstanzaTest, LockHeldElsewhereRefusesWithoutTouchingDevicesOrRecord) {
  ScriviIstanza(true, 0, 0);
  const std::string prima = LeggiFile(PathIstanza());
  // The same lock file the program uses, inside the test folder.
  const int fd = ::open((dir_ + "/VorqBv10.lck").c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  // Exclusive and non-blocking. It is held through this descriptor until the close below.
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  Copia c;
  EXPECT_FALSE(AvviaIstanza(c.av, *c.midi, c.msg));
  ::close(fd);
  EXPECT_EQ(c.Testi(), (std::vector<std::string>{k10}));
  // The refusal comes before any device call.
  EXPECT_TRUE(c.Chiamate().empty());
  EXPECT_EQ(LeggiFile(PathIstanza()), prima);
}

// Exit cases: the record found at exit, and what this copy is.
TEST_F(IstanzaTest, OwnerRefusesToCloseWhileOthersAreCounted) {
  Copia c;
  ASSERT_TRUE(AvviaIstanza(c.av, *c.midi, c.msg));
  // Two counted copies: the owner must not close while others use its devices.
  Altera(2, 1);
  const std::string prima = LeggiFile(PathIstanza());
  // Clears the start-up calls, so only calls made at exit are checked.
  c.reg->Azzera();
  PrimaMetaChiusura(c.av, c.cfg);
  // true means the exit was refused. AppInChiusura, set by the first half, is cleared again; no
  // settings are written and no device is closed.
  EXPECT_TRUE(SecondaMetaChiusura(c.av, c.cfg, c.strum, *c.midi, c.msg));
  EXPECT_FALSE(c.av.AppInChiusura);
  ASSERT_EQ(c.ui.boxes.size(), 1u);
  EXPECT_EQ(c.ui.boxes[0].titolo, "Closing MIDI out device");
  EXPECT_EQ(c.ui.boxes[0].testo, "Close before all other applications");
  EXPECT_EQ(LeggiFile(PathIstanza()), prima);
  EXPECT_FALSE(std::filesystem::exists(PathConfig()));
  EXPECT_TRUE(c.Chiamate().empty());
}

TEST_F(IstanzaTest, ExitSettlesTheRecord) {
  struct Caso {
    const char* nome;
    int instIniziale, runningIniziale;  // record at start-up
    // Any other non-zero code makes the open fail and leaves the copy idle with MIDI off.
    int apriUscita;                     // 4: the devices are held elsewhere (share)
    int instFile, runningFile;          // record found at exit
    int instAtteso, savedOutAtteso;     // -1: SavedOut as found
    std::vector<std::string> chiamate;
  };
  const std::vector<Caso> casi = {
      {"owner releases", 0, 0, 0, 1, 1, 0, 0, {"ChiudiUscita", "ChiudiIngresso"}},
      {"owner after a sharer left", 0, 0, 0, 1, 0, 0, 0, {"ChiudiUscita", "ChiudiIngresso"}},
      {"owner on a reset record", 0, 0, 0, 0, 0, 0, 0, {"ChiudiUscita", "ChiudiIngresso"}},
      {"sharer decrements", 1, 0, 4, 2, 1, 1, -1, {}},
      {"sharer never below zero", 1, 0, 4, 0, 1, 0, -1, {}},
      {"idle copy that added nothing", 1, 0, 1, 1, 1, 1, -1, {}},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    std::filesystem::remove(PathConfig());
    ScriviIstanza(true, k.instIniziale, k.runningIniziale);
    {
      Copia c;
      c.reg->esiti = {{"ApriUscita", k.apriUscita}};
      ASSERT_TRUE(AvviaIstanza(c.av, *c.midi, c.msg));
      Altera(k.instFile, k.runningFile);
      const std::int32_t savedOut = LeggiIstanza().SavedOut;
      c.reg->Azzera();
      c.ui.boxes.clear();
      PrimaMetaChiusura(c.av, c.cfg);
      EXPECT_FALSE(SecondaMetaChiusura(c.av, c.cfg, c.strum, *c.midi, c.msg));
      EXPECT_TRUE(c.ui.boxes.empty());
      const RecIstanza r = LeggiIstanza();
      EXPECT_EQ(r.InstCount, k.instAtteso);
      EXPECT_EQ(r.Running, 0);
      EXPECT_EQ(r.SavedOut, k.savedOutAtteso == -1 ? savedOut : k.savedOutAtteso);
      EXPECT_EQ(c.Chiamate(), k.chiamate);
      EXPECT_TRUE(std::filesystem::exists(PathConfig()));
    }
  }
}

TEST_F(IstanzaTest, WrongSignatureAtExitDeletesFileAndClosesInOrder) {
  Copia c;
  // Thru on, so the closing order must include ThruOff between the output close and the input
  // close.
  c.cfg.MidiThru = true;
  ASSERT_TRUE(AvviaIstanza(c.av, *c.midi, c.msg));
  // 145 bytes of 'x': the right length but a wrong signature.
  ScriviFileAtomico(PathIstanza(), std::string(145, 'x'));
  c.reg->Azzera();
  EXPECT_FALSE(SecondaMetaChiusura(c.av, c.cfg, c.strum, *c.midi, c.msg));
  EXPECT_FALSE(std::filesystem::exists(PathIstanza()));
  EXPECT_EQ(c.Chiamate(),
            (std::vector<std::string>{"ChiudiUscita", "ThruOff", "ChiudiIngresso"}));
  EXPECT_TRUE(std::filesystem::exists(PathConfig()));
}

TEST_F(IstanzaTest, FirstHalfUnmarksEveryFileWindow) {
  StatoAvvio av;
  StatoConfig cfg;
  // The window tables are used from index 1 to 16.
  for (int i = 1; i <= 16; ++i) {
    cfg.PcgWinTab[i].OpenState = 2;
    cfg.ArrWinTab[i].OpenFlag = 1;
  }
  PrimaMetaChiusura(av, cfg);
  EXPECT_TRUE(av.AppInChiusura);
  for (int i = 1; i <= 16; ++i) {
    EXPECT_EQ(cfg.PcgWinTab[i].OpenState, 0);
    EXPECT_EQ(cfg.ArrWinTab[i].OpenFlag, 0);
  }
}

// Retry at the disk-error box repeats the step; Cancel gives up.
TEST_F(IstanzaTest, RetryRepeatsTheFailingStep) {
  struct Caso {
    const char* nome;
    bool allUscita;  // fault on the settings write at exit, else on the instance write at start
    int risposta;
    bool riuscito;
  };
  for (const Caso& k : {Caso{"start, retry", false, RispostaRiprova, true},
                        Caso{"start, cancel", false, RispostaAnnulla, false},
                        Caso{"exit, retry", true, RispostaRiprova, true},
                        Caso{"exit, cancel", true, RispostaAnnulla, false}}) {
    SCOPED_TRACE(k.nome);
    std::filesystem::remove(PathConfig());
    ScriviIstanza(true, 0, 0);
    Copia c;
    const std::string bersaglio = k.allUscita ? PathConfig() : PathIstanza();
    int guasti = 0;
    // Fails only the first write to the target path; later writes, and writes to other paths,
    // succeed. This makes Retry's second attempt go through.
    auto guasto = [&](const std::string& p, std::size_t) {
      if (p != bersaglio || guasti > 0) return 0;
      ++guasti;
      return static_cast<int>(ErrDiscoNonPronto);
    };
    // A start fault is installed before the start. An exit fault is installed only after it, so
    // the start's own write succeeds.
    if (!k.allUscita) ImpostaGuastoScrittura(guasto);
    c.ui.risposte = {k.risposta};
    const bool avviato = AvviaIstanza(c.av, *c.midi, c.msg);
    if (k.allUscita) {
      ASSERT_TRUE(avviato);
      ImpostaGuastoScrittura(guasto);
      EXPECT_FALSE(SecondaMetaChiusura(c.av, c.cfg, c.strum, *c.midi, c.msg));
      // The settings file has content only if Retry repeated the write.
      EXPECT_EQ(LunghezzaFile(PathConfig()) > 0, k.riuscito);
      EXPECT_EQ(c.ui.boxes.back().titolo, "Closing MIDI out device");
    } else {
      EXPECT_EQ(avviato, k.riuscito);
      // After Cancel the record stays as written before the start, with InstCount 0.
      EXPECT_EQ(LeggiIstanza().InstCount, k.riuscito ? 1 : 0);
      EXPECT_EQ(c.ui.boxes.back().titolo, "Opening MIDI out device");
    }
    ImpostaGuastoScrittura(nullptr);
    // Exactly one fault, so Retry led to one more attempt and Cancel to none.
    EXPECT_EQ(guasti, 1);
    ASSERT_FALSE(c.ui.boxes.empty());
    EXPECT_EQ(c.ui.boxes.back().pulsanti, Pulsanti::RiprovaAnnulla);
  }
}

}  // namespace
}  // namespace vuded
