// The style file sent last in a run: a same-named file of another folder, or the same file saved
// again, is sent again; the same file unchanged is not.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/files/UltimoSty.h"
#include "core/files/WinImage.h"
#include "support/FileProva.h"

namespace vuded {
namespace {

class UltimoStyInviatoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char modello[] = "/tmp/vuded21-ultimosty-XXXXXX";
    ASSERT_NE(::mkdtemp(modello), nullptr);
    dir_ = modello;
    std::filesystem::create_directories(dir_ + "/user");
    std::filesystem::create_directories(dir_ + "/other");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  void Scrivi(const std::string& path, const std::string& dati) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << dati;
  }
  // Sets the file's modification time to t seconds.
  void Tempo(const std::string& path, long t) {
    struct utimbuf u {t, t};
    ASSERT_EQ(::utime(path.c_str(), &u), 0);
  }
  // The window image of the arrangement file dir/nome.arr.
  WinImage Finestra(const std::string& dir, const std::string& nome) {
    return WinImage::ArrU(dir_ + "/" + dir + "/" + nome, Arr(' '), Pcg("KORG"), false, 1, 1);
  }
  std::string dir_;
};

TEST_F(UltimoStyInviatoTest, TheSameFileUnchangedIsNotSentAgain) {
  Scrivi(dir_ + "/user/SONGS.sty", Sty(40));
  const WinImage user = Finestra("user", "SONGS");
  const UltimoStyInviato ultimo = RegistraStyInviato(user);
  EXPECT_EQ(ultimo.path, dir_ + "/user/SONGS.sty");
  EXPECT_EQ(ultimo.lunghezza, 96 + 40);
  EXPECT_FALSE(StyDaInviare(ultimo, "SONGS", user));
  // The same path written another way is the same file.
  const WinImage giro = WinImage::ArrU(dir_ + "/other/../user/SONGS", Arr(' '), Pcg("KORG"), false, 2, 1);
  EXPECT_FALSE(StyDaInviare(ultimo, "SONGS", giro));
}

TEST_F(UltimoStyInviatoTest, ASameNamedFileOfAnotherFolderIsSent) {
  Scrivi(dir_ + "/user/SONGS.sty", Sty(40));
  Scrivi(dir_ + "/other/SONGS.sty", Sty(40));
  Tempo(dir_ + "/user/SONGS.sty", 1000000);
  Tempo(dir_ + "/other/SONGS.sty", 1000000);
  const UltimoStyInviato ultimo = RegistraStyInviato(Finestra("user", "SONGS"));
  EXPECT_TRUE(StyDaInviare(ultimo, "SONGS", Finestra("other", "SONGS")));
}

TEST_F(UltimoStyInviatoTest, TheSameFileSavedSinceIsSentAgain) {
  const std::string p = dir_ + "/user/SONGS.sty";
  const WinImage user = Finestra("user", "SONGS");
  Scrivi(p, Sty(40));
  Tempo(p, 1000000);
  const UltimoStyInviato ultimo = RegistraStyInviato(user);
  ASSERT_FALSE(StyDaInviare(ultimo, "SONGS", user));

  Tempo(p, 1000060);  // saved again, same length
  EXPECT_TRUE(StyDaInviare(ultimo, "SONGS", user));
  Scrivi(p, Sty(56));  // saved with another length
  Tempo(p, 1000000);
  EXPECT_TRUE(StyDaInviare(ultimo, "SONGS", user));
}

TEST_F(UltimoStyInviatoTest, BeforeThisRunSentOneTheNameDecides) {
  Scrivi(dir_ + "/user/SONGS.sty", Sty(40));
  const WinImage user = Finestra("user", "SONGS");
  EXPECT_FALSE(StyDaInviare(UltimoStyInviato{}, "SONGS", user));
  EXPECT_TRUE(StyDaInviare(UltimoStyInviato{}, "OTHER", user));
  EXPECT_TRUE(StyDaInviare(UltimoStyInviato{}, "", user));
}

TEST_F(UltimoStyInviatoTest, AnotherNameRecordedOrTheFileGoneMeansSend) {
  Scrivi(dir_ + "/user/SONGS.sty", Sty(40));
  const WinImage user = Finestra("user", "SONGS");
  const UltimoStyInviato ultimo = RegistraStyInviato(user);
  // Another running copy sent another style since.
  EXPECT_TRUE(StyDaInviare(ultimo, "OTHER", user));
  EXPECT_TRUE(StyDaInviare(ultimo, "", user));
  // The side file gone since.
  std::filesystem::remove(dir_ + "/user/SONGS.sty");
  EXPECT_TRUE(StyDaInviare(ultimo, "SONGS", user));
}

}  // namespace
}  // namespace vuded
