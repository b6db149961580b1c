#pragma once
// The instrument's built-in name tables: 320 internal programs (banks A to E), 16 drum kits and
// 80 styles, 10 characters per name, blank padded. Rebuilt at every start.
#include <array>
#include <string>

namespace vuded {

constexpr int kLunNome = 10;

struct NomiStrumento {
  // Index 0..4 = banks A..E; 64 names each, name k at characters 10k..10k+9 (0-based).
  std::array<std::string, 5> ProgramNames;
  // 16 names of 10 characters.
  std::string DrumKitNames;
  // Style numbers 0..79, 10 characters each.
  std::array<std::string, 80> StyleNames;
};

// The tables as built in.
NomiStrumento CostruisciNomiStrumento();

}  // namespace vuded
