#pragma once
// A program file built in the test, and the program dumps of it written out byte by byte: the
// program-window tests share them.
#include <initializer_list>
#include <string>

#include "core/files/WinImage.h"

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

// Program p of the fixture: the name "Prog<p>" then the bytes 10 to 163 (those of 128 and more
// carry a high bit to pack).
inline std::string RecProva(int p) {
  std::string r = "Prog" + std::to_string(p);
  r.resize(10, ' ');
  for (int j = 10; j < 164; ++j) r.push_back(static_cast<char>(j));
  return r;
}

// A ".pcg" file (magic "KORG") whose programs 0..n-1 are named as above, the rest empty (a blank
// name, a record of zeros).
inline std::string FilePcgProva(int n) {
  std::string f(kLenFilePcg, '\0');
  f.replace(0, 4, "KORG");
  for (int p = 0; p < 64; ++p) {
    const std::string rec = p < n ? RecProva(p) : std::string(164, '\0');
    f.replace(static_cast<std::size_t>(88 + 10 * p), 10, p < n ? rec.substr(0, 10) : std::string(10, ' '));
    f.replace(static_cast<std::size_t>(3431 + 164 * p), 164, rec);
  }
  return f;
}

// The program dump of program 1 of the fixture, global channel 0: F0 42 30 3C 4C, the 164 bytes
// packed 8 to 7 bits (194 bytes in all), F7.
inline std::string DumpProg1() {
  return DaHex(
      "F042303C4C0050726F67312020002020200A0B0C0D000E0F10111213140015161718191A1B001C1D1E1F2021220023242526272829002A2B2C2D2E2F30003132"
      "33343536370038393A3B3C3D3E003F40414243444500464748494A4B4C004D4E4F50515253005455565758595A005B5C5D5E5F6061006263646566676800696A"
      "6B6C6D6E6F0070717273747576007778797A7B7C7D7C7E7F00010203047F05060708090A0B7F0C0D0E0F1011127F131415161718197F1A1B1C1D1E1F20072122"
      "23F7");
}

// The program dump of programs 0 to 2 of the fixture (492 bytes, 569 in all).
inline std::string DumpProg0a2() {
  return DaHex(
      "F042303C4C0050726F67302020002020200A0B0C0D000E0F10111213140015161718191A1B001C1D1E1F2021220023242526272829002A2B2C2D2E2F30003132"
      "33343536370038393A3B3C3D3E003F40414243444500464748494A4B4C004D4E4F50515253005455565758595A005B5C5D5E5F6061006263646566676800696A"
      "6B6C6D6E6F0070717273747576007778797A7B7C7D7C7E7F00010203047F05060708090A0B7F0C0D0E0F1011127F131415161718197F1A1B1C1D1E1F20072122"
      "2350726F67003120202020200A000B0C0D0E0F1011001213141516171800191A1B1C1D1E1F0020212223242526002728292A2B2C2D002E2F3031323334003536"
      "3738393A3B003C3D3E3F4041420043444546474849004A4B4C4D4E4F5000515253545556570058595A5B5C5D5E005F60616263646500666768696A6B6C006D6E"
      "6F70717273007475767778797A607B7C7D7E7F00017F020304050607087F090A0B0C0D0E0F7F101112131415167F1718191A1B1C1D3F1E1F202122235000726F"
      "67322020200020200A0B0C0D0E000F10111213141500161718191A1B1C001D1E1F20212223002425262728292A002B2C2D2E2F3031003233343536373800393A"
      "3B3C3D3E3F0040414243444546004748494A4B4C4D004E4F50515253540055565758595A5B005C5D5E5F6061620063646566676869006A6B6C6D6E6F70007172"
      "73747576770078797A7B7C7D7E7E7F0001020304057F060708090A0B0C7F0D0E0F101112137F1415161718191A7F1B1C1D1E1F2021032223F7");
}

}  // namespace vuded
