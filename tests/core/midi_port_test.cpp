/*
 * Checks MidiPort against two transports: a fake one that records each call and each piece it is
 * handed in a shared RegistroMidi, and a capture one that writes the bytes to a file. Each test
 * drives a fresh port through its st fields (MidiMsg, MidiHdr, MidiApriMuto, MidiAbilitato) and
 * its open, send and close calls. It then checks st.MidiErr, the boxes gathered by the scripted
 * prompts, and what reached the transport. Sends are queued for a sender thread, so tests call
 * Svuota before they look at delivered bytes. One test forks a second process that holds the
 * devices.
 */
#include "core/midi/MidiPort.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/messages/Messaggi.h"
#include "core/messages/ScriptedPrompts.h"
#include "core/midi/BackendCattura.h"
#include "core/midi/MidiBackend.h"
#include "support/BackendFinto.h"
#include "support/CartellaProva.h"

namespace vuded {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes each byte as two uppercase hex digits and a space, so a failed EXPECT_EQ shows readable
// bytes: "\x90\x3C" gives "90 3C ".
std::string Hex(const std::string& s) {
  std::ostringstream o;
  for (unsigned char c : s) o << std::hex << std::uppercase << (c < 16 ? "0" : "") << int(c) << ' ';
  return o.str();
}

// Builds an n-byte system-exclusive message: F0, then n-2 data bytes masked to 0x7F so none is a
// status byte, then F7. For example, seme 1 makes byte 1 (31+1)&0x7F = 0x20. n must be at least 2,
// or the two framing bytes overlap.
std::string Dump(std::size_t n, unsigned seme) {
  std::string s(n, '\0');
  s.front() = '\xF0';
  for (std::size_t i = 1; i + 1 < n; ++i) s[i] = static_cast<char>((i * 31 + seme) & 0x7F);
  s.back() = '\xF7';
  return s;
}

// Every port made by Finto writes into the same registry, so within one test the registry gathers
// the calls of all fake ports.
class MidiPortTest : public ::testing::Test {
 protected:
  // The box texts compared below are the ones given by language 2.
  void SetUp() override { msg_.ImpostaLingua(2); }
  std::unique_ptr<MidiPort> Finto() {
    return std::make_unique<MidiPort>(msg_, std::make_unique<BackendFinto>(reg_));
  }
  std::unique_ptr<MidiPort> Cattura(const std::string& path) {
    return std::make_unique<MidiPort>(msg_, std::make_unique<BackendCattura>(path));
  }
  std::string LeggiTutto(const std::string& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }

  CartellaProva cartella_{"midi", true};
  const std::string dir_{cartella_.dir};
  ScriptedPrompts ui_;
  Messaggi msg_{ui_};
  // A shared pointer keeps the record readable after a port is destroyed, as the destructor check
  // at the end of ClosingDeliversWhatIsQueuedFirst needs.
  std::shared_ptr<RegistroMidi> reg_ = std::make_shared<RegistroMidi>();
};

TEST_F(MidiPortTest, SwitchedOffPortCallsNothingAndShowsNothing) {
  // Each call a switched-off port might receive, traced by name so a failure shows which call
  // reached the transport.
  const std::vector<std::pair<const char*, std::function<void(MidiPort&)>>> ops = {
      {"ApriMidiOut", [](MidiPort& p) { EXPECT_EQ(p.ApriMidiOut(), 0); }},
      {"ApriMidiIn", [](MidiPort& p) { EXPECT_EQ(p.ApriMidiIn(), 0); }},
      {"ChiudiMidiOut", [](MidiPort& p) { p.ChiudiMidiOut(); }},
      {"ChiudiMidiIn", [](MidiPort& p) { p.ChiudiMidiIn(); }},
      {"MidiThruOn", [](MidiPort& p) { p.MidiThruOn(); }},
      {"MidiThruOff", [](MidiPort& p) { p.MidiThruOff(); }},
      {"AvviaMidiIn", [](MidiPort& p) { p.AvviaMidiIn(); }},
      {"FermaMidiIn", [](MidiPort& p) { p.FermaMidiIn(); }},
      {"InviaMsgCorto", [](MidiPort& p) { p.InviaMsgCorto(); }},
      {"InviaSysEx", [](MidiPort& p) { p.InviaSysEx(); }},
  };
  for (const auto& [nome, op] : ops) {
    SCOPED_TRACE(nome);
    auto p = Finto();
    p->st.MidiAbilitato = 0;
    // A valid note and a valid dump, so a refusal here can only come from the switch and not from
    // bad input.
    p->st.MidiMsg = 0x643C90;
    p->st.MidiHdr = "\xF0\x01\xF7";
    op(*p);
    EXPECT_THAT(reg_->Chiamate(), IsEmpty());
    EXPECT_EQ(p->st.MidiErr, 0);
  }
  EXPECT_THAT(ui_.boxes, IsEmpty());

  // Any value but 1 keeps the opens idle.
  auto p = Finto();
  // The switch is compared with 1 exactly, not treated as a truth value.
  p->st.MidiAbilitato = 2;
  EXPECT_EQ(p->ApriMidiOut(), 0);
  EXPECT_EQ(p->ApriMidiIn(), 0);
  EXPECT_THAT(reg_->Chiamate(), IsEmpty());
}

TEST_F(MidiPortTest, OpenResultsAndTheirBoxes) {
  struct Caso {
    int esito;
    bool muto;
    const char* testo;  // empty: no box
  };
  // Each transport result, with and without the silent flag; a box appears only for a non-zero
  // result while silent is off.
  const Caso casi[] = {
      {0, false, ""},
      {kMidiErrAllocato, true, ""},
      {kMidiErrAllocato, false, "Output MIDI Device already in use"},
      {kMidiErrGenerico, false, "Error opening Output MIDI Device"},
      {kMidiErrGenerico, true, ""},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(std::to_string(c.esito) + (c.muto ? " silent" : ""));
    // The output and the input open get the same result, and both show the Output texts.
    reg_->esiti = {{"ApriUscita", c.esito}, {"ApriIngresso", c.esito}};
    for (bool ingresso : {false, true}) {
      ui_.boxes.clear();
      auto p = Finto();
      p->st.MidiApriMuto = c.muto;
      const int r = ingresso ? p->ApriMidiIn() : p->ApriMidiOut();
      EXPECT_EQ(r, c.esito);
      EXPECT_EQ(p->st.MidiErr, c.esito);
      // A failed open still marks the device open and leaves MIDI enabled.
      EXPECT_EQ(p->st.MidiDevAperto, 1);
      EXPECT_EQ(p->st.MidiAbilitato, 1);
      if (*c.testo) {
        ASSERT_EQ(ui_.boxes.size(), 1u);
        EXPECT_EQ(ui_.boxes[0].testo, c.testo);
        EXPECT_EQ(ui_.boxes[0].titolo, "Vuded21 - i5 Plinvar v 2.1 ");
      } else {
        EXPECT_THAT(ui_.boxes, IsEmpty());
      }
    }
  }
}

TEST_F(MidiPortTest, MissingOutputShowsCode22EvenWhenSilentAndSwitchesMidiOff) {
  // With no output present, the open returns 0 but shows the not-found box even when silent. It
  // also switches MIDI off, and NumUscite is the only call made.
  reg_->numUscite = 0;
  auto p = Finto();
  p->st.MidiApriMuto = true;
  EXPECT_EQ(p->ApriMidiOut(), 0);
  EXPECT_THAT(ui_.Testi(), ElementsAre("Output MIDI Device not found"));
  EXPECT_EQ(p->st.MidiAbilitato, 0);
  EXPECT_TRUE(p->st.MidiAssente);
  EXPECT_EQ(p->st.MidiDevAperto, 0);
  EXPECT_THAT(reg_->Chiamate(), ElementsAre("NumUscite"));
}

TEST_F(MidiPortTest, MissingInputGives100WithoutBoxAndSwitchesMidiOff) {
  // A device-id error from the input caps call becomes kMidiErrNoInput with no box, and the input
  // is never opened.
  reg_->esiti["CapsIngresso"] = kMidiErrIdDevice;
  auto p = Finto();
  EXPECT_EQ(p->ApriMidiIn(), kMidiErrNoInput);
  EXPECT_THAT(ui_.boxes, IsEmpty());
  EXPECT_EQ(p->st.MidiAbilitato, 0);
  EXPECT_TRUE(p->st.MidiAssente);
  EXPECT_EQ(p->st.MidiDevAperto, 0);
  EXPECT_THAT(reg_->Chiamate(), ElementsAre("CapsIngresso"));
}

TEST_F(MidiPortTest, FailedCloseShowsCode23AndKeepsDevicesMarkedOpen) {
  // Only the input close fails. Its box uses the output wording, and MidiDevAperto stays 1 until
  // the output close succeeds.
  reg_->esiti = {{"ChiudiIngresso", kMidiErrGenerico}};
  auto p = Finto();
  ASSERT_EQ(p->ApriMidiOut(), 0);
  ASSERT_EQ(p->ApriMidiIn(), 0);
  // The two opens give different non-zero handles.
  EXPECT_NE(p->st.hMidiOut, 0);
  EXPECT_NE(p->st.hMidiIn, 0);
  EXPECT_NE(p->st.hMidiOut, p->st.hMidiIn);
  p->ChiudiMidiIn();
  EXPECT_THAT(ui_.Testi(), ElementsAre("Error closing Output MIDI Device"));
  EXPECT_EQ(p->st.MidiErr, kMidiErrGenerico);
  EXPECT_EQ(p->st.MidiDevAperto, 1);
  p->ChiudiMidiOut();
  EXPECT_EQ(p->st.MidiErr, 0);
  EXPECT_EQ(p->st.MidiDevAperto, 0);
  EXPECT_EQ(ui_.boxes.size(), 1u);
  // Closing what is not open is an error of the transport too.
  p->ChiudiMidiOut();
  EXPECT_EQ(p->st.MidiErr, kMidiErrHandle);
  EXPECT_EQ(ui_.boxes.size(), 2u);
}

TEST_F(MidiPortTest, ThruAndInputStartStopKeepTheirErrorsSilently) {
  // Each call stores its own transport result in MidiErr, overwriting the previous one, and none
  // of them shows a box.
  reg_->esiti = {{"ThruOn", 7}, {"ThruOff", 8}, {"AvviaIngresso", 9}, {"FermaIngresso", 10}};
  auto p = Finto();
  ASSERT_EQ(p->ApriMidiOut(), 0);
  ASSERT_EQ(p->ApriMidiIn(), 0);
  p->MidiThruOn();
  EXPECT_EQ(p->st.MidiErr, 7);
  p->AvviaMidiIn();
  EXPECT_EQ(p->st.MidiErr, 9);
  p->MidiThruOff();
  EXPECT_EQ(p->st.MidiErr, 8);
  p->FermaMidiIn();
  EXPECT_EQ(p->st.MidiErr, 10);
  EXPECT_THAT(ui_.boxes, IsEmpty());
}

TEST_F(MidiPortTest, MixedMessagesReachTheCaptureFileInOrder) {
  const std::string file = dir_ + "/out.mid";
  auto p = Cattura(file);
  ASSERT_EQ(p->ApriMidiOut(), 0);
  const std::string dump = Dump(9588, 3);
  std::string atteso;
  p->st.MidiMsg = 0x643C90;  // note on 60 velocity 100
  p->InviaMsgCorto();
  atteso += "\x90\x3C\x64";
  p->st.MidiHdr = dump;
  p->InviaSysEx();
  atteso += dump;
  p->st.MidiMsg = 0x7BB2;  // all notes off: three bytes, value 0
  p->InviaMsgCorto();
  atteso += std::string("\xB2\x7B\x00", 3);
  p->st.MidiMsg = 0x05C1;  // program change: two bytes
  p->InviaMsgCorto();
  atteso += "\xC1\x05";
  p->st.MidiHdr = std::string("\xB1\x00\x00\xB1\x20\x02\xC1\x11", 8);
  p->InviaSysEx();
  atteso += p->st.MidiHdr;
  // Waits for the sender thread, so the file holds everything before it is read.
  p->Svuota();
  EXPECT_EQ(Hex(LeggiTutto(file)), Hex(atteso));
  EXPECT_THAT(ui_.boxes, IsEmpty());
  p->ChiudiMidiOut();
  EXPECT_EQ(p->st.MidiErr, 0);
}

TEST_F(MidiPortTest, LongBuffersReachTheTransportAsWholeMessagesAndBoundedPieces) {
  auto p = Finto();
  ASSERT_EQ(p->ApriMidiOut(), 0);
  const std::string dump = Dump(600, 1);
  // Two control changes, a program change, a 600-byte dump, an active-sensing byte and a stray
  // data byte, all in one buffer.
  p->st.MidiHdr = std::string("\xB1\x00\x00\xB1\x20\x02\xC1\x11", 8) + dump + "\xFE\x05";
  p->InviaSysEx();
  p->Svuota();
  // Short messages go whole, flagged false. The dump goes as raw pieces of at most 256 bytes,
  // flagged true: 600 splits into 256 + 256 + 88.
  std::vector<std::pair<std::string, bool>> atteso = {
      {std::string("\xB1\x00\x00", 3), false}, {"\xB1\x20\x02", false}, {"\xC1\x11", false},
      {dump.substr(0, 256), true}, {dump.substr(256, 256), true}, {dump.substr(512), true},
      {"\xFE", false}, {"\x05", true}};  // a stray data byte goes as raw bytes
  EXPECT_EQ(reg_->Pezzi(), atteso);
}

TEST_F(MidiPortTest, ShortMessagesThatAreNotWholeMessagesAreRefused) {
  auto p = Finto();
  ASSERT_EQ(p->ApriMidiOut(), 0);
  // 0x643C has no status byte; 0x64BC90 carries status 0xBC in its data; 0xF0 opens a dump. Each
  // is refused with its own box.
  for (std::uint32_t m : {0x643Cu, 0x64BC90u, 0xF0u}) {  // running status, status in data, sysex
    p->st.MidiMsg = m;
    p->InviaMsgCorto();
    EXPECT_EQ(p->st.MidiErr, kMidiErrParametro);
  }
  p->Svuota();
  EXPECT_THAT(reg_->Pezzi(), IsEmpty());
  EXPECT_EQ(ui_.boxes.size(), 3u);
  EXPECT_EQ(ui_.boxes[0].testo, "Error opening Output MIDI Device");
}

// The output is never opened, so each send fails with kMidiErrHandle and shows a box, and no piece
// reaches the transport.
TEST_F(MidiPortTest, SendingOnAClosedOutputShowsCode21) {
  auto p = Finto();
  p->st.MidiMsg = 0x643C90;
  p->InviaMsgCorto();
  p->st.MidiHdr = "\xF0\x01\xF7";
  p->InviaSysEx();
  EXPECT_EQ(p->st.MidiErr, kMidiErrHandle);
  EXPECT_THAT(ui_.Testi(), ElementsAre("Error opening Output MIDI Device",
                                       "Error opening Output MIDI Device"));
  EXPECT_THAT(reg_->Pezzi(), IsEmpty());
}

TEST_F(MidiPortTest, ClosingDeliversWhatIsQueuedFirst) {
  // A paced fake at 100000 bytes/s leaves data queued when the close comes. The close must deliver
  // it before ChiudiUscita is called.
  reg_->cadenzato = true;
  auto p = Finto();
  p->ImpostaVelocita(100000);  // the queue is still full when the close comes
  ASSERT_EQ(p->ApriMidiOut(), 0);
  std::string atteso;
  for (unsigned i = 0; i < 4; ++i) {
    p->st.MidiHdr = Dump(1000, i);
    p->InviaSysEx();
    atteso += p->st.MidiHdr;
    p->st.MidiMsg = 0x403C80 | i;
    p->InviaMsgCorto();
    // The low bits of i pick the channel of each note-off.
    atteso += std::string{char(0x80 | i), 0x3C, 0x40};
  }
  p->ChiudiMidiOut();
  EXPECT_EQ(p->st.MidiErr, 0);
  EXPECT_EQ(Hex(reg_->Byte()), Hex(atteso));
  EXPECT_EQ(reg_->Chiamate().back(), "ChiudiUscita");

  // The destructor delivers too.
  auto q = Finto();
  q->ImpostaVelocita(100000);
  ASSERT_EQ(q->ApriMidiOut(), 0);
  q->st.MidiHdr = Dump(2000, 9);
  q->InviaSysEx();
  q.reset();
  EXPECT_EQ(Hex(reg_->Byte()), Hex(atteso + Dump(2000, 9)));
}

TEST_F(MidiPortTest, RefusedSendIsReportedOnTheCallersThread) {
  // Writes to /dev/full fail with ENOSPC, so the capture transport refuses every piece on the
  // sender thread.
  auto p = Cattura("/dev/full");  // every write fails
  ASSERT_EQ(p->ApriMidiOut(), 0);
  p->st.MidiHdr = Dump(100, 0);
  p->InviaSysEx();
  EXPECT_EQ(p->st.MidiErr, 0);  // queued: the refusal comes later, from the sender thread
  p->Svuota();
  EXPECT_THAT(ui_.boxes, IsEmpty());
  p->VerificaErrInvio();  // the window's timer
  EXPECT_THAT(ui_.Testi(), ElementsAre("Error opening Output MIDI Device"));
  EXPECT_EQ(p->st.MidiErr, kMidiErrGenerico);
  // The stored refusal is cleared once it is shown, so a second check shows nothing new.
  p->VerificaErrInvio();  // reported once
  EXPECT_EQ(ui_.boxes.size(), 1u);

  // Without the timer the next send reports it before queueing its own message.
  p->st.MidiMsg = 0x643C90;
  // This message is refused on the sender thread; Svuota waits for that. The next send shows the
  // refusal and then queues its own message.
  p->InviaMsgCorto();
  p->Svuota();
  p->InviaMsgCorto();
  EXPECT_EQ(ui_.boxes.size(), 2u);
  EXPECT_EQ(p->st.MidiErr, 0);  // the new message itself was queued
}

TEST_F(MidiPortTest, AnotherRunningCopyHoldsTheDevicesUntilItDies) {
  int pronto[2];
  ASSERT_EQ(pipe(pronto), 0);
  // The child opens both devices through a capture transport, reports 'k' or 'x' over the pipe,
  // then waits until it is killed.
  const pid_t figlio = fork();
  ASSERT_GE(figlio, 0);
  if (figlio == 0) {
    close(pronto[0]);
    ScriptedPrompts ui;
    Messaggi msg(ui);
    MidiPort altro(msg, std::make_unique<BackendCattura>(dir_ + "/altro.mid"));
    const bool ok = altro.ApriMidiOut() == 0 && altro.ApriMidiIn() == 0;
    const char c = ok ? 'k' : 'x';
    // _exit skips the test framework's exit handlers in the forked copy.
    if (write(pronto[1], &c, 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  close(pronto[1]);
  char c = 0;
  ASSERT_EQ(read(pronto[0], &c, 1), 1);
  close(pronto[0]);
  ASSERT_EQ(c, 'k');

  auto p = Cattura(dir_ + "/mio.mid");
  p->st.MidiApriMuto = true;
  // While the child lives, both opens are refused as allocated, silently here because of the flag.
  EXPECT_EQ(p->ApriMidiOut(), kMidiErrAllocato);
  EXPECT_EQ(p->ApriMidiIn(), kMidiErrAllocato);
  EXPECT_THAT(ui_.boxes, IsEmpty());
  p->st.MidiApriMuto = false;
  EXPECT_EQ(p->ApriMidiOut(), kMidiErrAllocato);
  EXPECT_THAT(ui_.Testi(), ElementsAre("Output MIDI Device already in use"));

  // Killing the child releases its hold; waitpid ensures it is gone before the port opens again.
  kill(figlio, SIGKILL);
  int stato;
  ASSERT_EQ(waitpid(figlio, &stato, 0), figlio);
  EXPECT_EQ(p->ApriMidiOut(), 0);
  EXPECT_EQ(p->ApriMidiIn(), 0);
  // A second open from the same copy finds the device taken as well.
  auto q = Cattura(dir_ + "/mio2.mid");
  q->st.MidiApriMuto = true;
  // Port p in this process now holds the devices, so q is refused like p was.
  EXPECT_EQ(q->ApriMidiOut(), kMidiErrAllocato);
}

// "none" gives BackendNessuno with zero outputs, and a "capture:" name gives BackendCattura.
TEST(MidiBackendScelta, NamesPickTheirTransport) {
  EXPECT_EQ(CreaBackendMidi("none")->NumUscite(), 0);
  EXPECT_NE(dynamic_cast<BackendCattura*>(CreaBackendMidi("capture:/tmp/x").get()), nullptr);
  EXPECT_NE(dynamic_cast<BackendNessuno*>(CreaBackendMidi("none").get()), nullptr);
}

}  // namespace
}  // namespace vuded
