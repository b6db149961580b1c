// The JACK transport against a private JACK server (dummy driver): long system-exclusive dumps and
// the short messages queued after them reach a JACK receiver whole, in order, and at the wire rate
// no faster than a MIDI wire carries them.
#include <gtest/gtest.h>
#include <jack/jack.h>
#include <jack/midiport.h>
#include <signal.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/messages/Messaggi.h"
#include "core/messages/ScriptedPrompts.h"
#include "core/midi/MidiBackend.h"
#include "core/midi/MidiPort.h"
#include "tests/core/midi_integration/ServerJack.h"

namespace vuded {
namespace {

std::string Dump(std::size_t n, unsigned seme) {
  std::string s(n, '\0');
  s.front() = '\xF0';
  for (std::size_t i = 1; i + 1 < n; ++i) s[i] = static_cast<char>((i * 13 + seme + i / 7) & 0x7F);
  s.back() = '\xF7';
  return s;
}

// A JACK client standing for the instrument (a physical MIDI playback port, which the port
// connects to by itself) and for a keyboard on the MIDI input (a physical capture port). Notes
// when each event came (the cycle's clock time plus the event's offset in the cycle).
class Strumento {
 public:
  bool Apri(const std::string& server) {
    jack_status_t st;
    client_ = jack_client_open("strumento", jack_options_t(JackNoStartServer | JackServerName),
                               &st, server.c_str());
    if (!client_) return false;
    in_ = jack_port_register(client_, "midi_in", JACK_DEFAULT_MIDI_TYPE,
                             JackPortIsInput | JackPortIsPhysical | JackPortIsTerminal, 0);
    tastiera_ = jack_port_register(client_, "tastiera", JACK_DEFAULT_MIDI_TYPE,
                                   JackPortIsOutput | JackPortIsPhysical | JackPortIsTerminal, 0);
    byte_.resize(1 << 18);
    eventi_.resize(1 << 14);
    istanti_.resize(eventi_.size());
    nsPerFrame_ = 1e9 / jack_get_sample_rate(client_);
    jack_set_process_callback(client_, &Strumento::Processa, this);
    return in_ && tastiera_ && jack_activate(client_) == 0;
  }
  ~Strumento() {
    if (client_) jack_client_close(client_);
  }
  static int Processa(jack_nframes_t n, void* arg) {
    auto* s = static_cast<Strumento*>(arg);
    void* buf = jack_port_get_buffer(s->in_, n);
    jack_midi_clear_buffer(jack_port_get_buffer(s->tastiera_, n));
    const std::uint32_t k = jack_midi_get_event_count(buf);
    const std::int64_t ora = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::steady_clock::now().time_since_epoch())
                                 .count();
    std::size_t nb = s->nByte_.load(std::memory_order_relaxed);
    std::size_t ne = s->nEventi_.load(std::memory_order_relaxed);
    for (std::uint32_t i = 0; i < k; ++i) {
      jack_midi_event_t ev;
      if (jack_midi_event_get(&ev, buf, i) != 0) continue;
      if (nb + ev.size > s->byte_.size() || ne == s->eventi_.size()) {
        s->troppi_ = true;
        break;
      }
      std::copy(ev.buffer, ev.buffer + ev.size, s->byte_.begin() + static_cast<long>(nb));
      nb += ev.size;
      s->istanti_[ne] = ora + static_cast<std::int64_t>(ev.time * s->nsPerFrame_);
      s->eventi_[ne++] = ev.size;
    }
    s->nByte_.store(nb, std::memory_order_release);
    s->nEventi_.store(ne, std::memory_order_release);
    return 0;
  }
  // Waits (up to a generous deadline) until n bytes have arrived; returns what arrived.
  std::string Ricevuti(std::size_t n) {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (nByte_.load(std::memory_order_acquire) < n && std::chrono::steady_clock::now() < limite)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // anything extra shows too
    const std::size_t nb = nByte_.load(std::memory_order_acquire);
    return std::string(byte_.begin(), byte_.begin() + static_cast<long>(nb));
  }
  std::vector<std::size_t> Eventi() const {
    const std::size_t ne = nEventi_.load(std::memory_order_acquire);
    return std::vector<std::size_t>(eventi_.begin(), eventi_.begin() + static_cast<long>(ne));
  }
  // Seconds from the arrival of byte `da` to the arrival of byte `a` (counted over every byte
  // received); negative when either has not arrived.
  double Intervallo(std::size_t da, std::size_t a) const {
    const std::size_t ne = nEventi_.load(std::memory_order_acquire);
    std::int64_t t0 = -1, t1 = -1;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < ne; ++i) {
      if (da >= pos && da < pos + eventi_[i]) t0 = istanti_[i];
      if (a >= pos && a < pos + eventi_[i]) t1 = istanti_[i];
      pos += eventi_[i];
    }
    return t0 < 0 || t1 < 0 ? -1.0 : static_cast<double>(t1 - t0) / 1e9;
  }
  bool Collegati(const std::string& a) const { return jack_port_connected_to(in_, a.c_str()); }
  std::string NomeIn() const { return jack_port_name(in_); }
  bool Troppi() const { return troppi_; }
  jack_client_t* client() const { return client_; }
  jack_port_t* tastiera() const { return tastiera_; }

 private:
  jack_client_t* client_ = nullptr;
  jack_port_t* in_ = nullptr;
  jack_port_t* tastiera_ = nullptr;
  std::vector<char> byte_;
  std::vector<std::size_t> eventi_;
  std::vector<std::int64_t> istanti_;
  double nsPerFrame_ = 0;
  std::atomic<std::size_t> nByte_{0};
  std::atomic<std::size_t> nEventi_{0};
  std::atomic<bool> troppi_{false};
};

class JackTest : public ::testing::Test {
 protected:
  // Synchronous mode with a long client timeout (the default), or asynchronous with a short one
  // (a client late in its cycle then makes the server report a late cycle, an xrun).
  bool asincrono_ = false;

  void SetUp() override {
    const std::string jackd = TrovaJackd();
    if (jackd.empty()) GTEST_SKIP() << "jackd is not installed";
    nome_ = "vuded21-test-" + std::to_string(getpid());
    char tmpl[] = "/tmp/vuded21-jack-XXXXXX";
    dir_ = mkdtemp(tmpl);
    setenv("VUDED21_SYSDIR", dir_.c_str(), 1);
    ASSERT_TRUE(server_.Avvia(jackd, nome_, dir_, asincrono_));
    // The server is up once the instrument's client connects.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
      auto s = std::make_unique<Strumento>();
      if (s->Apri(nome_)) {
        strumento_ = std::move(s);
        break;
      }
      ASSERT_TRUE(server_.Vivo()) << "jackd ended:\n" << Log();
      ASSERT_LT(std::chrono::steady_clock::now(), limite) << "jackd did not start:\n" << Log();
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  void TearDown() override {
    strumento_.reset();
    server_.Ferma();
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  std::string Log() const { return server_.Log(); }

  std::string nome_;
  std::string dir_;
  ServerJack server_;
  std::unique_ptr<Strumento> strumento_;
  ScriptedPrompts ui_;
  Messaggi msg_{ui_};
};

TEST_F(JackTest, DumpsAndShortMessagesArriveWholeAndInOrder) {
  setenv("VUDED21_MIDI_OUT", "jack", 1);
  MidiPort porta(msg_);
  ASSERT_EQ(porta.ApriMidiOut(), 0) << Log();
  ASSERT_TRUE(strumento_->Collegati("Vuded21:midi_out")) << "output not connected by itself";

  std::string atteso;
  auto corto = [&](std::uint32_t m, const std::string& b) {
    porta.st.MidiMsg = m;
    porta.InviaMsgCorto();
    atteso += b;
  };
  auto lungo = [&](const std::string& b) {
    porta.st.MidiHdr = b;
    porta.InviaSysEx();
    atteso += b;
  };
  // At the wire rate: a 9588-byte dump and what follows it.
  corto(0x643C90, "\x90\x3C\x64");
  const std::size_t inizioDump = atteso.size();
  lungo(Dump(9588, 1));
  corto(0x403C80, "\x80\x3C\x40");
  lungo(std::string("\xB0\x00\x00\xB0\x20\x01\xC0\x40", 8));
  corto(0x7BB0, std::string("\xB0\x7B\x00", 3));
  porta.Svuota();
  // Unpaced, so the ring buffer and the port buffer fill up: an 80,000-byte dump, then more.
  porta.ImpostaVelocita(0);
  lungo(Dump(80000, 2));
  corto(0x7F4091, "\x91\x40\x7F");
  lungo(Dump(300, 3));
  corto(0x4000E1, std::string("\xE1\x00\x40", 3));
  porta.ChiudiMidiOut();
  EXPECT_EQ(porta.st.MidiErr, 0);
  EXPECT_TRUE(ui_.boxes.empty());

  const std::string ricevuti = strumento_->Ricevuti(atteso.size());
  EXPECT_FALSE(strumento_->Troppi());
  for (std::size_t i = 0; i < std::min(atteso.size(), ricevuti.size()); ++i)
    ASSERT_EQ(ricevuti[i], atteso[i]) << "first difference at byte " << i << "\n" << Log();
  ASSERT_EQ(ricevuti.size(), atteso.size()) << Log();

  // Every event is one whole short message or a piece of a system-exclusive message.
  std::size_t pos = 0;
  bool inSysEx = false;
  for (std::size_t n : strumento_->Eventi()) {
    const auto s = static_cast<unsigned char>(ricevuti[pos]);
    ASSERT_LE(n, kMaxPezzoSysEx);
    if (!inSysEx && s != 0xF0) {
      ASSERT_TRUE(s >= 0x80 && s < 0xF0) << "event at byte " << pos;
      ASSERT_EQ(n, (s & 0xE0) == 0xC0 ? 2u : 3u) << "event at byte " << pos;
    } else {
      inSysEx = static_cast<unsigned char>(ricevuti[pos + n - 1]) != 0xF7;
    }
    pos += n;
  }
  EXPECT_EQ(pos, ricevuti.size());

  // The dump is not faster than the wire: a real interface loses what comes faster than
  // 3125 bytes a second. Its first byte to its last: at least 0.95 x 9588 / 3125 s = 2.914 s.
  const double durata = strumento_->Intervallo(inizioDump, inizioDump + 9588 - 1);
  EXPECT_GE(durata, 0.95 * 9588 / 3125.0) << "the 9588-byte dump arrived in " << durata << " s";
  std::printf("the 9588-byte dump arrived in %.3f s (the wire takes %.3f s)\n", durata,
              9588 / 3125.0);
}

TEST_F(JackTest, ThruConnectsTheKeyboardToTheInstrumentWhileStarted) {
  setenv("VUDED21_MIDI_OUT", "jack", 1);
  MidiPort porta(msg_);
  ASSERT_EQ(porta.ApriMidiOut(), 0);
  ASSERT_EQ(porta.ApriMidiIn(), 0);
  const std::string tastiera = jack_port_name(strumento_->tastiera());
  porta.MidiThruOn();
  EXPECT_EQ(porta.st.MidiErr, 0);
  EXPECT_FALSE(strumento_->Collegati(tastiera));  // not before the input starts
  porta.AvviaMidiIn();
  EXPECT_EQ(porta.st.MidiErr, 0);
  EXPECT_TRUE(strumento_->Collegati(tastiera));
  porta.MidiThruOff();
  porta.FermaMidiIn();
  EXPECT_EQ(porta.st.MidiErr, 0);
  EXPECT_FALSE(strumento_->Collegati(tastiera));
  porta.ChiudiMidiOut();
  porta.ChiudiMidiIn();
  EXPECT_EQ(porta.st.MidiErr, 0);
  EXPECT_TRUE(ui_.boxes.empty());
}

// A client that stays in its process callback well past its cycle while asked to: the server
// runs late (an xrun).
class Ritardatario {
 public:
  bool Apri(const std::string& server) {
    jack_status_t st;
    client_ = jack_client_open("ritardatario", jack_options_t(JackNoStartServer | JackServerName), &st,
                               server.c_str());
    if (!client_) return false;
    jack_set_process_callback(client_, &Ritardatario::Processa, this);
    return jack_activate(client_) == 0;
  }
  ~Ritardatario() {
    if (client_) jack_client_close(client_);
  }
  void Ritarda(int cicli) { ritardi_.store(cicli); }

 private:
  static int Processa(jack_nframes_t, void* arg) {
    auto* r = static_cast<Ritardatario*>(arg);
    if (r->ritardi_.load() > 0) {
      r->ritardi_.fetch_sub(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    return 0;
  }
  jack_client_t* client_ = nullptr;
  std::atomic<int> ritardi_{0};
};

class JackXrunTest : public JackTest {
 protected:
  void SetUp() override {
    asincrono_ = true;
    JackTest::SetUp();
  }
};

// A late cycle while a dump is on its way is recorded (the window then tells the user); one with
// nothing on its way is not; nothing is sent again.
TEST_F(JackXrunTest, LateCycleDuringASendIsRecorded) {
  setenv("VUDED21_MIDI_OUT", "jack", 1);
  MidiPort porta(msg_);
  ASSERT_EQ(porta.ApriMidiOut(), 0) << Log();
  Ritardatario lento;
  ASSERT_TRUE(lento.Apri(nome_)) << Log();

  // Nothing on its way.
  lento.Ritarda(2);
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  EXPECT_FALSE(porta.XrunDuranteInvio());

  const std::string dump = Dump(3000, 4);  // about a second on the wire
  porta.st.MidiHdr = dump;
  porta.InviaSysEx();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  lento.Ritarda(1);
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  bool visto = false;
  while (!visto && std::chrono::steady_clock::now() < limite) {
    visto = porta.XrunDuranteInvio();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  porta.Svuota();
  if (!visto && Log().find("xrun") == std::string::npos && Log().find("XRun") == std::string::npos)
    GTEST_SKIP() << "this JACK server reported no late cycle for a client late by 150 ms:\n" << Log();
  EXPECT_TRUE(visto) << Log();
  // After the send: late cycles are not recorded.
  porta.XrunDuranteInvio();
  lento.Ritarda(2);
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  EXPECT_FALSE(porta.XrunDuranteInvio());
  porta.ChiudiMidiOut();
  // Nothing was sent again: the instrument got the dump once at most.
  EXPECT_LE(strumento_->Ricevuti(dump.size()).size(), dump.size());
}

}  // namespace
}  // namespace vuded
