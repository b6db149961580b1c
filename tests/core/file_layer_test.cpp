#include "core/files/FileLayer.h"
#include "support/CartellaProva.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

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

using namespace std::string_literals;

// The commit note of a save names its files with their lengths, so that any byte a name may hold
// (newline, carriage return, bytes that are not UTF-8, even a line that looks like the note's own)
// comes back as it was.
TEST(NotaSalvataggio, NamesAnyPathWithItsLength) {
  const std::vector<VoceNota> voci{{'R', "/tmp/a\nb/so\nng.arr"}, {'D', "/x/\r\xE9\n"}};
  EXPECT_EQ(TestoNotaSalvataggio(voci), "NOTA 2\nR 18 /tmp/a\nb/so\nng.arr\nD 6 /x/\r\xE9\n\nFINE\n");
  EXPECT_EQ(LeggiNotaSalvataggio("NOTA 2\nR 18 /tmp/a\nb/so\nng.arr\nD 6 /x/\r\xE9\n\nFINE\n"), voci);

  const std::vector<VoceNota> ostili{{'R', "/d/x\nFINE\n"},
                                     {'R', "/d/y\nR 2 /z"},
                                     {'D', "/NOTA 2\n"},
                                     {'R', "/caf\xE9/\xFF\xFE\x01\r\n"},
                                     {'R', "/lungo/" + std::string(4000, '\xE9') + "\n"}};
  EXPECT_EQ(LeggiNotaSalvataggio(TestoNotaSalvataggio(ostili)), ostili);
}

// A note cut short or damaged is not a note: the save it belonged to never reached its renames.
TEST(NotaSalvataggio, ACutOrDamagedNoteIsNotRead) {
  const std::string intera = "NOTA 2\nR 10 /d/x\nFINE\n\nR 6 /d/y.b\nFINE\n";
  ASSERT_TRUE(LeggiNotaSalvataggio(intera));
  for (std::size_t n = 0; n < intera.size(); ++n)
    EXPECT_EQ(LeggiNotaSalvataggio(intera.substr(0, n)), std::nullopt) << "cut at " << n;
  for (const std::string& rotta : {
           intera + "x",                                // bytes after the end
           "NOTA 2\nR 5 /a\nb\nFINE\n"s,                // length too long for its line
           "NOTA 2\nR 2 /a\nb\nFINE\n"s,                // length too short for its line
           "NOTA 2\nR 04 /abc\nFINE\n"s,                // a leading zero
           "NOTA 2\nR 99999999 /a\nFINE\n"s,            // too many digits
           "NOTA 2\nR  2 /a\nFINE\n"s,                  // no digits
           "NOTA 2\nR 2/a\nFINE\n"s,                    // no blank after the length
           "NOTA 2\nX 2 /a\nFINE\n"s,                   // neither replaced nor deleted
           "NOTA 2\nR 1 a\nFINE\n"s,                    // not an absolute path
           "NOTA 2\nR 3 /\0a\nFINE\n"s,                 // a NUL in the path
           "NOTA 3\nR 2 /a\nFINE\n"s,                   // another form
       })
    EXPECT_EQ(LeggiNotaSalvataggio(rotta), std::nullopt) << rotta;
}

// Notes of the earlier form (a line per file) are still read, as strictly.
TEST(NotaSalvataggio, TheEarlierFormIsStillRead) {
  EXPECT_EQ(LeggiNotaSalvataggio("R /a/song.arr\nR /a/song.sty\nD /a/song.pcc\nFINE\n"),
            (std::vector<VoceNota>{{'R', "/a/song.arr"}, {'R', "/a/song.sty"}, {'D', "/a/song.pcc"}}));
  EXPECT_EQ(LeggiNotaSalvataggio("R /a/caf\xE9\r.arr\nFINE\n"), (std::vector<VoceNota>{{'R', "/a/caf\xE9\r.arr"}}));
  for (const std::string& rotta : {"R /a/song.arr\n"s, "R /a/song.arr\nFINE"s, "R /a/song.arr\nxyz\nFINE\n"s,
                                   "R a/song.arr\nFINE\n"s, "R /a/song.arr\nFINE\nR /b\n"s})
    EXPECT_EQ(LeggiNotaSalvataggio(rotta), std::nullopt) << rotta;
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
