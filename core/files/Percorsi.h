#pragma once
// Parts of a path ("/" separated) and the length a window can hold.
#include <string>

namespace vuded {

class Messaggi;

// The characters before the last "/" (the separator excluded); "" for a path without one.
std::string EstraiDir(const std::string& path);
// The characters after the last "/", trailing spaces removed; a path without "/" is returned
// whole, trailing spaces removed.
std::string EstraiNomeFile(const std::string& path);
// Text with its trailing spaces removed.
std::string TrimDestro(const std::string& testo);

// True when a path without extension fits the 240 characters a window and its saved record hold.
bool PercorsoAccettabile(const std::string& pathSenzaEst);
// As PercorsoAccettabile; a path that does not fit is refused with message code 2 ("_ errato" /
// "_ error", the path as insert) under titolo. Callers check before opening or saving a file.
bool ControllaPercorso(Messaggi& msg, const std::string& titolo, const std::string& pathSenzaEst);

}  // namespace vuded
