// Runs inside a virtual machine with the kernel's ALSA sequencer and virtual raw MIDI ports (see
// tests/vm/alsa-vm): the port's ALSA transport connects itself to "Virtual Raw MIDI 0-0", and what
// it sends is read back from that device's raw side hw:0,0 and checked byte by byte. One case runs
// at the MIDI wire rate, one at a raised rate; thru is checked through the same device.
// Exit status 0 when every check passes.
#include <alsa/asoundlib.h>
#include <poll.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/messages/Messaggi.h"
#include "core/messages/ScriptedPrompts.h"
#include "core/midi/BackendAlsa.h"
#include "core/midi/MidiPort.h"

namespace {

using Orologio = std::chrono::steady_clock;
using vuded::MidiPort;

int errori = 0;

void Verifica(bool ok, const std::string& cosa) {
  std::printf("%s: %s\n", ok ? "ok" : "FAILED", cosa.c_str());
  if (!ok) ++errori;
}

std::string Hex(const std::string& s, std::size_t da, std::size_t n) {
  std::string r;
  char b[4];
  for (std::size_t i = da; i < s.size() && i < da + n; ++i) {
    std::snprintf(b, sizeof b, "%02X ", static_cast<unsigned char>(s[i]));
    r += b;
  }
  return r;
}

std::string Dump(std::size_t n, unsigned seme) {
  std::string s(n, '\0');
  s.front() = '\xF0';
  for (std::size_t i = 1; i + 1 < n; ++i) s[i] = static_cast<char>((i * 13 + seme + i / 7) & 0x7F);
  s.back() = '\xF7';
  return s;
}

// Expands the running status that the kernel's event decoder uses between channel messages of
// the same status, so the bytes compare with what was sent. Counts the status bytes restored.
std::string EspandiStatoCorrente(const std::string& r, int* ripristinati) {
  auto lunghezza = [](unsigned char s) {
    if (s >= 0xC0 && s < 0xE0) return 2;
    if (s < 0xF0) return 3;
    return s == 0xF2 ? 3 : (s == 0xF1 || s == 0xF3) ? 2 : 1;
  };
  std::string out;
  unsigned char corrente = 0;
  int resto = 0;
  bool sysex = false;
  *ripristinati = 0;
  for (const char c : r) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0xF8) {
      out += c;
      continue;
    }
    if (b >= 0x80) {
      out += c;
      sysex = b == 0xF0;
      corrente = b < 0xF0 ? b : 0;
      resto = b == 0xF0 || b == 0xF7 ? 0 : lunghezza(b) - 1;
      continue;
    }
    if (!sysex && resto == 0 && corrente != 0) {
      out += static_cast<char>(corrente);
      resto = lunghezza(corrente) - 1;
      ++*ripristinati;
    }
    out += c;
    if (resto > 0) --resto;
  }
  return out;
}

// Reads the raw side of the virtual device on its own thread, noting when each byte came.
class Lettore {
 public:
  explicit Lettore(snd_rawmidi_t* in) : in_(in), th_([this] { Leggi(); }) {}
  ~Lettore() {
    fine_ = true;
    th_.join();
  }
  std::size_t Quanti() {
    std::lock_guard<std::mutex> g(mu_);
    return byte_.size();
  }
  // Waits until the bytes from `da` make `n` bytes once running status is expanded (or a deadline
  // passes); returns them as they came, and when the last of them came.
  std::string Attendi(std::size_t da, std::size_t n, Orologio::time_point* ultimo) {
    const auto limite = Orologio::now() + std::chrono::seconds(120);
    while (Orologio::now() < limite) {
      {
        std::lock_guard<std::mutex> g(mu_);
        int k;
        if (byte_.size() >= da && EspandiStatoCorrente(byte_.substr(da), &k).size() >= n) break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // anything extra shows too
    std::lock_guard<std::mutex> g(mu_);
    if (ultimo) *ultimo = ultimo_;
    return byte_.substr(std::min(da, byte_.size()));
  }

 private:
  void Leggi() {
    std::vector<pollfd> fd(static_cast<std::size_t>(snd_rawmidi_poll_descriptors_count(in_)));
    snd_rawmidi_poll_descriptors(in_, fd.data(), static_cast<unsigned>(fd.size()));
    char b[4096];
    while (!fine_) {
      if (poll(fd.data(), fd.size(), 50) <= 0) continue;
      for (;;) {
        const ssize_t n = snd_rawmidi_read(in_, b, sizeof b);
        if (n <= 0) break;
        std::lock_guard<std::mutex> g(mu_);
        byte_.append(b, static_cast<std::size_t>(n));
        ultimo_ = Orologio::now();
      }
    }
  }
  snd_rawmidi_t* in_;
  std::mutex mu_;
  std::string byte_;
  Orologio::time_point ultimo_{};
  std::atomic<bool> fine_{false};
  std::thread th_;
};

struct Invio {
  MidiPort& porta;
  std::string atteso;
  void Corto(std::uint32_t m, const std::string& b) {
    porta.st.MidiMsg = m;
    porta.InviaMsgCorto();
    atteso += b;
  }
  void Lungo(const std::string& b) {
    porta.st.MidiHdr = b;
    porta.InviaSysEx();
    atteso += b;
  }
};

void Confronta(const std::string& caso, const std::string& grezzi, const std::string& atteso) {
  int ripristinati;
  const std::string ricevuti = EspandiStatoCorrente(grezzi, &ripristinati);
  std::printf("%s: %zu bytes on the wire, %d running-status byte(s) restored\n", caso.c_str(),
              grezzi.size(), ripristinati);
  std::size_t i = 0;
  while (i < ricevuti.size() && i < atteso.size() && ricevuti[i] == atteso[i]) ++i;
  const bool ok = i == atteso.size() && ricevuti.size() == atteso.size();
  std::string cosa = caso + ": " + std::to_string(ricevuti.size()) + " of " +
                     std::to_string(atteso.size()) + " bytes, all in order";
  if (!ok) {
    const std::size_t da = i >= 8 ? i - 8 : 0;
    cosa += "; first difference at byte " + std::to_string(i) + "\n  sent:     " +
            Hex(atteso, da, 24) + "\n  received: " + Hex(ricevuti, da, 24);
  }
  Verifica(ok, cosa);
}

std::string NomeClient(int client) {
  snd_seq_t* seq;
  if (snd_seq_open(&seq, "default", SND_SEQ_OPEN_OUTPUT, 0) < 0) return {};
  snd_seq_client_info_t* ci;
  snd_seq_client_info_alloca(&ci);
  std::string nome;
  if (snd_seq_get_any_client_info(seq, client, ci) >= 0) nome = snd_seq_client_info_get_name(ci);
  snd_seq_close(seq);
  return nome;
}

}  // namespace

double Uptime() {
  double u = 0;
  if (FILE* f = std::fopen("/proc/uptime", "r")) {
    if (std::fscanf(f, "%lf", &u) != 1) u = 0;
    std::fclose(f);
  }
  return u;
}

int main() {
  std::printf("machine up for %.1f s\n", Uptime());
  unsetenv("VUDED21_MIDI_OUT");
  setenv("VUDED21_SYSDIR", "/tmp/vuded21", 1);
  unsetenv("VUDED21_MIDI_RATE");
  snd_rawmidi_t* in = nullptr;
  snd_rawmidi_t* out = nullptr;
  if (snd_rawmidi_open(&in, &out, "hw:0,0", SND_RAWMIDI_NONBLOCK) < 0) {
    std::printf("FAILED: cannot open hw:0,0\n");
    return 1;
  }
  snd_rawmidi_params_t* par;
  snd_rawmidi_params_alloca(&par);
  snd_rawmidi_params_current(in, par);
  snd_rawmidi_params_set_buffer_size(in, par, 1 << 16);
  snd_rawmidi_params(in, par);
  // The virtual device drops what the sequencer delivers until its input has been triggered by a
  // first read: trigger it here, before anything is sent, rather than when the reader thread runs.
  char primo;
  snd_rawmidi_read(in, &primo, 1);  // nothing has been sent yet: returns -EAGAIN

  Verifica(dynamic_cast<vuded::BackendAlsa*>(vuded::CreaBackendMidi("").get()) != nullptr,
           "with VUDED21_MIDI_OUT unset the sequencer is chosen");

  vuded::ScriptedPrompts ui;
  vuded::Messaggi msg(ui);
  auto backend = std::make_unique<vuded::BackendAlsa>();
  vuded::BackendAlsa* alsa = backend.get();
  MidiPort porta(msg, std::move(backend));
  Lettore lettore(in);

  Verifica(porta.ApriMidiOut() == 0, "output opened");
  snd_seq_addr_t dest{};
  const bool collegato = alsa->Collegato(&dest);
  const std::string nome = collegato ? NomeClient(dest.client) : "";
  Verifica(nome == "Virtual Raw MIDI 0-0",
           "output connected by itself to \"" + nome + "\" (client " + std::to_string(dest.client) +
               ")");

  // Case 1, at the wire rate: a 9588-byte dump between short messages.
  {
    Invio inv{porta, {}};
    const auto inizio = Orologio::now();
    inv.Corto(0x643C90, "\x90\x3C\x64");
    inv.Lungo(Dump(9588, 1));
    inv.Corto(0x403C80, "\x80\x3C\x40");
    inv.Lungo(std::string("\xB0\x00\x00\xB0\x20\x01\xC0\x40", 8));
    inv.Corto(0x7BB1, std::string("\xB1\x7B\x00", 3));
    const auto accodato = Orologio::now();
    Orologio::time_point ultimo;
    const std::string r = lettore.Attendi(0, inv.atteso.size(), &ultimo);
    porta.Svuota();
    Confronta("wire rate", r, inv.atteso);
    const double s = std::chrono::duration<double>(ultimo - inizio).count();
    const double filo = static_cast<double>(inv.atteso.size()) / vuded::kVelocitaMidi;
    std::printf("wire rate: %zu bytes arrived in %.3f s; at 3125 bytes/s they take %.3f s "
                "(queued in %.3f ms)\n",
                inv.atteso.size(), s, filo,
                std::chrono::duration<double, std::milli>(accodato - inizio).count());
    Verifica(s >= filo - 0.1, "no faster than the wire");
  }

  // Case 2, at twenty times the wire rate: an 80,000-byte dump, then short messages.
  {
    porta.ImpostaVelocita(20 * vuded::kVelocitaMidi);
    const std::size_t prima = lettore.Quanti();
    Invio inv{porta, {}};
    const auto inizio = Orologio::now();
    inv.Lungo(Dump(80000, 2));
    inv.Corto(0x7F4091, "\x91\x40\x7F");
    inv.Corto(0x4000E1, std::string("\xE1\x00\x40", 3));
    inv.Lungo(Dump(300, 3));
    inv.Corto(0x05C1, "\xC1\x05");
    Orologio::time_point ultimo;
    const std::string r = lettore.Attendi(prima, inv.atteso.size(), &ultimo);
    Confronta("raised rate", r, inv.atteso);
    const double s = std::chrono::duration<double>(ultimo - inizio).count();
    std::printf("raised rate: %zu bytes arrived in %.3f s; at %.0f bytes/s they take %.3f s, at "
                "3125 bytes/s %.3f s\n",
                inv.atteso.size(), s, 20 * vuded::kVelocitaMidi,
                static_cast<double>(inv.atteso.size()) / (20 * vuded::kVelocitaMidi),
                static_cast<double>(inv.atteso.size()) / vuded::kVelocitaMidi);
  }

  // Thru: what comes in on the device goes out to it again while thru is on and the input started.
  {
    Verifica(porta.ApriMidiIn() == 0, "input opened");
    porta.MidiThruOn();
    const int e1 = porta.st.MidiErr;
    porta.AvviaMidiIn();
    Verifica(e1 == 0 && porta.st.MidiErr == 0, "thru on, input started");
    std::size_t prima = lettore.Quanti();
    snd_rawmidi_write(out, "\x92\x30\x40", 3);
    snd_rawmidi_drain(out);
    std::string r = lettore.Attendi(prima, 3, nullptr);
    Verifica(r == "\x92\x30\x40", "an incoming note comes back through thru: " + Hex(r, 0, 16));
    porta.MidiThruOff();
    porta.FermaMidiIn();
    Verifica(porta.st.MidiErr == 0, "thru off, input stopped");
    prima = lettore.Quanti();
    snd_rawmidi_write(out, "\x82\x30\x40", 3);
    snd_rawmidi_drain(out);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Verifica(lettore.Quanti() == prima, "nothing comes back with thru off");
  }

  porta.ChiudiMidiOut();
  Verifica(porta.st.MidiErr == 0, "output closed");
  porta.ChiudiMidiIn();
  Verifica(porta.st.MidiErr == 0, "input closed");
  Verifica(ui.boxes.empty(), "no message box");
  for (const auto& b : ui.boxes) std::printf("  box: %s\n", b.testo.c_str());
  snd_rawmidi_close(out);
  std::printf("machine up for %.1f s\n", Uptime());
  return errori == 0 ? 0 : 1;
}
