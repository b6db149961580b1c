#pragma once
// What the program windows show and send, without their widgets: the list lines of the internal
// program banks A to E, of the drum kits and percussion, and of program files; which lines hold a
// program; what a click on a program-file line sends. No Qt here.
#include <string>
#include <string_view>
#include <vector>

#include "core/files/WinImage.h"
#include "shell/RigheLista.h"

namespace vuded {

constexpr int kNumProgramBanca = kNumRigheLista;  // programs of a bank or a program file
constexpr int kNumKitDrum = 16;                   // drum kits

// The mark of a program-file line whose record refers to one of the instrument's programs.
inline constexpr std::string_view kMarcaRiferimento = " +";

// The lines of a window's image: 64 for a program bank (kinds 5-9), 16 for the drum and
// percussion windows (10, 11), 64 for a program file (12: code, " +" on a reference record, the
// name from the file's name table; 13: the code and two blanks only). Empty for other kinds.
std::vector<std::string> RighePcg(const WinImage& img);

// How many programs Load sends: programs 0 to the last line that names one; 0 when none does.
int ProgrammiDaCaricare(const std::vector<std::string>& righe);

// What a click on line indice of a program-file window sends (outside pick mode).
enum class InvioClickPcg {
  Niente,     // an empty slot, or an index outside the list
  Audizione,  // bank select and program change (a reference record, or Change Program on)
  DumpUno,    // a dump of this one program, then the program selection
};
InvioClickPcg SceltaClickPcg(const WinImage& img, int indice, std::string_view riga, bool optChangeProgram);

}  // namespace vuded
