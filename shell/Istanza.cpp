/*
 * Reads, decides and writes back the instance record that start-up and exit share with other
 * programs, and holds a lock that marks a running copy. The 145-byte record is decoded into
 * RecIstanza at fixed offsets, with little-endian 32-bit numbers; encoding starts from the raw
 * bytes, so fields it does not know go back as read. AvviaIstanza runs first: it takes the lock,
 * reads record 1, lets DecidiDispositivi open, share or refuse the MIDI devices, and writes the
 * record back. ChiudiIstanza later undoes what the same StatoAvvio says this copy added or opened.
 */
#include "shell/Istanza.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "shell/Avvio.h"
#include "core/files/CartellaSistema.h"
#include "core/files/ErroriScrittura.h"
#include "core/files/FileLayer.h"

namespace vuded {

namespace {

// Byte offsets in the record; the gaps between fields (8..9, 15, 17..45 and past 73) live only in
// Grezzo.
constexpr int kOffFirma = 0;
constexpr int kOffSavedOut = 10;
constexpr int kOffInstCount = 14;
constexpr int kOffRunning = 16;
constexpr int kOffSavedIn = 46;
constexpr int kOffLastStyle = 50;
constexpr int kLunLastStyle = 24;

// Little-endian, with the byte at off lowest: bytes 01 02 00 00 give 0x0201 = 513, and FF FF FF FF
// gives -1 through the cast; Campo's padding to 145 keeps off+3 inside b.
std::int32_t Leggi32(const std::string& b, int off) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[off + i]);
  return static_cast<std::int32_t>(v);
}

void Scrivi32(std::string& b, int off, std::int32_t v) {
  auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) b[off + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

// Exactly n bytes: longer text is cut and shorter text is padded with riempi, so "ab" with n 4 and
// a blank gives "ab" plus two blanks.
std::string Campo(const std::string& s, std::size_t n, char riempi) {
  std::string r = s.substr(0, n);
  r.resize(n, riempi);
  return r;
}

int Chiedi(Messaggi& msg, int errore) { return msg.ErroreDisco(msg.st.MsgText, errore); }
// The record's write: a full disk asks Retry/Cancel, a file that may not be written is a writing
// error.
int ChiediScrittura(Messaggi& msg, int errore) { return ErroreScritturaDisco(msg, msg.st.MsgText, errore); }

// Closes an output opened by this copy whose input then failed. ApriMidiIn may already have
// switched MIDI off (no input device), and the close acts only while MIDI is on.
void ChiudiUscitaAperta(MidiPort& midi) {
  const int abilitato = midi.st.MidiAbilitato;
  midi.st.MidiAbilitato = 1;
  midi.ChiudiMidiOut();
  // Restoring the flag keeps a switch-off made by ApriMidiIn after the close.
  midi.st.MidiAbilitato = abilitato;
}

// A device cannot be used: the run goes on with MIDI switched off.
bool Fallimento(RecIstanza& rec, MidiPort& midi, Messaggi& msg, bool uscita) {
  // Running stays 1 although no device is open; true lets start-up go on with MIDI off. Message 21
  // or 34 names the failing side, and 35 follows in both cases.
  rec.Running = 1;
  midi.st.MidiApriMuto = false;
  msg.MsgErrore(uscita ? 21 : 34, msg.st.MsgText);
  msg.MsgErrore(35, msg.st.MsgText);
  midi.st.MidiAbilitato = 0;
  return true;
}

void Rifiuto(Messaggi& msg) {
  msg.st.MsgText = msg.Testo(17);
  msg.MsgErrore(10, msg.st.MsgText);
}

}  // namespace

RecIstanza InitRecIstanza() {
  // 145 zero bytes, the signature at 0 and three 24-blank fields at 50, 75 and 100; decoding puts
  // them all into Grezzo, so encoding this record writes those blanks too.
  std::string b(kLunRecIstanza, '\0');
  b.replace(kOffFirma, 8, kFirmaIstanza);
  for (int off : {50, 75, 100}) b.replace(off, 24, std::string(24, ' '));
  return DecodificaRecIstanza(b);
}

RecIstanza DecodificaRecIstanza(const std::string& bytes) {
  RecIstanza r;
  // Padding makes every fixed offset readable on short input; bytes past 145 are dropped.
  r.Grezzo = Campo(bytes, kLunRecIstanza, '\0');
  r.Firma = r.Grezzo.substr(kOffFirma, 8);
  r.SavedOut = Leggi32(r.Grezzo, kOffSavedOut);
  r.InstCount = static_cast<unsigned char>(r.Grezzo[kOffInstCount]);
  r.Running = static_cast<unsigned char>(r.Grezzo[kOffRunning]);
  r.SavedIn = Leggi32(r.Grezzo, kOffSavedIn);
  r.LastStyle = r.Grezzo.substr(kOffLastStyle, kLunLastStyle);
  return r;
}

std::string CodificaRecIstanza(const RecIstanza& rec) {
  std::string b = Campo(rec.Grezzo, kLunRecIstanza, '\0');
  b.replace(kOffFirma, 8, Campo(rec.Firma, 8, ' '));
  Scrivi32(b, kOffSavedOut, rec.SavedOut);
  // InstCount is clamped to one byte (300 gives 255, -1 gives 0); Running keeps only its low byte
  // (257 gives 1).
  b[kOffInstCount] = static_cast<char>(std::clamp(rec.InstCount, 0, 255));
  b[kOffRunning] = static_cast<char>(rec.Running & 0xFF);
  Scrivi32(b, kOffSavedIn, rec.SavedIn);
  b.replace(kOffLastStyle, kLunLastStyle, Campo(rec.LastStyle, kLunLastStyle, ' '));
  return b;
}

bool FirmaIstanzaValida(const RecIstanza& rec) { return rec.Firma == kFirmaIstanza; }

bool FileIstanzaValido() {
  try {
    const std::string path = PathSistema(kNomeFileIstanza);
    // A missing, empty or unreadable file counts as invalid: any FileError returns false.
    if (LunghezzaFile(path) <= 0) return false;
    return FirmaIstanzaValida(DecodificaRecIstanza(LeggiFile(path, kLunRecIstanza)));
  } catch (const FileError&) {
    return false;
  }
}

bool CreaFileIstanza(Messaggi& msg) {
  msg.st.MsgText = msg.Testo(111) + kNomeFileIstanza;
  FileRandom f;
  // Once the file is open, a retry only repeats Chiudi, so Apri and Put are not done twice.
  return ConRiprova(
      [&] {
        if (!f.Aperto()) {
          f.Apri(PathSistema(kNomeFileIstanza), kLunRecIstanza, true, 1);
          f.Put(1, CodificaRecIstanza(InitRecIstanza()));
        }
        f.Chiudi();
      },
      // Open still: the write failed.
      [&](int e) { return f.Aperto() ? ChiediScrittura(msg, e) : Chiedi(msg, e); });
}

BloccoCopia::~BloccoCopia() { Rilascia(); }

bool BloccoCopia::Prendi(const std::string& path) {
  if (fd_ >= 0) return true;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A lock file that cannot be opened does not stop start-up: true with no lock, so Preso stays
  // false.
  if (fd < 0) return true;
  int r;
  do {
    r = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (r != 0 && errno == EINTR);
  if (r != 0) {
    // Only EWOULDBLOCK means another holder; any other flock error also goes on without a lock.
    const bool altri = errno == EWOULDBLOCK;
    ::close(fd);
    return !altri;
  }
  fd_ = fd;
  return true;
}

void BloccoCopia::Rilascia() {
  if (fd_ < 0) return;
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
}

bool DecidiDispositivi(RecIstanza& rec, StatoAvvio& av, MidiPort& midi, Messaggi& msg) {
  av.IstanzeAggiunte = 0;
  // A record without the signature is treated as fresh, so InstCount is 0 and this copy takes the
  // devices.
  if (!FirmaIstanzaValida(rec)) rec = InitRecIstanza();

  if (rec.InstCount == 0) {
    // Nobody recorded: this copy takes the devices.
    rec.InstCount = 1;
    rec.Running = 1;
    av.IstanzeAggiunte = 1;
    midi.st.MidiApriMuto = false;
    if (midi.ApriMidiOut() != 0) return Fallimento(rec, midi, msg, true);
    // Read before ApriMidiIn can switch MIDI off: tells whether an output was really opened and
    // must be closed if the input fails.
    const bool uscitaAperta = midi.st.MidiAbilitato == 1;  // else no device: nothing opened
    rec.SavedOut = midi.st.hMidiOut;
    av.MidiOutAperto = true;
    if (midi.ApriMidiIn() == 0) {
      rec.SavedIn = midi.st.hMidiIn;
      av.MidiInAperto = true;
      return true;
    }
    if (uscitaAperta) ChiudiUscitaAperta(midi);
    return Fallimento(rec, midi, msg, false);
  }

  // A run is recorded: try the devices silently.
  av.MidiOutAperto = false;
  // Muted, because opens that fail while another program holds the devices are not yet errors to
  // show.
  midi.st.MidiApriMuto = true;
  int r = midi.ApriMidiOut();
  // For Fallimento: true when the output failed, false when the output opened and the input then
  // failed.
  const bool uscitaFallita = r != 0;
  const bool uscitaAperta = r == 0 && midi.st.MidiAbilitato == 1;
  if (r == 0) r = midi.ApriMidiIn();

  if (r == 0) {
    // Both free: the record was left by a run that ended without settling it.
    midi.st.MidiApriMuto = false;
    // The stale record is dropped, reserved bytes included, and this copy becomes the owner with
    // both handles.
    rec = InitRecIstanza();
    rec.InstCount = 1;
    rec.Running = 1;
    rec.SavedOut = midi.st.hMidiOut;
    rec.SavedIn = midi.st.hMidiIn;
    av.MidiInAperto = true;
    av.MidiOutAperto = true;
    av.IstanzeAggiunte = 1;
    return true;
  }
  if (uscitaAperta) ChiudiUscitaAperta(midi);
  midi.st.MidiApriMuto = false;

  // Devices busy: with Running set, another copy of this program has them and this one is refused;
  // otherwise another program shares them.
  if (r == kMidiErrAllocato) {
    if (rec.Running != 0) return false;
    // Devices held by a program that lets others share them.
    if (rec.InstCount < 255) {
      // At 255 the count is not raised and IstanzeAggiunte stays 0, so the exit subtracts nothing.
      rec.InstCount += 1;
      av.IstanzeAggiunte = 1;
    }
    rec.Running = 1;
    // Adopts the owner's recorded handles; MidiOutAperto stays false, since this copy opened
    // nothing.
    midi.st.hMidiOut = rec.SavedOut;
    midi.st.hMidiIn = rec.SavedIn;
    return true;
  }
  if (rec.Running > 0) return false;
  return Fallimento(rec, midi, msg, uscitaFallita);
}

bool AvviaIstanza(StatoAvvio& av, MidiPort& midi, Messaggi& msg) {
  msg.st.MsgText = msg.Testo(113);
  av.MidiInAperto = false;
  auto chiedi = [&](int e) { return Chiedi(msg, e); };

  std::string pathBlocco;
  try {
    // A system folder that cannot be named leaves the path empty, and start-up goes on without the
    // lock.
    pathBlocco = PathSistema(kNomeBloccoCopia);
  } catch (const FileError&) {
  }
  if (!pathBlocco.empty() && !av.Blocco.Prendi(pathBlocco)) {
    Rifiuto(msg);
    return false;
  }

  FileRandom f;
  // One record read and written back, whatever the file holds past it.
  if (!ConRiprova([&] { f.Apri(PathSistema(kNomeFileIstanza), kLunRecIstanza, true, 1); }, chiedi)) {
    return false;
  }
  RecIstanza rec = DecodificaRecIstanza(f.Get(1));
  if (!DecidiDispositivi(rec, av, midi, msg)) {
    // Abandoned, so a refused copy leaves the record as it was.
    f.Abbandona();
    Rifiuto(msg);
    return false;
  }
  f.Put(1, CodificaRecIstanza(rec));
  return ConRiprova([&] { f.Chiudi(); }, [&](int e) { return ChiediScrittura(msg, e); });
}

EsitoChiusuraIstanza ChiudiIstanza(StatoAvvio& av, MidiPort& midi, Messaggi& msg, bool midiThru) {
  auto chiedi = [&](int e) { return Chiedi(msg, e); };
  std::string path;
  FileRandom f;
  if (!ConRiprova(
          [&] {
            // Naming the path inside the step lets a Retry repeat it too.
            path = PathSistema(kNomeFileIstanza);
            f.Apri(path, kLunRecIstanza, true, 1);
          },
          chiedi)) {
    return EsitoChiusuraIstanza::Errore;
  }
  RecIstanza rec = DecodificaRecIstanza(f.Get(1));

  // An empty or unsigned file holds no usable record, so it is deleted instead of rewritten.
  if (f.Lunghezza() == 0 || !FirmaIstanzaValida(rec)) {
    f.Abbandona();
    if (!ConRiprova([&] { EliminaFile(path); }, [&](int e) { return ChiediScrittura(msg, e); }))
      return EsitoChiusuraIstanza::Errore;
    // Only the devices this copy opened itself are closed (a sharing copy holds none).
    if (av.MidiOutAperto) midi.ChiudiMidiOut();
    if (midiThru) midi.MidiThruOff();
    if (av.MidiInAperto) midi.ChiudiMidiIn();
    return EsitoChiusuraIstanza::Fatto;
  }

  if (av.MidiOutAperto) {
    // The owner waits for the programs still counted on its devices.
    if (rec.InstCount > 1) {
      av.AppInChiusura = false;
      f.Abbandona();
      // AppInChiusura false cancels the exit, and the record is left as read.
      msg.MsgErrore(12, msg.st.MsgText);
      return EsitoChiusuraIstanza::Rifiutata;
    }
    rec.SavedOut = 0;
    rec.InstCount = 0;
    rec.Running = 0;
    // The devices are closed only while MidiDevAperto is 1.
    if (midi.st.MidiDevAperto == 1) {
      midi.ChiudiMidiOut();
      midi.ChiudiMidiIn();
    }
  } else {
    // Subtracts what this copy added, never below 0: InstCount 3 with 1 added leaves 2, and 0 with
    // 1 added stays 0.
    rec.InstCount -= std::min(av.IstanzeAggiunte, rec.InstCount);
    rec.Running = 0;
  }
  f.Put(1, CodificaRecIstanza(rec));
  if (!ConRiprova([&] { f.Chiudi(); }, [&](int e) { return ChiediScrittura(msg, e); }))
    return EsitoChiusuraIstanza::Errore;
  // Cleared, so a second ChiudiIstanza subtracts nothing more.
  av.IstanzeAggiunte = 0;
  return EsitoChiusuraIstanza::Fatto;
}

}  // namespace vuded
