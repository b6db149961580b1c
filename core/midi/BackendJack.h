#pragma once
// MIDI over a running JACK server (never started here): a client "Vuded21" with one MIDI output
// port, connected to the first physical MIDI playback port when there is one. The sender thread
// puts each piece into a lock-free ring buffer; the process callback turns every piece into one
// JACK MIDI event, so a long system-exclusive message reaches the receivers as consecutive events
// whose bytes, joined, are the message. Thru is a port connection from the first physical MIDI
// capture port to the ports the output feeds. A late cycle (xrun) is reported to the port, which
// tells the user when a send was under way.
#include <jack/jack.h>
#include <jack/ringbuffer.h>

#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "core/midi/MidiBackend.h"

namespace vuded {

class BackendJack : public MidiBackend {
 public:
  // Connects to the default server (JACK_DEFAULT_SERVER selects another).
  BackendJack();
  ~BackendJack() override;

  bool Valido() const { return client_ != nullptr; }
  // Full name of the output port ("Vuded21:midi_out"), empty while the output is closed.
  std::string NomePorta() const;

  int NumUscite() override;
  int ApriUscita() override;
  int ChiudiUscita() override;
  int CapsIngresso() override;
  int ApriIngresso() override;
  int ChiudiIngresso() override;
  int ThruOn() override;
  int ThruOff() override;
  int AvviaIngresso() override;
  int FermaIngresso() override;
  int Invia(const std::uint8_t* dati, std::size_t n, bool sysex) override;
  int FineMessaggio() override;
  bool Cadenzato() const override { return true; }

 private:
  static int Processa(jack_nframes_t nframes, void* arg);
  static void Chiusura(void* arg);
  static int Xrun(void* arg);
  int Processa(jack_nframes_t nframes);
  int AttendiCoda();
  int AggiornaThru();
  std::string SorgenteIngresso() const;

  jack_client_t* client_ = nullptr;
  jack_port_t* porta_ = nullptr;
  jack_ringbuffer_t* coda_ = nullptr;
  std::atomic<bool> attivo_{false};      // the process callback may use porta_ and coda_
  std::atomic<bool> serverFermo_{false};  // the server shut the client down
  std::atomic<unsigned long> cicli_{0};
  bool ingresso_ = false;
  std::string sorgente_;
  bool thru_ = false;
  bool avviato_ = false;
  bool instradato_ = false;
  std::vector<std::pair<std::string, std::string>> instradamenti_;
};

}  // namespace vuded
