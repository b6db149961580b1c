#pragma once
// Parts of a path ("/" separated), the length a window can hold, and the small text helpers the
// file procedures share.
#include <string>
#include <string_view>
#include <vector>

namespace vuded {

class Messaggi;

// The characters before the last "/" (the separator excluded); "" for a path without one.
std::string EstraiDir(const std::string& path);
// The characters after the last "/", trailing spaces removed; a path without "/" is returned
// whole, trailing spaces removed.
std::string EstraiNomeFile(const std::string& path);
// Text with its trailing spaces removed.
std::string TrimDestro(const std::string& testo);
// Text with the letters a-z made upper case (other bytes, Latin-1 letters among them, unchanged).
std::string Maiuscolo(std::string testo);
// Decimal text of n with one leading blank when n is not negative, a minus sign otherwise.
std::string StrNumero(long n);
// True when path ends in estensione (".arr", ".pcg", ...) in any case of its letters ("SONG.ARR").
bool HaEstensione(std::string_view path, std::string_view estensione);

// The file a document's path without extension names with estensione (".arr", ".sty", ".pcg",
// ".pcc"): the file of that folder named exactly so; else one whose name differs only in the
// extension's case (files copied from the instrument's floppies are upper case, "SONG.ARR");
// else pathSenzaEstensione + estensione, the name a new file gets.
std::string PathConEstensione(const std::string& pathSenzaEstensione, const std::string& estensione);
// Every existing file named pathSenzaEstensione + estensione with the extension in any case, the
// exact name first, the others in name order.
std::vector<std::string> FileConEstensione(const std::string& pathSenzaEstensione, const std::string& estensione);

// True when something is at path but it is not a regular file (a folder, a device, a pipe): such
// a path is never opened for reading, as a read of a pipe would wait for a writer.
bool NonFileRegolare(const std::string& path);

// A path shortened as the File menu shows a recent file: up to 35 characters it stays whole; a
// longer one becomes its first 3 characters, ".../" and the longest tail after a "/" that has at
// most 28 characters (none: the first 28 after the last "/" and "..."); one without "/" after its
// third character becomes its first 35 characters and "...".
std::string PercorsoAbbreviato(const std::string& path);

// True when a path without extension fits the 240 characters a window and its saved record hold.
bool PercorsoAccettabile(const std::string& pathSenzaEst);
// As PercorsoAccettabile; a path that does not fit is refused with message code 37 ("Percorso
// troppo lungo: _" / "Path too long: _") under titolo, the path (pathMostrato when given, as the
// user named it with its extension) shortened by PercorsoAbbreviato as insert, so the box stays
// narrow. Callers check before opening or saving a file.
bool ControllaPercorso(Messaggi& msg, const std::string& titolo, const std::string& pathSenzaEst,
                       const std::string& pathMostrato = "");

}  // namespace vuded
