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

}  // namespace vuded
