/*
 * Drives the ALSA sequencer in nonblocking mode. The constructor opens the client; ApriUscita
 * creates the output port and connects it to the port CercaPorta finds. Invia encodes each piece
 * as one direct event sent to the port's subscribers, and Emetti pushes it through the output
 * buffer within a time limit. The input side only records a source address. AggiornaThru turns the
 * thru_, avviato_ and ingresso_ flags and the open port into sequencer subscriptions, changing
 * them only when that combined state changes. Closing either side, and the destructor, clear the
 * flags first so the subscriptions are removed before the port.
 */
#include "core/midi/BackendAlsa.h"

#include <poll.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace vuded {

namespace {

constexpr const char* kNomeClient = "Vuded21";
constexpr const char* kNomePorta = "Vuded21 MIDI Out";
// How long a full sequencer output may block a send before it counts as refused.
constexpr auto kAttesaMassima = std::chrono::seconds(10);

// alsa-lib reports a missing sequencer on stderr; an absent device is normal here.
void Silenzio(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

BackendAlsa::BackendAlsa(std::string destinazione) : destinazione_(std::move(destinazione)) {
  // The silent handler is installed only around the open call; passing nullptr afterwards restores
  // alsa-lib's default reporting.
  snd_lib_error_set_handler(&Silenzio);
  // Nonblocking, so a full output buffer makes sends return -EAGAIN instead of blocking; Emetti
  // handles that case.
  const int r = snd_seq_open(&seq_, "default", SND_SEQ_OPEN_OUTPUT, SND_SEQ_NONBLOCK);
  snd_lib_error_set_handler(nullptr);
  if (r < 0) {
    // Left null so Valido and every method treat the sequencer as absent.
    seq_ = nullptr;
    return;
  }
  snd_seq_set_client_name(seq_, kNomeClient);
  // Kept so CercaPorta skips this client and AggiornaThru can name this output port as the
  // subscription root.
  client_ = snd_seq_client_id(seq_);
  // A failed encoder stays null; Invia then refuses non-sysex data with kMidiErrNoMem while sysex
  // still works.
  if (snd_midi_event_new(16, &codifica_) < 0) codifica_ = nullptr;
}

BackendAlsa::~BackendAlsa() {
  if (!seq_) return;
  // Both flags go false so AggiornaThru removes the thru subscriptions while the sequencer is
  // still open.
  thru_ = avviato_ = false;
  AggiornaThru();
  if (porta_ >= 0) snd_seq_delete_simple_port(seq_, porta_);
  if (codifica_) snd_midi_event_free(codifica_);
  snd_seq_close(seq_);
}

bool BackendAlsa::CercaPorta(unsigned int caps, const std::string& nome,
                             snd_seq_addr_t* trovata) const {
  if (!seq_) return false;
  snd_seq_client_info_t* ci;
  snd_seq_port_info_t* pi;
  snd_seq_client_info_alloca(&ci);
  snd_seq_port_info_alloca(&pi);
  // Two rounds: hardware ports, then the other MIDI ports of kernel clients (virtual raw MIDI
  // devices and the like). A named client is searched in the first round only.
  for (int giro = 0; giro < 2; ++giro) {
    snd_seq_client_info_set_client(ci, -1);
    while (snd_seq_query_next_client(seq_, ci) >= 0) {
      const int c = snd_seq_client_info_get_client(ci);
      const std::string nomeClient = snd_seq_client_info_get_name(ci);
      // Skips this program's own client and the system client.
      if (c == client_ || c == SND_SEQ_CLIENT_SYSTEM) continue;
      if (!nome.empty()) {
        if (nomeClient != nome) continue;
      } else {
        // Without a name, the loopback client is never chosen, so output is not routed back into
        // the sequencer.
        if (nomeClient == "Midi Through") continue;
        if (giro == 1 && snd_seq_client_info_get_type(ci) != SND_SEQ_KERNEL_CLIENT) continue;
      }
      snd_seq_port_info_set_client(pi, c);
      snd_seq_port_info_set_port(pi, -1);
      while (snd_seq_query_next_port(seq_, pi) >= 0) {
        // Every requested capability bit must be present; a port with WRITE but not SUBS_WRITE
        // fails a WRITE|SUBS_WRITE search.
        if ((snd_seq_port_info_get_capability(pi) & caps) != caps) continue;
        const unsigned int tipo = snd_seq_port_info_get_type(pi);
        // With a name, any port of that client with the capabilities matches, whatever its type.
        if (nome.empty()) {
          if (!(tipo & SND_SEQ_PORT_TYPE_MIDI_GENERIC)) continue;
          if (giro == 0 && !(tipo & SND_SEQ_PORT_TYPE_HARDWARE)) continue;
        }
        *trovata = *snd_seq_port_info_get_addr(pi);
        return true;
      }
    }
    // A named search ends after the first round, so a name only matches in round 0.
    if (!nome.empty()) break;
  }
  return false;
}

int BackendAlsa::NumUscite() { return seq_ ? 1 : 0; }

int BackendAlsa::ApriUscita() {
  if (!seq_) return kMidiErrNoDriver;
  // A second open without ChiudiUscita is refused rather than creating another port.
  if (porta_ >= 0) return kMidiErrAllocato;
  porta_ = snd_seq_create_simple_port(seq_, kNomePorta,
                                      SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
                                      SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
  if (porta_ < 0) {
    porta_ = -1;
    return kMidiErrGenerico;
  }
  // The instrument's port when one is found; otherwise the user connects the output.
  snd_seq_addr_t d;
  // The short-circuit connects only when a port was found. A failed search or connect leaves the
  // port open but unconnected, and the call still returns kMidiOk.
  collegato_ = CercaPorta(SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE, destinazione_, &d) &&
               snd_seq_connect_to(seq_, porta_, d.client, d.port) >= 0;
  if (collegato_) destinazioneUscita_ = d;
  return kMidiOk;
}

int BackendAlsa::ChiudiUscita() {
  if (!seq_ || porta_ < 0) return kMidiErrHandle;
  // thru_ is forced off only for this call so the subscriptions go now; restoring it keeps the
  // setting for a later ThruOn or AvviaIngresso after reopening.
  const bool eraThru = thru_;
  thru_ = false;
  AggiornaThru();
  thru_ = eraThru;
  const int r = snd_seq_delete_simple_port(seq_, porta_);
  porta_ = -1;
  collegato_ = false;
  return r < 0 ? kMidiErrGenerico : kMidiOk;
}

int BackendAlsa::CapsIngresso() {
  snd_seq_addr_t a;
  // A probe only: the empty name makes CercaPorta look for a readable device port, and nothing is
  // kept.
  return CercaPorta(SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ, {}, &a) ? kMidiOk
                                                                                : kMidiErrIdDevice;
}

int BackendAlsa::ApriIngresso() {
  if (!seq_) return kMidiErrNoDriver;
  if (ingresso_) return kMidiErrAllocato;
  // The found address becomes the sender of every thru subscription.
  if (!CercaPorta(SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ, {}, &sorgente_))
    return kMidiErrIdDevice;
  ingresso_ = true;
  return kMidiOk;
}

int BackendAlsa::ChiudiIngresso() {
  if (!ingresso_) return kMidiErrHandle;
  // Both flags are cleared before ingresso_, so the AggiornaThru call computes voluto false and
  // removes the routing.
  thru_ = avviato_ = false;
  const int r = AggiornaThru();
  ingresso_ = false;
  return r;
}

int BackendAlsa::ThruOn() {
  if (!ingresso_ || porta_ < 0) return kMidiErrHandle;
  thru_ = true;
  return AggiornaThru();
}

int BackendAlsa::ThruOff() {
  if (!ingresso_ || porta_ < 0) return kMidiErrHandle;
  thru_ = false;
  return AggiornaThru();
}

int BackendAlsa::AvviaIngresso() {
  if (!ingresso_) return kMidiErrHandle;
  avviato_ = true;
  return AggiornaThru();
}

int BackendAlsa::FermaIngresso() {
  if (!ingresso_) return kMidiErrHandle;
  avviato_ = false;
  return AggiornaThru();
}

// Thru is a subscription from the input port to every port the output feeds, made while thru is
// on and the input started, removed otherwise.
int BackendAlsa::AggiornaThru() {
  const bool voluto = thru_ && avviato_ && ingresso_ && porta_ >= 0;
  // Repeated ThruOn or AvviaIngresso calls do nothing once routed, so subscriptions are never
  // duplicated.
  if (voluto == instradato_) return kMidiOk;
  snd_seq_port_subscribe_t* sub;
  snd_seq_port_subscribe_alloca(&sub);
  snd_seq_port_subscribe_set_sender(sub, &sorgente_);
  int esito = kMidiOk;
  if (voluto) {
    snd_seq_query_subscribe_t* q;
    snd_seq_query_subscribe_alloca(&q);
    snd_seq_addr_t radice{static_cast<unsigned char>(client_), static_cast<unsigned char>(porta_)};
    snd_seq_query_subscribe_set_root(q, &radice);
    snd_seq_query_subscribe_set_type(q, SND_SEQ_QUERY_SUBS_READ);
    snd_seq_query_subscribe_set_index(q, 0);
    // The destinations are a snapshot taken when thru turns on; later connections of the output
    // are not followed.
    std::vector<snd_seq_addr_t> destinazioni;
    while (snd_seq_query_port_subscribers(seq_, q) >= 0) {
      destinazioni.push_back(*snd_seq_query_subscribe_get_addr(q));
      // Moves to the next subscriber; the loop ends when the query fails past the last one.
      snd_seq_query_subscribe_set_index(q, snd_seq_query_subscribe_get_index(q) + 1);
    }
    for (const auto& d : destinazioni) {
      snd_seq_port_subscribe_set_dest(sub, &d);
      const int r = snd_seq_subscribe_port(seq_, sub);
      if (r >= 0) {
        instradamenti_.push_back(d);
      } else if (r != -EBUSY) {  // EBUSY: someone already routes it
        esito = kMidiErrGenerico;
      }
    }
  } else {
    for (const auto& d : instradamenti_) {
      snd_seq_port_subscribe_set_dest(sub, &d);
      if (snd_seq_unsubscribe_port(seq_, sub) < 0) esito = kMidiErrGenerico;
    }
    instradamenti_.clear();
  }
  // Set even after a partial failure, so a retry needs thru to go off and on again.
  instradato_ = voluto;
  return esito;
}

int BackendAlsa::Invia(const std::uint8_t* dati, std::size_t n, bool sysex) {
  if (!seq_ || porta_ < 0) return kMidiErrHandle;
  snd_seq_event_t ev;
  snd_seq_ev_clear(&ev);
  if (sysex) {
    // The const_cast exists because the ALSA setter takes a non-const pointer.
    snd_seq_ev_set_sysex(&ev, static_cast<unsigned int>(n), const_cast<std::uint8_t*>(dati));
  } else {
    if (!codifica_) return kMidiErrNoMem;
    // Clears encoder state from the previous message so each piece is encoded on its own.
    snd_midi_event_reset_encode(codifica_);
    const long usati = snd_midi_event_encode(codifica_, dati, static_cast<long>(n), &ev);
    // All n bytes must be consumed into one finished event; a 3-byte note-on 0x90 0x3C 0x64 gives
    // usati 3 and a note event.
    if (usati != static_cast<long>(n) || ev.type == SND_SEQ_EVENT_NONE) return kMidiErrParametro;
  }
  snd_seq_ev_set_source(&ev, porta_);
  // Addressed to all subscribers of the port and sent directly, bypassing any queue, so it is
  // delivered as soon as it is drained.
  snd_seq_ev_set_subs(&ev);
  snd_seq_ev_set_direct(&ev);
  return Emetti(&ev);
}

// Puts the event into the output buffer and drains it to the sequencer, waiting with poll while
// the sequencer's pool is full.
int BackendAlsa::Emetti(snd_seq_event_t* ev) {
  // One deadline covers both the buffering and the draining phase.
  const auto limite = std::chrono::steady_clock::now() + kAttesaMassima;
  int r;
  while ((r = snd_seq_event_output(seq_, ev)) == -EAGAIN) {
    if (std::chrono::steady_clock::now() > limite || AttendiUscita() < 0) return kMidiErrGenerico;
  }
  if (r < 0) return kMidiErrGenerico;
  // drain returns the bytes still buffered, so the loop runs until it reaches 0.
  while ((r = snd_seq_drain_output(seq_)) != 0) {
    if (r < 0 && r != -EAGAIN) {
      // Dropping the buffer keeps an unsent event from going out with the next send.
      snd_seq_drop_output(seq_);
      return kMidiErrGenerico;
    }
    if (std::chrono::steady_clock::now() > limite || AttendiUscita() < 0) {
      snd_seq_drop_output(seq_);
      return kMidiErrGenerico;
    }
  }
  return kMidiOk;
}

int BackendAlsa::AttendiUscita() {
  const int n = snd_seq_poll_descriptors_count(seq_, POLLOUT);
  if (n <= 0) return -1;
  std::vector<pollfd> fd(static_cast<std::size_t>(n));
  snd_seq_poll_descriptors(seq_, fd.data(), static_cast<unsigned int>(n), POLLOUT);
  int r;
  do {
    // A 100 ms timeout also returns 0, so the caller retries and rechecks its deadline; a signal
    // interruption is simply retried.
    r = poll(fd.data(), fd.size(), 100);
  } while (r < 0 && errno == EINTR);
  return r < 0 ? -1 : 0;
}

}  // namespace vuded
