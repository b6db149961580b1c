#include "core/files/FileLayer.h"
#include "support/CartellaProva.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace vuded {
namespace {

class FileLayerTest : public ::testing::Test {
 protected:
  void TearDown() override { ImpostaGuastoScrittura(nullptr); }
  CartellaProva cartella_{"fl"};
  const std::string dir_{cartella_.dir};
};

TEST_F(FileLayerTest, RandomRecordsReadZerosPastEndAndKeepOtherRecords) {
  const std::string p = dir_ + "/r.bin";
  FileRandom f;
  f.Apri(p, 4);  // classic open creates the file
  EXPECT_TRUE(EsisteFile(p));
  EXPECT_EQ(f.Get(1), std::string(4, '\0'));
  f.Put(2, "abcdef");  // cut to the record length
  f.Chiudi();
  EXPECT_EQ(LeggiFile(p), std::string(4, '\0') + "abcd");
  f.Apri(p, 4);
  f.Put(1, "xy");  // padded with zeros
  f.Chiudi();
  EXPECT_EQ(LeggiFile(p), std::string("xy\0\0abcd", 8));
}

TEST_F(FileLayerTest, MissingFileWithoutCreateAndMissingFolderGiveTheirErrors) {
  FileRandom f;
  try {
    f.Apri(dir_ + "/none", 4, false);
    FAIL();
  } catch (const FileError& e) {
    EXPECT_EQ(e.codice, ErrFileNonTrovato);
  }
  EXPECT_FALSE(EsisteFile(dir_ + "/none"));
  try {
    f.Apri(dir_ + "/no/such/dir/file", 4);
    FAIL();
  } catch (const FileError& e) {
    EXPECT_EQ(e.codice, ErrPercorso);
    EXPECT_EQ(ClasseErrore(e.codice), ErrPercorso);
  }
}

TEST_F(FileLayerTest, FailedWriteLeavesOldFileWholeAndNoTemporary) {
  const std::string p = dir_ + "/keep.arr";
  ScriviFileAtomico(p, "old contents");
  ImpostaGuastoScrittura([](const std::string&, std::size_t) { return int(ErrDiscoPieno); });
  try {
    ScriviFileAtomico(p, std::string(10000, 'n'));
    FAIL();
  } catch (const FileError& e) {
    EXPECT_EQ(e.codice, ErrDiscoPieno);
  }
  EXPECT_EQ(LeggiFile(p), "old contents");
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(dir_)) (void)e, ++files;
  EXPECT_EQ(files, 1);
}

TEST_F(FileLayerTest, ReadStopsAtTheLimitAsked) {
  const std::string p = dir_ + "/big.arr";
  ScriviFileAtomico(p, std::string(200000, 'x'));
  EXPECT_EQ(LeggiFile(p, 9057).size(), 9057u);
  EXPECT_EQ(LeggiFile(p).size(), 200000u);
  EXPECT_EQ(LeggiFile(p, 0), "");
}

TEST(FileErrors, OsErrorsMapToTheClassesTheDiskRoutineTellsApart) {
  EXPECT_EQ(ClasseErrore(CodiceDaErrno(EIO)), ErrIOPeriferica);
  EXPECT_EQ(ClasseErrore(CodiceDaErrno(ENOTDIR)), ErrPercorso);
  EXPECT_EQ(ClasseErrore(CodiceDaErrno(ENOMEDIUM)), ErrDiscoNonPronto);
  EXPECT_EQ(ClasseErrore(CodiceDaErrno(ENOSPC)), 0);
  EXPECT_EQ(CodiceDaErrno(ENOSPC), ErrDiscoPieno);
}

TEST(FileErrors, ConRiprovaRepeatsWhileAskedAndStopsOnGiveUp) {
  int tentativi = 0;
  int domande = 0;
  bool ok = ConRiprova(
      [&] {
        if (++tentativi < 3) throw FileError(ErrDiscoNonPronto, "x");
      },
      [&](int) { return ++domande < 5 ? 2 : 1; });
  EXPECT_TRUE(ok);
  EXPECT_EQ(tentativi, 3);
  ok = ConRiprova([&] { throw FileError(ErrIOPeriferica, "x"); }, [](int) { return 1; });
  EXPECT_FALSE(ok);
}

}  // namespace
}  // namespace vuded
