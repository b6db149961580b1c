#pragma once
// The transport under the MIDI port. One output (the port the instrument listens on) and one
// input (used only as the source of MIDI thru). Results are MMRESULT-style numbers: 0 success,
// kMidiErrAllocato (4) for a device held elsewhere, any other value a failure.
//
// Threads: the port serialises every call with one mutex. Invia and FineMessaggio run on the
// port's sender thread, everything else on the caller's thread.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/midi/MidiPort.h"  // kMidiErrAllocato

namespace vuded {

// Transport results (the classic multimedia numbering).
constexpr int kMidiOk = 0;
constexpr int kMidiErrGenerico = 1;     // unspecified failure of the transport
constexpr int kMidiErrIdDevice = 2;     // no such device
constexpr int kMidiErrHandle = 5;       // device not open
constexpr int kMidiErrNoDriver = 6;     // no transport at all
constexpr int kMidiErrNoMem = 7;        // out of memory
constexpr int kMidiErrParametro = 11;   // message the port refuses to send

class MidiBackend {
 public:
  virtual ~MidiBackend() = default;

  // Number of output devices: 1 when the transport can take an output, else 0.
  virtual int NumUscite() = 0;
  virtual int ApriUscita() = 0;
  virtual int ChiudiUscita() = 0;

  // 0 when input device 0 exists (the capabilities query succeeds), else an error.
  virtual int CapsIngresso() = 0;
  virtual int ApriIngresso() = 0;
  virtual int ChiudiIngresso() = 0;

  // Thru is carried by the transport itself: it is in effect while it is on and the input is
  // started.
  virtual int ThruOn() = 0;
  virtual int ThruOff() = 0;
  virtual int AvviaIngresso() = 0;
  virtual int FermaIngresso() = 0;

  // Sends one piece of a message: a complete short message (sysex false) or up to
  // kMaxPezzoSysEx bytes of a system-exclusive or other long data stream (sysex true), handed to
  // the transport before returning.
  virtual int Invia(const std::uint8_t* dati, std::size_t n, bool sysex) = 0;
  // Called after the last piece of each message.
  virtual int FineMessaggio() { return kMidiOk; }

  // True when the transport feeds a real MIDI wire and the port must pace the bytes.
  virtual bool Cadenzato() const = 0;

  // A late cycle of the transport (a JACK xrun): a piece handed to it may never have reached the
  // wire. The port sets its handler once, before it opens the output; the transport calls it on
  // a thread of its own (the handler only sets atomic flags).
  void ImpostaSuXrun(std::function<void()> f) { suXrun_ = std::move(f); }

 protected:
  void SegnalaXrun() {
    if (suXrun_) suXrun_();
  }

 private:
  std::function<void()> suXrun_;
};

// Largest piece of a long message handed to Invia.
constexpr std::size_t kMaxPezzoSysEx = 256;

// Wire rate of MIDI: 31250 bit/s, 10 bits a byte.
constexpr double kVelocitaMidi = 3125.0;

// The backend named by VUDED21_MIDI_OUT: "alsa", "jack", "none", "capture:FILE"; unset or empty:
// ALSA when a sequencer exists, else JACK when a server runs, else none.
std::unique_ptr<MidiBackend> CreaBackendMidi();

// A backend named by the same syntax (an unknown name gives none).
std::unique_ptr<MidiBackend> CreaBackendMidi(const std::string& nome);

}  // namespace vuded
