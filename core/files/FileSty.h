#pragma once
// Style files (".sty"): up to four user styles. Offsets (0-based): "KORG" at 0, file type 4 at 6,
// the four style names (10 characters) at 32, a directory of four 6-byte entries at 72 (16-bit
// size, low byte first, at entry + 4), the style data from 96, one style after another. An
// arrangement window holds its side file in the style part of its image.
//
// The last style file sent to the instrument is remembered in the instance file "VorqBv10" of the
// system folder (24 characters at offset 50, space padded); only those bytes are ever changed here.
#include <functional>
#include <string>

#include "core/files/FileArr.h"
#include "core/files/WinImage.h"

namespace vuded {

class Messaggi;

// CaricaFileSty results.
enum EsitoCaricaSty : int {
  StyLetto = 0,     // BufSty, LenSty, StyCaricato set
  StyNonValido = 1,  // not a style file (reported with message code 32), or a disk error given up
  StyAssente = 2,   // missing or empty (an empty file is deleted); not reported
};

constexpr int kLenHeaderSty = kOffDatiSty;  // 96: header, names and directory
constexpr long kMaxFileSty = static_cast<long>(kLenStyArrNew);  // 67000: the most a window keeps

// The instance file's LastStyle field.
constexpr int kOffLastStyle = 50;
constexpr int kLenLastStyle = 24;

// Sum of the four directory sizes of a style file's bytes (0 for a short header).
long TotaleStili(const std::string& sty);

// Checks a style file: dati is its start (at least its first min(lunghezza, 67000) bytes),
// lunghezza its length. Valid: the 96-byte header is whole, "KORG" at 0, type 4 at 6, the header
// plus the four sizes fit in the file and in 67000 bytes, and the first style name (32-41) equals
// the start of the data (96-105); a file of fewer than 106 bytes holds no style data to compare
// and is valid only with all four sizes 0.
bool FileStyValido(const std::string& dati, long long lunghezza);

// Reads the style file at path (with its extension). On 0: BufSty holds its first bytes (at most
// 67000; bytes past that lie after the style data and are padding), LenSty their count, StyCaricato
// true. msg.st.MsgText becomes "Opening " + the file name. A bad file is reported (code 32) and
// gives 1, as does a disk error given up (reported by ErroreDisco); BufSty is then unchanged.
int CaricaFileSty(const std::string& path, StatoFile& f, Messaggi& msg);

// The side file of an arrangement image: its path (image characters 21-260, right-trimmed)
// followed by ".sty" (an existing "SONG.STY" as it is named; PathConEstensione).
std::string PathFileSty(const WinImage& img);

// The bytes a style file written from img holds: the 96-byte header, then the data in 16-byte
// records, the last one filled up with the image characters that follow (spaces past the image):
// 96 + 16 x ceil(total / 16) bytes. False (out untouched) when the image has no style part or its
// four sizes do not fit in 67000 bytes with the header.
bool ContenutoFileSty(const WinImage& img, std::string& out);

// Writes the side file from img, replacing the old one only once the new one is whole.
// msg.st.MsgText becomes "Opening " + the file name. A full disk asks Retry/Cancel, other errors
// go to ErroreDisco; a style part that does not fit is reported with code 32. False when nothing
// was written.
bool SalvaFileSty(const WinImage& img, Messaggi& msg);

// Deletes the side file of img when it exists (under any case of its extension). Throws FileError (the caller's error handling).
void CancFileSty(const WinImage& img);

// The name under which a window's styles are remembered: the file-name part of image characters
// 21-260, right-trimmed, cut to 24 characters and right-trimmed again (the form LeggiUltimoSty
// returns, so the two compare equal for the same file).
std::string NomeUltimoSty(const WinImage& img);

// The name of the last style file sent, trailing spaces removed, or "" (instance file missing or
// empty, which is then deleted, or a disk error given up). pathIstanza "" is the system folder's
// "VorqBv10". msg.st.MsgText becomes "Opening VorqBv10".
std::string LeggiUltimoSty(Messaggi& msg, const std::string& pathIstanza = {});

// Records the window's file name, cut to 24 characters, as the last style file sent: reads the
// instance file, changes only its LastStyle bytes and writes it back whole. Returns 0, or 1 when
// the instance file was missing or empty (an empty one is deleted) or a disk error was given up.
// On 0 aggEtichetta (the main window's last-style label) receives the cut name followed by ".sty".
int SalvaUltimoSty(const WinImage& img, Messaggi& msg, const std::string& pathIstanza = {},
                   const std::function<void(const std::string&)>& aggEtichetta = {});

}  // namespace vuded
