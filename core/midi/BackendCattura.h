#pragma once
// A MIDI output that appends every byte the port sends to a file, in order, each piece written
// out before the next one is sent (no pacing). It reports an input so the program runs with MIDI
// on; thru does nothing. Chosen with VUDED21_MIDI_OUT=capture:FILE.
#include <string>

#include "core/midi/MidiBackend.h"

namespace vuded {

class BackendCattura : public MidiBackend {
 public:
  explicit BackendCattura(std::string path) : path_(std::move(path)) {}
  ~BackendCattura() override;

  int NumUscite() override { return 1; }
  int ApriUscita() override;
  int ChiudiUscita() override;
  int CapsIngresso() override { return kMidiOk; }
  int ApriIngresso() override;
  int ChiudiIngresso() override;
  int ThruOn() override { return Aperti(); }
  int ThruOff() override { return Aperti(); }
  int AvviaIngresso() override { return ingresso_ ? kMidiOk : kMidiErrHandle; }
  int FermaIngresso() override { return ingresso_ ? kMidiOk : kMidiErrHandle; }
  int Invia(const std::uint8_t* dati, std::size_t n, bool sysex) override;
  bool Cadenzato() const override { return false; }

 private:
  int Aperti() const { return fd_ >= 0 && ingresso_ ? kMidiOk : kMidiErrHandle; }
  std::string path_;
  int fd_ = -1;
  bool ingresso_ = false;
};

// The output without any device: no output exists.
class BackendNessuno : public MidiBackend {
 public:
  int NumUscite() override { return 0; }
  int ApriUscita() override { return kMidiErrNoDriver; }
  int ChiudiUscita() override { return kMidiErrHandle; }
  int CapsIngresso() override { return kMidiErrIdDevice; }
  int ApriIngresso() override { return kMidiErrNoDriver; }
  int ChiudiIngresso() override { return kMidiErrHandle; }
  int ThruOn() override { return kMidiErrHandle; }
  int ThruOff() override { return kMidiErrHandle; }
  int AvviaIngresso() override { return kMidiErrHandle; }
  int FermaIngresso() override { return kMidiErrHandle; }
  int Invia(const std::uint8_t*, std::size_t, bool) override { return kMidiErrHandle; }
  bool Cadenzato() const override { return false; }
};

}  // namespace vuded
