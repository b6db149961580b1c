#pragma once
// Arrangement files: 9056 bytes, "KORG" header, a 64-entry name table at offset 32 and 64
// records of 131 bytes at offset 672. The loader fills StatoFile::BufFileArr, which the window
// opened next copies into its image.
#include <functional>
#include <initializer_list>
#include <string>

#include "core/files/FileLayer.h"
#include "core/files/WinImage.h"

namespace vuded {

class Messaggi;

// The file buffers and paths shared by the loaders and the windows that open next.
struct StatoFile {
  std::string BufFileArr = std::string(kLenFileArr, '\0');  // last arrangement file read
  std::string BufFilePcg = std::string(kLenFilePcg, '\0');  // last program file read
  std::string BufSty;                                        // style file (at most 67000 bytes)
  long LenSty = 0;
  bool StyCaricato = false;
  std::string BufDBArr;      // the database record (27221 bytes)
  int IDArr = 0;             // the database ID found or given by the last lookup or addition
  bool DBArrInUso = false;   // a long database run (clean-up, Add All) is under way
  std::string PathLavoro;    // full path being loaded or saved
  std::string DirCorrente;   // directory of the arrangement file being opened
  std::string NomeFileArr;   // its name without extension
  std::string DirFilePcg;    // the same for a program file
  std::string NomeFilePcg;
};

// CaricaFileArr results.
enum EsitoCaricaArr : int {
  ArrCaricato = 0,   // BufFileArr holds the file
  ArrErroreDisco = 1,  // a disk error was given up (reported by ErroreDisco)
  ArrNonValido = 2,  // not an arrangement file, or not a regular file (reported with code 4)
  ArrAssente = 3,    // missing or empty (an empty file is deleted); not reported
};

// Offsets (0-based) in an arrangement file.
constexpr int kOffNomeRec0 = kOffRecArr;  // record 0 begins with its name

// True when dati holds a whole arrangement file: at least 9056 bytes, "KORG" at 0, and name
// table entry 0 (bytes 32-41) equal to record 0's name (bytes 672-681).
bool FileArrValido(const std::string& dati);

// Reads a whole file; FileError on failure. Tests pass their own to script failing reads.
using LettoreFile = std::function<std::string(const std::string& path)>;

// The file at path read by leggi (LeggiFile of at most massimo bytes when leggi is empty) into
// dati, as LeggiSePresente reads it; a read error goes to ErroreDisco under titolo (Retry repeats
// the read).
EsitoLettura LeggiFileDaCaricare(const std::string& path, const std::string& titolo, Messaggi& msg,
                                 const LettoreFile& leggi, std::string& dati, std::size_t massimo);

// Settles what an interrupted save left of the document at path (RecuperaSalvataggi): the file
// itself and, when its name ends in one of estensioni (any case), the document's files under each
// of them. A loader calls it before reading, so a save cut short between its renames is finished.
void RecuperaDocumento(const std::string& path, std::initializer_list<const char*> estensioni);

// Loads the arrangement file at path into f.BufFileArr and returns an EsitoCaricaArr.
// msg.st.MsgText becomes "Opening " + the file name. Every result replaces BufFileArr: the file's
// first 9056 bytes (zero padded) on 0 and 2, zeros on 1 and 3. A missing file is never created.
// A bad file is reported with the reading error naming it ("Error reading song.arr"), and so is a
// path that is not a regular file (a folder, a device, a pipe): never read, result 2, zeros.
// An interrupted save of the file and its style file is settled first (RecuperaDocumento).
// A read error goes to ErroreDisco (Retry repeats the read).
int CaricaFileArr(const std::string& path, StatoFile& f, Messaggi& msg, const LettoreFile& leggi = {});

}  // namespace vuded
