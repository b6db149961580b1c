#pragma once
// The MIDI port: the one place that touches a MIDI transport. Opens the output and the input,
// sends short messages and system-exclusive buffers, switches MIDI thru, and turns every
// transport error into a message box. With MidiAbilitato at 0 every operation does nothing.
//
// Sending never makes the caller wait for the wire: InviaMsgCorto and InviaSysEx hand their bytes
// to one FIFO queue drained by one sender thread, which keeps the order of all messages and paces
// them to the MIDI wire rate on real transports. Closing the output delivers what is queued first.
//
// While the output (input) is open the port holds an OS lock on a file in the system folder, so a
// second running copy finds the device allocated (result 4); the lock dies with the process.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/messages/Messaggi.h"

namespace vuded {

class MidiBackend;

// Module-wide state of the port.
struct StatoMidi {
  int MidiAbilitato = 1;     // 1 in use, 0 off
  int MidiErr = 0;           // result of the last transport call, 0 = success
  std::uint32_t MidiMsg = 0; // packed short message: status | data1 << 8 | data2 << 16
  std::string MidiHdr;       // the system-exclusive buffer: the whole message, one char per byte
  std::int32_t hMidiOut = 0;  // set by a successful open: distinct non-zero values per process
  std::int32_t hMidiIn = 0;
  bool MidiAssente = false;  // no usable device found by the last open
  bool MidiApriMuto = false; // open silently (no error box from the open)
  int MidiDevAperto = 0;     // 1 while devices are open
};

// Result of a transport call that the program tells apart.
constexpr int kMidiErrAllocato = 4;   // device already allocated (another running copy holds it)
constexpr int kMidiErrNoInput = 100;  // no input device

class MidiPort {
 public:
  // The backend is chosen from VUDED21_MIDI_OUT ("alsa", "jack", "none", "capture:FILE"; unset:
  // ALSA, then JACK, then none).
  explicit MidiPort(Messaggi& msg);
  // A port over a given backend (tests).
  MidiPort(Messaggi& msg, std::unique_ptr<MidiBackend> backend);
  ~MidiPort();
  MidiPort(const MidiPort&) = delete;
  MidiPort& operator=(const MidiPort&) = delete;

  StatoMidi st;

  int ApriMidiOut();
  int ApriMidiIn();
  void ChiudiMidiOut();
  void ChiudiMidiIn();
  void MidiThruOn();
  void MidiThruOff();
  void AvviaMidiIn();
  void FermaMidiIn();
  void InviaMsgCorto();    // sends st.MidiMsg
  void InviaSysEx();       // sends st.MidiHdr as one long message
  void VerificaErrMidi();  // reports st.MidiErr when not 0

  // Blocks until every queued message has been handed to the transport (tests, exit).
  void Svuota();

  // What is still on its way, for the window thread to show without waiting: the bytes handed
  // to the port that the transport has not taken yet, and whether a message is queued or being
  // sent. Both are updated by the sender thread piece by piece (at most 256 bytes).
  std::size_t ByteInAttesa() const;
  bool InvioInCorso() const;
  // True when the transport feeds a wire at its pace (ALSA, JACK): a long message then takes
  // seconds. Capture files and "none" take every byte at once.
  bool Cadenzato() const;
  // True once after the transport reported a late cycle (a JACK xrun) while a message was queued
  // or being sent: the instrument may have missed part of it. Nothing is resent.
  bool XrunDuranteInvio();

  // Sending happens on the sender thread, so a send that the transport refuses is recorded there
  // and reported here, on the caller's thread, through VerificaErrMidi (code 21, or 20 for
  // result 4). InviaMsgCorto, InviaSysEx and ChiudiMidiOut call it first; the window calls it
  // from a timer so a refused last message is shown without waiting for the next send.
  void VerificaErrInvio();

  // Pacing of real transports in bytes per second (default the MIDI wire rate 3125, or
  // $VUDED21_MIDI_RATE); 0 sends without pacing.
  void ImpostaVelocita(double byteAlSecondo);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  Messaggi& msg_;
};

}  // namespace vuded
