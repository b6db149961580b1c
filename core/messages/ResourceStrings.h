#pragma once
// The program's text table: ids 2..kUltimaRisorsa in Italian, the same texts in English at
// id + 200.
#include <string>

namespace vuded {

constexpr int kBaseItaliano = 0;
constexpr int kBaseInglese = 200;
constexpr int kUltimaRisorsa = 124;

// The text of a resource id (base already added), UTF-8; empty when the id has no text.
std::string TestoRisorsa(int id);

// True when the id has a text in the table.
bool EsisteRisorsa(int id);

// The program's title, used on message boxes and the main window ("Vuded21 - i5 Plinvar v 2.1 ").
inline constexpr const char* kTitoloApp = "Vuded21 - i5 Plinvar v 2.1 ";

}  // namespace vuded
