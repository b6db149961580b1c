#pragma once
// Program files: 14255 bytes, magic "KORG" (".pcg", every record a program) or "KPCC" (".pcc",
// some records refer to a program of the instrument's banks), a 64-entry name table at offset 88
// and 64 records of 164 bytes at offset 3431. The loader fills StatoFile::BufFilePcg, which the
// window opened next copies into its image.
#include <string>
#include <string_view>

#include "core/files/FileArr.h"

namespace vuded {

class Messaggi;

// CaricaFilePcg results.
enum EsitoCaricaPcg : int {
  PcgCaricato = 0,     // BufFilePcg, DirFilePcg, NomeFilePcg set
  PcgErroreDisco = 1,  // a disk error was given up (reported by ErroreDisco)
  PcgNonValido = 2,    // not a program file (reported with message code 32, or 4 when not a regular file)
  PcgAssente = 3,      // missing or empty (an empty file is deleted); not reported
};

// VerificaFilePcg results.
enum EsitoVerificaPcg : int {
  VerificaPcgOk = 0,       // BufFilePcg holds the companion program file
  VerificaPcgAssente = 1,  // no ".pcg" or ".pcc" of 14255 bytes (reported with code 27)
  VerificaPcgErrato = 2,   // the file found has a bad content, or is not a regular file (code 4)
};

// "pcg" for the magic "KORG", else "pcc"; and the other one.
std::string EstensionePcg(bool magiaKorg);
inline std::string AltraEstensionePcg(const std::string& est) { return est == "pcg" ? "pcc" : "pcg"; }

// True when dati starts with "KORG" or "KPCC" and holds the whole 14255 bytes.
bool MagiaPcgValida(const std::string& dati);

// A record that only refers to a program of the instrument's banks: its byte 0 is 1 (byte 1 the
// bank-select LSB, byte 2 the program number).
bool RecordRiferimento(std::string_view rec);

// The magic a program file must carry: "KPCC" when one of its 64 records is a reference record,
// else "KORG". filePcg is the whole file (a shorter one is scanned as far as it goes).
std::string MagiaPerRecord(std::string_view filePcg);
// Rewrites the magic of the program part of img (program-file and arrangement images) by that
// rule, after a record was pasted or cut. Nothing for an image without a program part.
void AggMagiaPcg(WinImage& img);

// Loads the program file at path (with its extension) into f.BufFilePcg and returns an
// EsitoCaricaPcg. msg.st.MsgText becomes "Opening " + the file name. DirFilePcg and NomeFilePcg
// (the name without its 4-character extension) are set from the path; NomeFilePcg is "" on 2 and 3.
// A file shorter than 14255 bytes is refused as not valid (code 32), a path that is not a regular
// file (a folder, a device, a pipe) with the reading error naming it (code 4), and either is left
// as it is; a longer one gives its first 14255.
// A missing file is never created; an empty one is deleted. Read errors go to ErroreDisco (Retry
// repeats the read). An interrupted save of the file and its other-format twin is settled first
// (RecuperaDocumento).
int CaricaFilePcg(const std::string& path, StatoFile& f, Messaggi& msg, const LettoreFile& leggi = {});

// Finds the companion program file of an arrangement file: path is the arrangement file's path
// without extension and on return ends in ".pcg" or ".pcc", in the case the file is named with
// (the file found or, when neither has 14255 bytes, ".pcc"). A ".pcg" is valid with "KORG" and
// name entry 0 equal to record 0's name, or with program 0 empty as Cut leaves it (ten spaces of
// name, a record of zeros); a ".pcc" with "KPCC". A path that is not a regular file is never read:
// the other name is tried, and when neither is a program file it is reported with the reading
// error naming it (code 4, result 2, path ending in its extension). Returns an EsitoVerificaPcg;
// BufFilePcg holds the file
// read last.
int VerificaFilePcg(std::string& path, StatoFile& f, Messaggi& msg, const LettoreFile& leggi = {});

}  // namespace vuded
