#pragma once
// Program files: 14255 bytes, magic "KORG" (".pcg", every record a program) or "KPCC" (".pcc",
// some records refer to a program of the instrument's banks), a 64-entry name table at offset 88
// and 64 records of 164 bytes at offset 3431. The loader fills StatoFile::BufFilePcg, which the
// window opened next copies into its image.
#include <string>

#include "core/files/FileArr.h"

namespace vuded {

class Messaggi;

// CaricaFilePcg results.
enum EsitoCaricaPcg : int {
  PcgCaricato = 0,     // BufFilePcg, DirFilePcg, NomeFilePcg set
  PcgErroreDisco = 1,  // a disk error was given up (reported by ErroreDisco)
  PcgNonValido = 2,    // not a program file (reported with message code 32)
  PcgAssente = 3,      // missing or empty (an empty file is deleted); not reported
};

// VerificaFilePcg results.
enum EsitoVerificaPcg : int {
  VerificaPcgOk = 0,       // BufFilePcg holds the companion program file
  VerificaPcgAssente = 1,  // no ".pcg" or ".pcc" of 14255 bytes (reported with code 27)
  VerificaPcgErrato = 2,   // the file found has a bad content (reported with code 4)
};

// "pcg" for the magic "KORG", else "pcc"; and the other one.
std::string EstensionePcg(bool magiaKorg);
inline std::string AltraEstensionePcg(const std::string& est) { return est == "pcg" ? "pcc" : "pcg"; }

// True when dati starts with "KORG" or "KPCC" and holds the whole 14255 bytes.
bool MagiaPcgValida(const std::string& dati);

// Loads the program file at path (with its extension) into f.BufFilePcg and returns an
// EsitoCaricaPcg. msg.st.MsgText becomes "Opening " + the file name. DirFilePcg and NomeFilePcg
// (the name without its 4-character extension) are set from the path; NomeFilePcg is "" on 2 and 3.
// A file shorter than 14255 bytes is refused as not valid; a longer one gives its first 14255.
// A missing file is never created. Read errors go to ErroreDisco (Retry repeats the read).
int CaricaFilePcg(const std::string& path, StatoFile& f, Messaggi& msg, const LettoreFile& leggi = {});

// Finds the companion program file of an arrangement file: path is the arrangement file's path
// without extension and on return ends in ".pcg" or ".pcc", in the case the file is named with
// (the file found or, when neither has 14255 bytes, ".pcc"). A ".pcg" is valid with "KORG" and name entry 0 equal to record 0's name;
// a ".pcc" with "KPCC". Returns an EsitoVerificaPcg; BufFilePcg holds the file read last.
int VerificaFilePcg(std::string& path, StatoFile& f, Messaggi& msg, const LettoreFile& leggi = {});

}  // namespace vuded
