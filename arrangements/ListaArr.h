#pragma once
// What the arrangement windows' list lines hold beyond the shared line format (shell/RigheLista):
// the user-style mark, the arrangement ID as the windows show it, the style a record names.
// Shared by the bank, user-file and new-file windows, the clipboard and find by ID. No Qt here.
#include <string>
#include <string_view>

#include "core/files/Percorsi.h"
#include "shell/RigheLista.h"

namespace vuded {

constexpr int kNumArrangement = kNumRigheLista;  // entries of an arrangement file

// The mark of an arrangement of a user file that uses a user style.
inline constexpr std::string_view kMarcaStileUtente = " +";

// The ID of an arrangement as a number: file number x 100 + code (bank A = 1, bank B = 2, a user
// file its database ID).
int NumeroIDArrangement(int numeroFile, int i);

// The ID as the windows show it: Str(file number) & Str(code), each with its leading blank
// (bank A, first arrangement: " 1 11").
std::string IDArrangement(int numeroFile, int i);

// Style bytes of a 131-byte arrangement record (offsets from the record start).
constexpr int kOffStileRec = 10;       // style number: 0..79 one of the instrument's styles
constexpr int kOffFonteStileRec = 11;  // style source: 0 when the number names the style
constexpr int kNumStiliInterni = 80;

// The instrument style a record names: its style number when that is 0..79 and its source is 0,
// else -1 (no name is shown). A short record names none.
int StileInterno(std::string_view rec);

}  // namespace vuded
