#pragma once
// Bytes written out in a test: a list of byte values, or hex digits.
#include <cstddef>
#include <initializer_list>
#include <string>

namespace vuded {

inline std::string Byte(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

inline std::string DaHex(const std::string& hex) {
  std::string s;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    s.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return s;
}

// A dump as the instrument receives it: F0 42 30 3C, the function, the data in groups of seven
// bytes each after a byte holding their top bits (all 0: for data of 7-bit bytes only), F7.
inline std::string DumpDati7(char funzione, const std::string& dati) {
  std::string out = std::string("\xF0\x42\x30\x3C", 4) + funzione;
  for (std::size_t i = 0; i < dati.size(); i += 7) {
    out.push_back('\0');
    out += dati.substr(i, 7);
  }
  return out + "\xF7";
}

// The bytes as hexadecimal text, upper case, separated by spaces ("F0 42 30").
inline std::string Esadecimale(const std::string& s) {
  static const char* const cifre = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if (!out.empty()) out += ' ';
    out += cifre[c >> 4];
    out += cifre[c & 15];
  }
  return out;
}

}  // namespace vuded
