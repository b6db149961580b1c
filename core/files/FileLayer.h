#pragma once
// Files as the program uses them: whole files read at once, fixed-length random-access records,
// and writes that never leave a half-written file behind (temporary file, flush, rename).
// Every operating-system error becomes one of the classic run-time error numbers here, in one
// place (CodiceDaErrno), so the message routines can tell disk-not-ready, device and path errors
// apart.
#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vuded {

// Run-time error numbers of file operations.
enum CodiceErrore : int {
  ErrNessuno = 0,
  ErrFileNonTrovato = 53,
  ErrIOPeriferica = 57,    // device I/O error
  ErrDiscoPieno = 61,
  ErrPermessoNegato = 70,
  ErrDiscoNonPronto = 71,  // disk not ready
  ErrAccessoPercorso = 75, // path/file access error
  ErrPercorso = 76,        // path not found
};

// The OS error number (errno) as a run-time error number.
int CodiceDaErrno(int err);

// The class of an error that the disk-error routine tells apart: ErrDiscoNonPronto,
// ErrIOPeriferica, ErrPercorso, or 0 for any other error.
int ClasseErrore(int codice);

class FileError : public std::runtime_error {
 public:
  FileError(int codice, const std::string& path);
  int codice;
  std::string path;
};

// Whole-file helpers. They throw FileError.
bool EsisteFile(const std::string& path);
bool EsisteDir(const std::string& path);
// Length of the file, or -1 when it does not exist.
long long LunghezzaFile(const std::string& path);
// Reads the file, at most massimo bytes of it (a loader asks for one byte more than its format,
// so that a huge file picked by mistake is never read whole into memory).
// Only a regular file is read: a named pipe, device, socket or directory throws
// FileError(ErrAccessoPercorso) at once, without waiting on it.
std::string LeggiFile(const std::string& path, std::size_t massimo = static_cast<std::size_t>(-1));
// One read(2) of up to n bytes of the open file fd into dove, repeated when a signal interrupts
// it; 0 at the end of the file. On an error fd is closed and FileError is thrown for path.
std::size_t LeggiBlocco(int fd, char* dove, std::size_t n, const std::string& path);
// Writes bytes to path as a save of that one file (SalvaInsieme). On failure the old file is left
// whole and FileError is thrown.
void ScriviFileAtomico(const std::string& path, const std::string& bytes);

// One file of a save: bytes written to path, or (elimina) path deleted when it is a regular file.
struct FileDaSalvare {
  std::string path;
  std::string bytes;
  bool elimina = false;
};

// Writes and deletes the files of one save as one change:
// - a symbolic link is followed: the file it names is replaced, in its own folder, and the link
//   stays a link;
// - every target is checked first: a folder that does not exist (ErrPercorso), a directory or
//   anything else that is not a regular file (ErrAccessoPercorso), a file the user may not write
//   or a read-only disk (ErrPermessoNegato) refuse the whole save before anything is written;
// - every new file is written whole to a temporary file beside its target ("<target>.tmp" and 8
//   hexadecimal digits), with the owner and permissions of the file it replaces, and flushed to
//   disk; only then are the temporary files renamed over their targets, one right after the
//   other, and the folders flushed; then the deletions, each folder flushed again;
// - a save of several files leaves a commit note ("<first target>.ok" and the same digits) while
//   it renames: a save interrupted after its first rename is finished by RecuperaSalvataggi, one
//   interrupted before it is discarded, so the files are always those of one save, whatever
//   bytes their folders and names hold.
// Leftovers of an interrupted earlier save of the same files are settled first (RecuperaSalvataggi).
// On failure no target has been replaced, the save's own temporary files are removed, and
// FileError is thrown with the path (as given) of the file that failed.
void SalvaInsieme(const std::vector<FileDaSalvare>& files);

// Settles what an interrupted save of these files left beside them: a save that had begun its
// renames is finished (its commit note is whole), any other temporary file of these files is
// removed. Errors are ignored (the next save reports its own). Loaders call it for the document
// they open, start-up for the fixed files.
void RecuperaSalvataggi(const std::vector<std::string>& paths);

// One file named by a save's commit note: its absolute path, replaced ('R') or deleted ('D').
struct VoceNota {
  char tipo = 'R';
  std::string target;
  bool operator==(const VoceNota&) const = default;
};

// The text of a commit note: "NOTA 2", then a line per file (its kind, the length of its path in
// decimal, the path's bytes as they are), then "FINE". The lengths let a path hold any byte a
// name may hold, newlines included.
std::string TestoNotaSalvataggio(const std::vector<VoceNota>& voci);
// The files of a commit note's text, or nothing when the text is not a whole note (cut short,
// damaged, a path that is not absolute). Notes of the earlier form, a line "R path" or "D path"
// per file and then "FINE", are read too.
std::optional<std::vector<VoceNota>> LeggiNotaSalvataggio(const std::string& testo);

// The file path names once its symbolic links are followed (path itself when it is not a link; a
// link to a missing file gives the missing file's path). Throws FileError for a loop of links.
std::string PathEffettivo(const std::string& path);

// Creates an empty file when it is missing (the classic "open creates"). A path that exists but is
// not a regular file throws FileError(ErrAccessoPercorso) and is left as it is.
void CreaFileVuoto(const std::string& path);
// Deletes path and flushes its folder.
void EliminaFile(const std::string& path);
void CreaDirSeManca(const std::string& path);

// A random-access file with a fixed record length. The whole file is held in memory while open;
// Chiudi() writes it back atomically when a record was put. Records are numbered from 1; bytes
// beyond the end of the file read as zeros, as in a freshly extended file.
class FileRandom {
 public:
  FileRandom() = default;
  ~FileRandom();
  FileRandom(const FileRandom&) = delete;
  FileRandom& operator=(const FileRandom&) = delete;

  // Opens path. With crea (the classic behaviour) a missing file is created empty; without it a
  // missing file throws FileError(ErrFileNonTrovato). Throws FileError.
  // A path that is not a regular file throws FileError(ErrAccessoPercorso) and is left alone.
  void Apri(const std::string& path, std::size_t lunRecord, bool crea = true);
  // The same for a file of a fixed format of numRecord records: at most numRecord records and one
  // byte are read (Lunghezza() above numRecord x lunRecord tells a longer file), and Chiudi()
  // writes back at most numRecord records, whatever the file held past them.
  void Apri(const std::string& path, std::size_t lunRecord, bool crea, long numRecord);
  std::string Get(long record) const;
  // Puts a record; data is cut or padded with zeros to the record length.
  void Put(long record, const std::string& dati);
  long long Lunghezza() const { return static_cast<long long>(dati_.size()); }
  // Writes the file back when changed and closes it. Throws FileError (the file stays open in
  // memory then, so the caller may retry).
  void Chiudi();
  // Closes without writing anything back.
  void Abbandona();
  bool Aperto() const { return aperto_; }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::string dati_;
  std::size_t lunRecord_ = 0;
  std::size_t massimo_ = static_cast<std::size_t>(-1);  // bytes written back at most
  bool aperto_ = false;
  bool modificato_ = false;
};

// Test hook: when set, called before every physical write of ScriviFileAtomico with the target
// path and the number of bytes about to be written. A non-zero result makes the write fail
// half-way with that error number (for example ErrDiscoPieno), as a full disk would.
using GuastoScrittura = std::function<int(const std::string& path, std::size_t bytes)>;
void ImpostaGuastoScrittura(GuastoScrittura guasto);

// Runs passo; when it throws FileError, asks chiedi(errore) (normally Messaggi::ErroreDisco with
// the title of the operation) and repeats the step while the answer is 2 (retry). Returns true
// when the step succeeded.
template <class Passo, class Chiedi>
bool ConRiprova(Passo&& passo, Chiedi&& chiedi) {
  for (;;) {
    try {
      passo();
      return true;
    } catch (const FileError& e) {
      if (chiedi(e.codice) != 2) return false;
    }
  }
}

// How a loader's read of a file that may be missing ended.
enum class EsitoLettura { Letto, Assente, Rinuncia };

// A loader's read: leggi() reads the file and returns its length; it is repeated while
// chiedi(errore) answers 2, as in ConRiprova. A missing file (ErrFileNonTrovato) is Assente and
// is never created; an empty one is deleted (a failed delete is ignored) and is Assente too.
// Rinuncia when chiedi gave up. path is taken after leggi(), which may set it.
template <class Leggi, class Chiedi>
EsitoLettura LeggiSePresente(const std::string& path, Leggi&& leggi, Chiedi&& chiedi) {
  bool assente = false;
  long long lunghezza = 0;
  const bool letto = ConRiprova(
      [&] {
        assente = false;
        try {
          lunghezza = leggi();
        } catch (const FileError& e) {
          if (e.codice != ErrFileNonTrovato) throw;
          assente = true;
        }
      },
      chiedi);
  if (!letto) return EsitoLettura::Rinuncia;
  if (assente) return EsitoLettura::Assente;
  if (lunghezza == 0) {
    try {
      EliminaFile(path);
    } catch (const FileError&) {
    }
    return EsitoLettura::Assente;
  }
  return EsitoLettura::Letto;
}

}  // namespace vuded
