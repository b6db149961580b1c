#pragma once
// MIDI over the ALSA sequencer: a client "Vuded21" with one output port, connected to the
// instrument's port when one is found (else left for the user to connect). Long data goes as raw
// system-exclusive events of at most kMaxPezzoSysEx bytes; thru is a sequencer subscription from
// the input port to the ports the output feeds.
#include <alsa/asoundlib.h>

#include <string>
#include <vector>

#include "core/midi/MidiBackend.h"

namespace vuded {

class BackendAlsa : public MidiBackend {
 public:
  // destinazione: name of the sequencer client to connect the output to; empty: the first MIDI
  // device port (hardware ports first, then other kernel MIDI ports, never "Midi Through").
  explicit BackendAlsa(std::string destinazione = {});
  ~BackendAlsa() override;

  // True when the sequencer could be opened.
  bool Valido() const { return seq_ != nullptr; }
  // The sequencer client id (-1 without a sequencer).
  int Client() const { return client_; }
  // Whether ApriUscita connected the output, and to which port.
  bool Collegato(snd_seq_addr_t* a) const {
    if (collegato_ && a) *a = destinazioneUscita_;
    return collegato_;
  }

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
  bool Cadenzato() const override { return true; }

  // The first port of a MIDI device with the given capabilities (see the constructor), or of the
  // named client when nome is not empty. False when there is none.
  bool CercaPorta(unsigned int caps, const std::string& nome, snd_seq_addr_t* trovata) const;

 private:
  int Emetti(snd_seq_event_t* ev);
  int AttendiUscita();
  int AggiornaThru();

  snd_seq_t* seq_ = nullptr;
  snd_midi_event_t* codifica_ = nullptr;
  int client_ = -1;
  int porta_ = -1;
  std::string destinazione_;
  bool collegato_ = false;
  snd_seq_addr_t destinazioneUscita_{};
  bool ingresso_ = false;
  snd_seq_addr_t sorgente_{};
  bool thru_ = false;
  bool avviato_ = false;
  bool instradato_ = false;
  std::vector<snd_seq_addr_t> instradamenti_;  // thru subscriptions made here
};

}  // namespace vuded
