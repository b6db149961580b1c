#pragma once
// File and record texts are bytes, one character each: shown in the controls as Latin-1 and read
// back from them the same way.
//
// Captions, message titles and status texts join the program's own texts (UTF-8), file names (the
// file system's bytes, UTF-8 on a modern system) and names of the instrument's data (Latin-1):
// TestoMisto shows each valid UTF-8 sequence as its character and every other byte as Latin-1,
// so all three read right side by side.
#include <QString>
#include <string>

namespace vuded {

inline QString Latin1(const std::string& s) {
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

inline std::string DaLatin1(const QString& s) {
  const QByteArray b = s.toLatin1();
  return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

// Length of the valid UTF-8 multi-byte sequence starting at s[i] (2 to 4), or 0.
inline std::size_t SequenzaUtf8(const std::string& s, std::size_t i) {
  const auto b = [&s](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  std::size_t n = 0;
  char32_t minimo = 0, v = 0;
  if (c >= 0xC2 && c <= 0xDF) { n = 2; minimo = 0x80; v = c & 0x1F; }
  else if (c >= 0xE0 && c <= 0xEF) { n = 3; minimo = 0x800; v = c & 0x0F; }
  else if (c >= 0xF0 && c <= 0xF4) { n = 4; minimo = 0x10000; v = c & 0x07; }
  else return 0;
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    v = (v << 6) | (b(i + k) & 0x3F);
  }
  if (v < minimo || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
  return n;
}

inline QString TestoMisto(const std::string& s) {
  QString out;
  out.reserve(static_cast<qsizetype>(s.size()));
  std::size_t i = 0;
  while (i < s.size()) {
    const std::size_t n = SequenzaUtf8(s, i);
    if (n > 0) {
      out += QString::fromUtf8(s.data() + i, static_cast<qsizetype>(n));
      i += n;
    } else {
      out += QChar(static_cast<unsigned char>(s[i]));
      ++i;
    }
  }
  return out;
}

}  // namespace vuded
