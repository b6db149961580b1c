#pragma once
// Tiny document files for the core tests: an arrangement file, a program file, a style file.
#include <cstddef>
#include <string>

#include "core/files/WinImage.h"

namespace vuded {

// An arrangement file of c bytes after "KORG".
inline std::string Arr(char c) {
  std::string s(kLenFileArr, c);
  s.replace(0, 4, "KORG");
  return s;
}

// A program file of c bytes after its magic.
inline std::string Pcg(const std::string& magia, char c = 'p') {
  std::string s(kLenFilePcg, c);
  s.replace(0, 4, magia);
  return s;
}

// A style file with one style of n bytes.
inline std::string Sty(long n) {
  std::string s(96, ' ');
  s.replace(0, 7, std::string("KORG\0\0\4", 7));
  s[72 + 4] = static_cast<char>(n & 255);
  s[72 + 5] = static_cast<char>(n >> 8);
  for (int k = 1; k < 4; ++k) s.replace(72 + 6 * k + 4, 2, std::string(2, '\0'));
  return s + std::string(static_cast<std::size_t>(n), 'S');
}

}  // namespace vuded
