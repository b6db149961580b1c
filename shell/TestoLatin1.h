#pragma once
// File and record texts are bytes, one character each: shown in the controls as Latin-1 and read
// back from them the same way.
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

}  // namespace vuded
