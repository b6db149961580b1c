#include "core/midi/MidiPort.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "core/files/CartellaSistema.h"
#include "core/files/FileLayer.h"
#include "core/messages/ResourceStrings.h"
#include "core/midi/MidiBackend.h"

namespace vuded {

namespace {

// Lock files in the system folder: held while the output (input) is open, so a second running
// copy finds the device allocated. The system drops the lock when the process ends.
constexpr const char* kBloccoUscita = "Vuded21.midiout.lock";
constexpr const char* kBloccoIngresso = "Vuded21.midiin.lock";

constexpr int kCodiceInUso = 20;
constexpr int kCodiceErrore = 21;
constexpr int kCodiceAssente = 22;
constexpr int kCodiceChiusura = 23;

class Blocco {
 public:
  ~Blocco() { Rilascia(); }
  // Returns 0, or kMidiErrAllocato when another open holds the lock. When the lock file cannot be
  // made at all the device opens unguarded rather than not at all.
  int Prendi(const char* nome) {
    std::string path;
    try {
      path = PathSistema(nome);
    } catch (const FileError&) {
      return kMidiOk;
    }
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return kMidiOk;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int e = errno;
      close(fd);
      return e == EWOULDBLOCK ? kMidiErrAllocato : kMidiOk;
    }
    fd_ = fd;
    return kMidiOk;
  }
  void Rilascia() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

// Length of a message by its status byte (0: not a message the port sends on its own).
int LunghezzaMessaggio(std::uint8_t s) {
  if (s < 0x80) return 0;
  if (s < 0xC0 || (s >= 0xE0 && s < 0xF0)) return 3;
  if (s < 0xE0) return 2;
  switch (s) {
    case 0xF1: case 0xF3: return 2;
    case 0xF2: return 3;
    case 0xF6: case 0xF8: case 0xFA: case 0xFB: case 0xFC: case 0xFE: case 0xFF: return 1;
    default: return 0;
  }
}

bool DatiValidi(const std::uint8_t* p, int n) {
  for (int i = 1; i < n; ++i)
    if (p[i] >= 0x80) return false;
  return true;
}

// One piece for the transport: a whole short message, or up to kMaxPezzoSysEx bytes of a
// system-exclusive message or of other bytes that form no message of their own.
struct Pezzo {
  std::size_t inizio;
  std::size_t n;
  bool sysex;
};

void AggiungiLungo(std::vector<Pezzo>& v, std::size_t inizio, std::size_t fine) {
  for (std::size_t i = inizio; i < fine; i += kMaxPezzoSysEx)
    v.push_back({i, std::min(kMaxPezzoSysEx, fine - i), true});
}

// Splits a long message buffer into its messages, keeping every byte and the order.
std::vector<Pezzo> Scomponi(const std::string& m) {
  const auto* d = reinterpret_cast<const std::uint8_t*>(m.data());
  const std::size_t n = m.size();
  std::vector<Pezzo> v;
  std::size_t i = 0;
  while (i < n) {
    if (d[i] == 0xF0) {
      const std::size_t f7 = m.find('\xF7', i + 1);
      const std::size_t fine = f7 == std::string::npos ? n : f7 + 1;
      AggiungiLungo(v, i, fine);
      i = fine;
      continue;
    }
    const int len = LunghezzaMessaggio(d[i]);
    if (len > 0 && i + static_cast<std::size_t>(len) <= n && DatiValidi(d + i, len)) {
      v.push_back({i, static_cast<std::size_t>(len), false});
      i += static_cast<std::size_t>(len);
      continue;
    }
    std::size_t j = i + 1;
    while (j < n && d[j] < 0x80) ++j;
    AggiungiLungo(v, i, j);
    i = j;
  }
  return v;
}

// How late a piece may be and still be made up on the next ones (about 60 bytes on the wire).
constexpr std::chrono::milliseconds kRecuperoMassimo{20};

double VelocitaIniziale() {
  if (const char* e = std::getenv("VUDED21_MIDI_RATE"); e && *e) {
    char* fine = nullptr;
    const double v = std::strtod(e, &fine);
    if (fine && *fine == '\0' && v >= 0) return v;
  }
  return kVelocitaMidi;
}

std::int32_t Handle(std::int32_t base) {
  return base | static_cast<std::int32_t>(getpid() & 0x0FFFFFFF);
}

}  // namespace

struct MidiPort::Impl {
  struct Messaggio {
    std::string byte;
    bool corto;
  };

  explicit Impl(std::unique_ptr<MidiBackend> b) : be(std::move(b)), velocita(VelocitaIniziale()) {
    // A late cycle matters only while something is on its way.
    be->ImpostaSuXrun([this] {
      if (messaggiAperti.load() > 0) xrunInvio.store(true);
    });
  }

  ~Impl() {
    if (uscita) {
      FermaMittente();
      std::lock_guard<std::mutex> g(muBe);
      be->ChiudiUscita();
    }
    if (ingresso) {
      std::lock_guard<std::mutex> g(muBe);
      be->ChiudiIngresso();
    }
  }

  int Backend(int (MidiBackend::*f)()) {
    std::lock_guard<std::mutex> g(muBe);
    return (be.get()->*f)();
  }

  void AvviaMittente() {
    fermo = false;
    mittente = std::thread([this] { Mittente(); });
  }

  // Delivers what is queued, then ends the sender thread.
  void FermaMittente() {
    {
      std::lock_guard<std::mutex> g(mu);
      fermo = true;
    }
    cv.notify_all();
    if (mittente.joinable()) mittente.join();
  }

  void Accoda(std::string byte, bool corto) {
    {
      std::lock_guard<std::mutex> g(mu);
      byteInAttesa.fetch_add(byte.size());
      messaggiAperti.fetch_add(1);
      coda.push_back({std::move(byte), corto});
    }
    cv.notify_all();
  }

  void Svuota() {
    std::unique_lock<std::mutex> l(mu);
    cvVuota.wait(l, [this] { return coda.empty() && !occupato; });
  }

  void Mittente() {
    for (;;) {
      Messaggio m;
      {
        std::unique_lock<std::mutex> l(mu);
        cv.wait(l, [this] { return !coda.empty() || fermo; });
        if (coda.empty()) return;
        m = std::move(coda.front());
        coda.pop_front();
        occupato = true;
      }
      Spedisci(m);
      {
        std::lock_guard<std::mutex> g(mu);
        occupato = false;
      }
      cvVuota.notify_all();
    }
  }

  // Hands one message to the transport piece by piece, no faster than the wire takes it. A
  // refused piece ends the message; the first refusal waits in errInvio to be reported.
  void Spedisci(const Messaggio& m) {
    const std::vector<Pezzo> pezzi =
        m.corto ? std::vector<Pezzo>{{0, m.byte.size(), false}} : Scomponi(m.byte);
    const auto* d = reinterpret_cast<const std::uint8_t*>(m.byte.data());
    const bool cadenzato = be->Cadenzato();
    using Orologio = std::chrono::steady_clock;
    int r = kMidiOk;
    std::size_t restanti = m.byte.size();
    for (const Pezzo& p : pezzi) {
      const double v = velocita.load();
      if (cadenzato && v > 0) {
        std::this_thread::sleep_until(libero);
        // The pieces keep to one schedule at the wire's rate: a wake-up a little late (a loaded
        // machine) is made up on the next pieces, so a long send takes the wire's time and never
        // runs faster than the wire on average; after a longer pause (nothing was queued) the
        // schedule starts again from now.
        const auto ora = Orologio::now();
        if (ora - libero > kRecuperoMassimo) libero = ora;
        libero += std::chrono::duration_cast<Orologio::duration>(
            std::chrono::duration<double>(static_cast<double>(p.n) / v));
      }
      {
        std::lock_guard<std::mutex> g(muBe);
        r = be->Invia(d + p.inizio, p.n, p.sysex);
      }
      restanti -= p.n;
      byteInAttesa.fetch_sub(p.n);
      if (r != kMidiOk) break;
    }
    byteInAttesa.fetch_sub(restanti);  // a refused message: its other pieces never go out
    {
      std::lock_guard<std::mutex> g(muBe);
      const int f = be->FineMessaggio();
      if (r == kMidiOk) r = f;
    }
    if (r != kMidiOk) {
      int zero = 0;
      errInvio.compare_exchange_strong(zero, r);
    }
    messaggiAperti.fetch_sub(1);
  }

  std::unique_ptr<MidiBackend> be;
  std::mutex muBe;  // one backend call at a time, from either thread

  std::mutex mu;
  std::condition_variable cv;
  std::condition_variable cvVuota;
  std::deque<Messaggio> coda;
  bool occupato = false;
  bool fermo = false;
  std::thread mittente;
  std::chrono::steady_clock::time_point libero{};

  std::atomic<int> errInvio{0};
  std::atomic<std::size_t> byteInAttesa{0};  // queued bytes not yet handed to the transport
  std::atomic<int> messaggiAperti{0};         // messages queued or being sent
  std::atomic<bool> xrunInvio{false};
  std::atomic<double> velocita;

  bool uscita = false;
  bool ingresso = false;
  Blocco bloccoUscita;
  Blocco bloccoIngresso;
};

MidiPort::MidiPort(Messaggi& msg) : MidiPort(msg, CreaBackendMidi()) {}

MidiPort::MidiPort(Messaggi& msg, std::unique_ptr<MidiBackend> backend)
    : impl_(std::make_unique<Impl>(std::move(backend))), msg_(msg) {}

MidiPort::~MidiPort() = default;

void MidiPort::VerificaErrMidi() {
  if (st.MidiErr == 0) return;
  msg_.MsgErrore(st.MidiErr == kMidiErrAllocato ? kCodiceInUso : kCodiceErrore, kTitoloApp, "");
}

void MidiPort::VerificaErrInvio() {
  const int r = impl_->errInvio.exchange(0);
  if (r == 0) return;
  st.MidiErr = r;
  VerificaErrMidi();
}

void MidiPort::ImpostaVelocita(double byteAlSecondo) {
  impl_->velocita = byteAlSecondo > 0 ? byteAlSecondo : 0;
}

void MidiPort::Svuota() { impl_->Svuota(); }

std::size_t MidiPort::ByteInAttesa() const { return impl_->byteInAttesa.load(); }

bool MidiPort::InvioInCorso() const { return impl_->messaggiAperti.load() > 0; }

bool MidiPort::Cadenzato() const { return impl_->be->Cadenzato() && impl_->velocita.load() > 0; }

bool MidiPort::XrunDuranteInvio() { return impl_->xrunInvio.exchange(false); }

int MidiPort::ApriMidiOut() {
  st.MidiAssente = false;
  if (st.MidiAbilitato != 1) return 0;
  st.MidiDevAperto = 1;
  if (impl_->Backend(&MidiBackend::NumUscite) == 0) {
    st.MidiDevAperto = 0;
    msg_.MsgErrore(kCodiceAssente, kTitoloApp, "");
    st.MidiAbilitato = 0;
    st.MidiAssente = true;
    return 0;
  }
  int r = impl_->uscita ? kMidiErrAllocato : impl_->bloccoUscita.Prendi(kBloccoUscita);
  if (r == kMidiOk) {
    r = impl_->Backend(&MidiBackend::ApriUscita);
    if (r == kMidiOk) {
      impl_->uscita = true;
      impl_->AvviaMittente();
    } else {
      impl_->bloccoUscita.Rilascia();
    }
  }
  if (r == kMidiOk) st.hMidiOut = Handle(0x10000000);
  st.MidiErr = r;
  if (!st.MidiApriMuto) VerificaErrMidi();
  return r;
}

int MidiPort::ApriMidiIn() {
  st.MidiAssente = false;
  if (st.MidiAbilitato != 1) return 0;
  st.MidiDevAperto = 1;
  st.MidiErr = impl_->Backend(&MidiBackend::CapsIngresso);
  if (st.MidiErr > 0) {
    st.MidiDevAperto = 0;
    st.MidiAbilitato = 0;
    st.MidiAssente = true;
    return kMidiErrNoInput;
  }
  int r = impl_->ingresso ? kMidiErrAllocato : impl_->bloccoIngresso.Prendi(kBloccoIngresso);
  if (r == kMidiOk) {
    r = impl_->Backend(&MidiBackend::ApriIngresso);
    if (r == kMidiOk) {
      impl_->ingresso = true;
    } else {
      impl_->bloccoIngresso.Rilascia();
    }
  }
  if (r == kMidiOk) st.hMidiIn = Handle(0x20000000);
  st.MidiErr = r;
  if (!st.MidiApriMuto) VerificaErrMidi();
  return r;
}

void MidiPort::ChiudiMidiOut() {
  if (st.MidiAbilitato == 0) return;
  int r = kMidiErrHandle;
  if (impl_->uscita) {
    impl_->FermaMittente();  // what is queued goes out first
    VerificaErrInvio();
    r = impl_->Backend(&MidiBackend::ChiudiUscita);
    if (r == kMidiOk) {
      impl_->uscita = false;
      impl_->bloccoUscita.Rilascia();
    } else {
      impl_->AvviaMittente();  // still open
    }
  }
  st.MidiErr = r;
  if (r != kMidiOk) {
    msg_.MsgErrore(kCodiceChiusura, kTitoloApp, "");
    return;
  }
  st.MidiDevAperto = 0;
}

void MidiPort::ChiudiMidiIn() {
  if (st.MidiAbilitato == 0) return;
  int r = kMidiErrHandle;
  if (impl_->ingresso) {
    r = impl_->Backend(&MidiBackend::ChiudiIngresso);
    if (r == kMidiOk) {
      impl_->ingresso = false;
      impl_->bloccoIngresso.Rilascia();
    }
  }
  st.MidiErr = r;
  if (r != kMidiOk) {
    msg_.MsgErrore(kCodiceChiusura, kTitoloApp, "");
    return;
  }
  st.MidiDevAperto = 0;
}

void MidiPort::MidiThruOn() {
  if (st.MidiAbilitato != 0) st.MidiErr = impl_->Backend(&MidiBackend::ThruOn);
}

void MidiPort::MidiThruOff() {
  if (st.MidiAbilitato != 0) st.MidiErr = impl_->Backend(&MidiBackend::ThruOff);
}

void MidiPort::AvviaMidiIn() {
  if (st.MidiAbilitato != 0) st.MidiErr = impl_->Backend(&MidiBackend::AvviaIngresso);
}

void MidiPort::FermaMidiIn() {
  if (st.MidiAbilitato != 0) st.MidiErr = impl_->Backend(&MidiBackend::FermaIngresso);
}

void MidiPort::InviaMsgCorto() {
  if (st.MidiAbilitato == 0) return;
  VerificaErrInvio();
  std::uint8_t b[3] = {static_cast<std::uint8_t>(st.MidiMsg & 0xFF),
                       static_cast<std::uint8_t>((st.MidiMsg >> 8) & 0xFF),
                       static_cast<std::uint8_t>((st.MidiMsg >> 16) & 0xFF)};
  const int len = LunghezzaMessaggio(b[0]);
  if (!impl_->uscita) {
    st.MidiErr = kMidiErrHandle;
  } else if (len == 0 || !DatiValidi(b, len)) {
    // No running status and no status byte in a data position.
    st.MidiErr = kMidiErrParametro;
  } else {
    impl_->Accoda(std::string(reinterpret_cast<const char*>(b), static_cast<std::size_t>(len)), true);
    st.MidiErr = kMidiOk;
  }
  VerificaErrMidi();
}

void MidiPort::InviaSysEx() {
  if (st.MidiAbilitato == 0) return;
  VerificaErrInvio();
  if (!impl_->uscita) {
    st.MidiErr = kMidiErrHandle;
  } else {
    if (!st.MidiHdr.empty()) impl_->Accoda(st.MidiHdr, false);
    st.MidiErr = kMidiOk;
  }
  VerificaErrMidi();
}

}  // namespace vuded
