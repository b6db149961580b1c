#pragma once
// Tiny document files for the core tests: an arrangement file, a program file, a style file, an
// arrangement database record; and a watch on a step that must not wait on a named pipe.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "core/files/WinImage.h"

namespace vuded {

// An arrangement file of c bytes after "KORG".
inline std::string Arr(char c) {
  std::string s(kLenFileArr, c);
  s.replace(0, 4, "KORG");
  return s;
}

// An arrangement file as the instrument keeps it: "KORG", the 28 header bytes given, the 64 names
// and the 64 records of 131 bytes; record(i) gives record i, whose first 10 bytes are its name.
template <class R>
std::string FileArrDaRecord(const std::string& intestazione, R record) {
  std::string nomi, recs;
  for (int i = 0; i < 64; ++i) {
    std::string r = record(i);
    r.resize(131, '\0');
    nomi += r.substr(0, 10);
    recs += r;
  }
  return "KORG" + intestazione + nomi + recs;
}

// The header bytes 4 to 31, each holding its own offset.
inline std::string IntestazioneArrProgressiva() {
  std::string h;
  for (int k = 4; k < 32; ++k) h.push_back(static_cast<char>(k));
  return h;
}

// name padded with spaces (or cut) to the 10 bytes of a name.
inline std::string Nome10(std::string nome) {
  nome.resize(10, ' ');
  return nome;
}

// The two-digit code of entry i of a bank or file: 11..18, 21..28, ... 81..88.
inline std::string CodiceVoce(int i) { return std::to_string((i / 8 + 1) * 10 + i % 8 + 1); }

// An arrangement file of the names "Arr <i>" (the first one given) on internal style 1: header
// bytes 02h, each record its name and 121 bytes 01h.
inline std::string FileArrNomi(const std::string& primo = "Arr 0") {
  return FileArrDaRecord(std::string(28, '\x02'), [&](int i) {
    return Nome10(i == 0 ? primo : "Arr " + std::to_string(i)) + std::string(121, '\x01');
  });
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

// An arrangement database record written out from its format: "i5DBArr" and zeros to offset 25,
// the empty slot 2, then slots 3..999 from entries (24 name bytes space padded, the ID low byte
// first) and empty ones (a zero byte, 23 spaces, two zero bytes), the map with the entries' IDs
// given, the folder padded with spaces to 250 bytes.
inline std::string RecordDBArrProva(const std::vector<std::pair<std::string, int>>& entries, const std::string& dir) {
  const std::string vuota = std::string(1, '\0') + std::string(23, ' ') + std::string(2, '\0');
  std::string r = "i5DBArr" + std::string(19, '\0') + vuota;
  for (std::size_t k = 0; k < 997; ++k) {
    if (k < entries.size()) {
      std::string e = entries[k].first;
      e.resize(24, ' ');
      e += static_cast<char>(entries[k].second % 256);
      e += static_cast<char>(entries[k].second / 256);
      r += e;
    } else {
      r += vuota;
    }
  }
  std::string mappa(997, '\0');
  for (const auto& en : entries) mappa[static_cast<std::size_t>(en.second - 3)] = '\1';
  std::string d = dir;
  d.resize(250, ' ');
  return r + mappa + d;
}

// Runs passo on another thread; true when it ended within a second. A reader or a writer left
// waiting on the named pipe is released before returning.
template <class F>
bool EntroUnSecondo(F passo, const std::string& pipe) {
  auto fatto = std::async(std::launch::async, passo);
  if (fatto.wait_for(std::chrono::seconds(1)) == std::future_status::ready) return true;
  const int fd = open(pipe.c_str(), O_RDWR | O_NONBLOCK);
  if (fd >= 0) close(fd);
  fatto.wait();
  return false;
}

}  // namespace vuded
