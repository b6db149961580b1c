#pragma once
// The instance file "VorqBv10": one 145-byte record through which the copies of this program (and
// other programs that use the same file) agree on the MIDI devices. Start-up decides whether this
// copy opens the devices, shares them or refuses to start; the exit settles the record.
//
// Whether a copy of this program is running is decided by a lock, not by the record alone: every
// copy that starts holds the lock file "VorqBv10.lck" of the system folder for its whole run, so
// a copy running with MIDI switched off is still seen by the next one.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/messages/Messaggi.h"
#include "core/midi/MidiPort.h"

namespace vuded {

constexpr std::size_t kLunRecIstanza = 145;
inline constexpr const char* kFirmaIstanza = "VorqBv10";
inline constexpr const char* kNomeBloccoCopia = "VorqBv10.lck";

struct RecIstanza {
  std::string Firma;          // 8 characters
  std::int32_t SavedOut = 0;  // output handle of the copy that opened the devices
  int InstCount = 0;          // programs using the devices, 0..255
  int Running = 0;            // 1 while a copy of this program runs on the devices
  std::int32_t SavedIn = 0;
  std::string LastStyle;      // 24 characters, the last style file sent
  std::string Grezzo;         // all 145 bytes as read; reserved fields are written back unchanged
};

// The record of a fresh file: signature, zeros, LastStyle and the text fields blank.
RecIstanza InitRecIstanza();
// Decodes 145 bytes (shorter input reads as zero-padded).
RecIstanza DecodificaRecIstanza(const std::string& bytes);
std::string CodificaRecIstanza(const RecIstanza& rec);
bool FirmaIstanzaValida(const RecIstanza& rec);

// True when the instance file exists, is not empty and carries the signature.
bool FileIstanzaValido();

// Writes a fresh instance file (title "Opening VorqBv10"; disk errors go to ErroreDisco, Retry
// repeats the step). Returns false when it was given up.
bool CreaFileIstanza(Messaggi& msg);

// The running-copy lock: an exclusive lock on a file of the system folder, held until Rilascia or
// destruction (the system drops it when the process ends, so a crashed run leaves nothing).
class BloccoCopia {
 public:
  BloccoCopia() = default;
  ~BloccoCopia();
  BloccoCopia(const BloccoCopia&) = delete;
  BloccoCopia& operator=(const BloccoCopia&) = delete;

  // Takes the lock on path. Returns false only when another holder has it; when the file cannot
  // be opened at all the copy goes on without a lock.
  bool Prendi(const std::string& path);
  void Rilascia();
  bool Preso() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

struct StatoAvvio;

// The instance protocol on a record just read: takes, shares or refuses the MIDI devices. Sets
// av.MidiOutAperto, av.MidiInAperto and av.IstanzeAggiunte, and midi.st. Returns false when this
// copy must not start (the caller shows the refusal); the record is then to be left unchanged.
bool DecidiDispositivi(RecIstanza& rec, StatoAvvio& av, MidiPort& midi, Messaggi& msg);

// Start-up steps on the instance file: the running-copy lock, read, protocol, write. Returns
// true when start-up goes on; false after a refusal (message code 10) or a disk error given up.
bool AvviaIstanza(StatoAvvio& av, MidiPort& midi, Messaggi& msg);

enum class EsitoChiusuraIstanza {
  Fatto,      // record settled: go on with the settings
  Rifiutata,  // owner while other programs use the devices: message code 12, exit refused
  Errore,     // disk error given up: the settings are not written, the exit goes on
};

// The exit's instance steps (MsgText is the title of its messages).
EsitoChiusuraIstanza ChiudiIstanza(StatoAvvio& av, MidiPort& midi, Messaggi& msg, bool midiThru);

}  // namespace vuded
