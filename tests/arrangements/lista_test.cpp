// List lines, arrangement codes and IDs of the arrangement windows.
#include <gtest/gtest.h>

#include <set>

#include "arrangements/ListaArr.h"

namespace vuded {
namespace {

// Each row pairs an entry index with its two-character code and checks both directions, so
// CodiceLista and IndiceDaCodice must undo each other: index 8 gives "21" and "21" gives back 8.
TEST(ListaArr, CodesOfSelectedEntries) {
  const struct { int i; const char* codice; } casi[] = {
      {0, "11"}, {7, "18"}, {8, "21"}, {19, "34"}, {63, "88"}};
  for (const auto& c : casi) {
    EXPECT_EQ(CodiceLista(c.i), c.codice) << c.i;
    EXPECT_EQ(IndiceDaCodice(c.codice), c.i) << c.codice;
  }
}

// Over all kNumArrangement indexes, each code must be two characters long, use neither 0 nor 9, be
// new to the set (insert reports a repeat through second), map back to its index and equal
// NumeroCodice as a number.
TEST(ListaArr, EveryCodeIsDistinctWithoutZeroOrNineAndMapsBack) {
  std::set<std::string> visti;
  for (int i = 0; i < kNumArrangement; ++i) {
    const std::string c = CodiceLista(i);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c.find_first_of("09"), std::string::npos) << c;
    EXPECT_TRUE(visti.insert(c).second) << c;
    EXPECT_EQ(IndiceDaCodice(c), i);
    EXPECT_EQ(NumeroCodice(i), std::stoi(c));
  }
}

// Indexes outside 0..63 give an empty code. Codes of the wrong length, with a 0 or 9, or not made
// of digits give -1.
TEST(ListaArr, RejectsBadIndexesAndCodes) {
  EXPECT_EQ(CodiceLista(-1), "");
  EXPECT_EQ(CodiceLista(64), "");
  for (const char* c : {"", "1", "10", "19", "91", "01", "111", "ab"}) EXPECT_EQ(IndiceDaCodice(c), -1) << c;
}

// A line is the code, a mark column (a blank, or kMarcaStileUtente) and the name padded or cut to
// ten characters. NomeDaRiga drops the code and trailing blanks, so an all-blank name reads as "".
TEST(ListaArr, LineIsCodeMarkAndTenCharacterName) {
  EXPECT_EQ(RigaLista(0, "Pop 1     "), "11  Pop 1     ");
  EXPECT_EQ(RigaLista(9, "Ballad", kMarcaStileUtente), "22 +Ballad    ");
  EXPECT_EQ(RigaLista(63, "ABCDEFGHIJKL"), "88  ABCDEFGHIJ");
  EXPECT_EQ(NomeDaRiga("11  Pop 1     "), "Pop 1");
  EXPECT_EQ(NomeDaRiga("11            "), "");
}

TEST(ListaArr, IdIsFileNumberAndCodeEachWithLeadingBlank) {
  EXPECT_EQ(IDArrangement(1, 0), " 1 11");
  EXPECT_EQ(IDArrangement(2, 63), " 2 88");
  EXPECT_EQ(IDArrangement(123, 19), " 123 34");
  EXPECT_EQ(NumeroIDArrangement(123, 19), 12334);
}

}  // namespace
}  // namespace vuded
