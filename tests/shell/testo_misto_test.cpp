// Captions and message titles join the program's texts (UTF-8), file names (UTF-8 on a modern
// file system, Latin-1 bytes on an old disk) and the instrument's names (Latin-1): each valid
// UTF-8 sequence reads as its character, every other byte as Latin-1.
#include <gtest/gtest.h>

#include <string>

#include "shell/TestoLatin1.h"

namespace {

struct Caso {
  const char* nome;
  std::string byte;
  const char16_t* atteso;
};

TEST(TestoMisto, SequenzeUtf8EByteLatin1) {
  const Caso casi[] = {
      {"ascii", "File Arrangement song.arr (1)", u"File Arrangement song.arr (1)"},
      {"file name in UTF-8", "File Arrangement Caff\xC3\xA8 Per\xC3\xB9.arr (1)", u"File Arrangement Caff\u00E8 Per\u00F9.arr (1)"},
      {"file name in Latin-1", "Caff\xE8.arr", u"Caff\u00E8.arr"},
      {"UTF-8 file beside a Latin-1 name", "Edit Arrangement  Caff\xC3\xA8.arr / Perr\xF9 \xFF",
       u"Edit Arrangement  Caff\u00E8.arr / Perr\u00F9 \u00FF"},
      {"Latin-1 letters side by side", "\xC0\xC8\xC9\xD9\xE0\xE8\xE9\xF9\xFF\xE7",
       u"\u00C0\u00C8\u00C9\u00D9\u00E0\u00E8\u00E9\u00F9\u00FF\u00E7"},
      {"overlong form", "\xC0\xAF", u"\u00C0\u00AF"},
      {"sequence cut at the end", "a\xE8\x80", u"a\u00E8\u0080"},
      {"surrogate", "\xED\xA0\x80", u"\u00ED\u00A0\u0080"},
      {"four bytes", "\xF0\x9F\x8E\xB9 i5", u"\U0001F3B9 i5"},
  };
  for (const Caso& c : casi)
    EXPECT_EQ(vuded::TestoMisto(c.byte), QString::fromUtf16(c.atteso)) << c.nome;
}

}  // namespace
