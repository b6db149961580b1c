#include "core/midi/BackendJack.h"

#include <jack/midiport.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace vuded {

namespace {

constexpr const char* kNomeClient = "Vuded21";
constexpr const char* kNomePorta = "midi_out";
constexpr std::size_t kDimCoda = 1 << 16;
// A piece in the ring buffer: a 2-byte length, then the bytes.
using LunghezzaPezzo = std::uint16_t;
// How long the ring buffer may stay full (no cycles running) before a send counts as refused.
constexpr auto kAttesaMassima = std::chrono::seconds(5);

std::vector<std::string> Porte(jack_client_t* c, unsigned long flags) {
  std::vector<std::string> v;
  const char** p = jack_get_ports(c, nullptr, JACK_DEFAULT_MIDI_TYPE, flags);
  if (!p) return v;
  for (const char** i = p; *i; ++i) v.emplace_back(*i);
  jack_free(p);
  return v;
}

// libjack reports a missing server on stderr; an absent server is normal here.
void Silenzio(const char*) {}

}  // namespace

BackendJack::BackendJack() {
  jack_set_error_function(&Silenzio);
  jack_set_info_function(&Silenzio);
  jack_status_t stato;
  client_ = jack_client_open(kNomeClient, JackNoStartServer, &stato);
  if (!client_) return;
  jack_set_process_callback(client_, &BackendJack::Processa, this);
  jack_on_shutdown(client_, &BackendJack::Chiusura, this);
  jack_set_xrun_callback(client_, &BackendJack::Xrun, this);
}

BackendJack::~BackendJack() {
  if (!client_) return;
  if (porta_) ChiudiUscita();
  jack_client_close(client_);
}

std::string BackendJack::NomePorta() const { return porta_ ? jack_port_name(porta_) : ""; }

int BackendJack::Processa(jack_nframes_t nframes, void* arg) {
  return static_cast<BackendJack*>(arg)->Processa(nframes);
}

void BackendJack::Chiusura(void* arg) { static_cast<BackendJack*>(arg)->serverFermo_ = true; }

// A cycle ran late: the events of the port buffer may have been dropped by the server.
int BackendJack::Xrun(void* arg) {
  static_cast<BackendJack*>(arg)->SegnalaXrun();
  return 0;
}

// Real-time thread: each whole piece in the ring buffer becomes one event, as many as the port
// buffer takes in this cycle; the rest waits for the next cycle.
int BackendJack::Processa(jack_nframes_t nframes) {
  if (attivo_.load(std::memory_order_acquire)) {
    void* buf = jack_port_get_buffer(porta_, nframes);
    jack_midi_clear_buffer(buf);
    for (;;) {
      LunghezzaPezzo n;
      if (jack_ringbuffer_read_space(coda_) < sizeof n) break;
      jack_ringbuffer_peek(coda_, reinterpret_cast<char*>(&n), sizeof n);
      if (jack_ringbuffer_read_space(coda_) < sizeof n + n) break;
      // Take the piece off the ring only once the port buffer has room for it.
      jack_midi_data_t* posto = jack_midi_event_reserve(buf, 0, n);
      if (!posto) break;
      jack_ringbuffer_read_advance(coda_, sizeof n);
      jack_ringbuffer_read(coda_, reinterpret_cast<char*>(posto), n);
    }
  }
  cicli_.fetch_add(1, std::memory_order_release);
  return 0;
}

int BackendJack::NumUscite() { return client_ && !serverFermo_ ? 1 : 0; }

int BackendJack::ApriUscita() {
  if (!client_ || serverFermo_) return kMidiErrNoDriver;
  if (porta_) return kMidiErrAllocato;
  porta_ = jack_port_register(client_, kNomePorta, JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
  if (!porta_) return kMidiErrGenerico;
  coda_ = jack_ringbuffer_create(kDimCoda);
  if (!coda_) {
    jack_port_unregister(client_, porta_);
    porta_ = nullptr;
    return kMidiErrNoMem;
  }
  attivo_.store(true, std::memory_order_release);
  if (jack_activate(client_) != 0) {
    attivo_ = false;
    jack_ringbuffer_free(coda_);
    coda_ = nullptr;
    jack_port_unregister(client_, porta_);
    porta_ = nullptr;
    return kMidiErrGenerico;
  }
  // The instrument's port when one is found; otherwise the user connects the output.
  const auto destinazioni = Porte(client_, JackPortIsInput | JackPortIsPhysical);
  if (!destinazioni.empty()) jack_connect(client_, jack_port_name(porta_), destinazioni[0].c_str());
  return kMidiOk;
}

int BackendJack::ChiudiUscita() {
  if (!porta_) return kMidiErrHandle;
  int r = kMidiOk;
  if (!serverFermo_) {
    // Let the last events go through the graph before the port goes away.
    if (AttendiCoda() != kMidiOk) r = kMidiErrGenerico;
    const unsigned long c = cicli_.load();
    const auto limite = std::chrono::steady_clock::now() + kAttesaMassima;
    while (cicli_.load() < c + 2 && !serverFermo_ && std::chrono::steady_clock::now() < limite)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const bool eraThru = thru_;
  thru_ = false;
  AggiornaThru();
  thru_ = eraThru;
  if (!serverFermo_ && jack_deactivate(client_) != 0) r = kMidiErrGenerico;
  attivo_ = false;
  if (!serverFermo_) jack_port_unregister(client_, porta_);
  porta_ = nullptr;
  jack_ringbuffer_free(coda_);
  coda_ = nullptr;
  return r;
}

std::string BackendJack::SorgenteIngresso() const {
  if (!client_ || serverFermo_) return {};
  const auto sorgenti = Porte(client_, JackPortIsOutput | JackPortIsPhysical);
  return sorgenti.empty() ? std::string() : sorgenti[0];
}

int BackendJack::CapsIngresso() { return SorgenteIngresso().empty() ? kMidiErrIdDevice : kMidiOk; }

int BackendJack::ApriIngresso() {
  if (!client_ || serverFermo_) return kMidiErrNoDriver;
  if (ingresso_) return kMidiErrAllocato;
  sorgente_ = SorgenteIngresso();
  if (sorgente_.empty()) return kMidiErrIdDevice;
  ingresso_ = true;
  return kMidiOk;
}

int BackendJack::ChiudiIngresso() {
  if (!ingresso_) return kMidiErrHandle;
  thru_ = avviato_ = false;
  const int r = AggiornaThru();
  ingresso_ = false;
  return r;
}

int BackendJack::ThruOn() {
  if (!ingresso_ || !porta_) return kMidiErrHandle;
  thru_ = true;
  return AggiornaThru();
}

int BackendJack::ThruOff() {
  if (!ingresso_ || !porta_) return kMidiErrHandle;
  thru_ = false;
  return AggiornaThru();
}

int BackendJack::AvviaIngresso() {
  if (!ingresso_) return kMidiErrHandle;
  avviato_ = true;
  return AggiornaThru();
}

int BackendJack::FermaIngresso() {
  if (!ingresso_) return kMidiErrHandle;
  avviato_ = false;
  return AggiornaThru();
}

// Thru connects the input port to every port the output feeds while thru is on and the input
// started.
int BackendJack::AggiornaThru() {
  const bool voluto = thru_ && avviato_ && ingresso_ && porta_ != nullptr;
  if (voluto == instradato_) return kMidiOk;
  int esito = kMidiOk;
  if (serverFermo_) {
    instradamenti_.clear();
    instradato_ = false;
    return voluto ? kMidiErrGenerico : kMidiOk;
  }
  if (voluto) {
    if (const char** c = jack_port_get_all_connections(client_, porta_)) {
      for (const char** i = c; *i; ++i) {
        const int r = jack_connect(client_, sorgente_.c_str(), *i);
        if (r == 0) {
          instradamenti_.emplace_back(sorgente_, *i);
        } else if (r != EEXIST) {
          esito = kMidiErrGenerico;
        }
      }
      jack_free(c);
    }
  } else {
    for (const auto& [da, a] : instradamenti_)
      if (jack_disconnect(client_, da.c_str(), a.c_str()) != 0) esito = kMidiErrGenerico;
    instradamenti_.clear();
  }
  instradato_ = voluto;
  return esito;
}

int BackendJack::Invia(const std::uint8_t* dati, std::size_t n, bool) {
  if (!porta_) return kMidiErrHandle;
  if (n == 0 || n > kMaxPezzoSysEx) return kMidiErrParametro;
  const LunghezzaPezzo len = static_cast<LunghezzaPezzo>(n);
  const auto limite = std::chrono::steady_clock::now() + kAttesaMassima;
  while (jack_ringbuffer_write_space(coda_) < sizeof len + n) {
    if (serverFermo_ || std::chrono::steady_clock::now() > limite) return kMidiErrGenerico;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (serverFermo_) return kMidiErrGenerico;
  jack_ringbuffer_write(coda_, reinterpret_cast<const char*>(&len), sizeof len);
  jack_ringbuffer_write(coda_, reinterpret_cast<const char*>(dati), n);
  return kMidiOk;
}

int BackendJack::FineMessaggio() { return AttendiCoda(); }

// Waits until the process callback has taken every queued piece.
int BackendJack::AttendiCoda() {
  if (!porta_) return kMidiErrHandle;
  auto limite = std::chrono::steady_clock::now() + kAttesaMassima;
  std::size_t prima = jack_ringbuffer_read_space(coda_);
  while (prima > 0) {
    if (serverFermo_ || std::chrono::steady_clock::now() > limite) return kMidiErrGenerico;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::size_t ora = jack_ringbuffer_read_space(coda_);
    if (ora < prima) limite = std::chrono::steady_clock::now() + kAttesaMassima;
    prima = ora;
  }
  return kMidiOk;
}

}  // namespace vuded
