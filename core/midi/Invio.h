#pragma once
// The senders: every message to the i5 goes out through these, and the ones that log echo it to
// the MIDI monitor. Each sender leaves the message it built in the port's MidiHdr (system
// exclusive) or MidiMsg (short message), where the callers read it for their own echo.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "core/files/WinImage.h"
#include "core/messages/Messaggi.h"
#include "core/midi/Codifica.h"
#include "core/midi/MidiPort.h"
#include "core/midi/Strumento.h"

namespace vuded {

// Where VisMsgEx writes: the MIDI monitor window's text.
class MonitorMidi {
 public:
  virtual ~MonitorMidi() = default;
  // True exactly while the monitor window is open (its View menu item is disabled).
  virtual bool Aperto() const = 0;
  // Empties the monitor text.
  virtual void Svuota() = 0;
  // Appends to the monitor text.
  virtual void Accoda(const std::string& testo) = 0;
};

struct Invio {
  Invio(MidiPort& port, StatoStrumento& strumento, Messaggi& msg)
      : port(port), strumento(strumento), msg(msg) {}

  MidiPort& port;
  StatoStrumento& strumento;
  Messaggi& msg;
  MonitorMidi* monitor = nullptr;       // none: nothing is echoed
  std::function<void()> AggModeLabel;   // the main window shows ModoStrumento

  // Parameter change; logs. False (nothing sent) for a parameter number outside 0..127.
  bool InviaParamSysEx(int param, int valore, int negativo);
  // Arrangement dump of image characters first..last (1-based). False when the range is not
  // inside the image.
  bool InviaArr(const WinImage& img, int first, int last);
  // Dump of characters first..last (1-based) of dati with function byte fn; does not log.
  // An empty range (last = first - 1) sends an empty dump. False when the range is not inside
  // dati.
  bool InviaDump(std::string_view dati, int first, int last, int fn);
  // Global-parameter dump of one row of the global parameters (28 values 0..255); logs.
  void InviaGlobalParam(const std::array<int, kLenRigaGlobal>& riga);
  // Program dump of count records from program first of a program-file image, then (mode 2)
  // SONG PLAY, then bank select 1 and program change 64 on the window's channel. False, with
  // nothing sent and MidiHdr emptied, for a count of 0 (an empty dump would reach the instrument
  // as a dump of nothing), an image without a program file, or records outside 0..63.
  bool InviaPrograms(int mode, const WinImage& img, int first, int count);
  // Builds the style dump of an arrangement image into MidiHdr; sends nothing. False (MidiHdr
  // empty) when the image holds no style part or its directory sizes pass the style part.
  bool PreparaStyleDump(const WinImage& img);
  // Status texts, the style dump, then ARR PLAY. A style part that PreparaStyleDump refuses gets
  // the "data format" message instead of the dump (ARR PLAY still goes out).
  bool InviaStyle(const WinImage& img);
  void InviaModeArrPlay();
  void InviaModeSongPlay();
  void InviaModeGlobal();  // logs
  // Bank select and program change of entry p of a program or drum window (kinds 5..13); does
  // not log. A reference record naming a bank or program of 80h or more is refused with the
  // "data format" message; other refusals (kind, index) are silent. MidiHdr is emptied when
  // nothing is sent.
  bool InviaProgramChange(const WinImage& img, int p);
  // Notes; logged when LogNote. A note or velocity outside 0..127 sends nothing.
  bool NotaOn(int c, int k, int v);
  bool NotaOff(int c, int k, int v);
  // Bc 7B 00; MidiHdr becomes Bc 7B for the caller's echo.
  void InviaAllNotesOff(int c);
  // Echo to the monitor while LogMonitor is set and the monitor is open: an empty text empties
  // it, anything else is appended in hexadecimal.
  void VisMsgEx(std::string_view s);
  // A notice for the monitor (a program text, UTF-8), on a line of its own, under the same gate as
  // VisMsgEx.
  void AvvisoMonitor(const std::string& testo);

 private:
  void InviaHdr(std::string dati);
  bool Nota(std::optional<std::uint32_t> m);
};

}  // namespace vuded
