// The program windows' lines and what they send, without widgets: the list lines of banks, drum
// kits and program files, the audition of each source, and the program dumps of a file.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/files/WinImage.h"
#include "core/messages/ScriptedPrompts.h"
#include "core/midi/Invio.h"
#include "programs/ListaPcg.h"
#include "support/InvioProva.h"
#include "support/ProgrammiProva.h"

namespace vuded {
namespace {

constexpr auto& B = Byte;

std::string FileProva(int n) { return FilePcgProva(n); }

std::string Nomi(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    std::string nome = "Name" + std::to_string(i);
    nome.resize(10, ' ');
    s += nome;
  }
  return s;
}

TEST(RighePcg, BanksDrumKitsAndFiles) {
  const auto banca = RighePcg(WinImage::BancaPcg(7, Nomi(64), 0, 1));
  ASSERT_EQ(banca.size(), 64u);
  EXPECT_EQ(banca[0], "11  Name0     ");
  EXPECT_EQ(banca[8], "21  Name8     ");
  EXPECT_EQ(banca[63], "88  Name63    ");

  const auto drum = RighePcg(WinImage::Drum(11, Nomi(16), 0));
  ASSERT_EQ(drum.size(), 16u);
  EXPECT_EQ(drum[7], "18  Name7     ");
  EXPECT_EQ(drum[15], "28  Name15    ");

  std::string file = FileProva(3);
  file[3431 + 164 * 5] = 1;  // program 5 refers to an internal program
  file.replace(88 + 50, 10, "Ref Piano ");
  const auto righe = RighePcg(WinImage::PcgU("/d/f", file, false, 1, 0, 1));
  ASSERT_EQ(righe.size(), 64u);
  EXPECT_EQ(righe[1], "12  Prog1     ");
  EXPECT_EQ(righe[5], "16 +Ref Piano ");
  EXPECT_EQ(righe[63], "88            ");
  EXPECT_EQ(ProgrammiDaCaricare(righe), 6);

  // A new program file shows its codes only, whatever its buffer holds.
  const auto nuovo = RighePcg(WinImage::PcgNew("Untitled", FileProva(64), 1, 0));
  ASSERT_EQ(nuovo.size(), 64u);
  EXPECT_EQ(nuovo[0], "11  ");
  EXPECT_EQ(nuovo[63], "88  ");
  EXPECT_EQ(ProgrammiDaCaricare(nuovo), 0);

  EXPECT_TRUE(RighePcg(WinImage::Tool(18)).empty());
  EXPECT_EQ(NomeDaRiga("16 +Ref Piano "), "Ref Piano");
  EXPECT_EQ(NomeDaRiga("11  "), "");
}

TEST(RighePcg, LoadSendsUpToTheLastNamedLine) {
  std::vector<std::string> righe(64, "");
  for (int i = 0; i < 64; ++i) righe[static_cast<std::size_t>(i)] = RigaLista(i, "");
  EXPECT_EQ(ProgrammiDaCaricare(righe), 0);
  righe[40] = RigaLista(40, "Last");
  righe[3] = RigaLista(3, "First");
  EXPECT_EQ(ProgrammiDaCaricare(righe), 41);
}

TEST(RighePcg, WhatAFileClickSends) {
  std::string file = FileProva(3);
  file[3431 + 164 * 2] = 1;  // program 2: a reference record
  const WinImage img = WinImage::PcgU("/d/f", file, false, 1, 0, 1);
  const auto righe = RighePcg(img);
  struct Caso {
    int indice;
    bool changeProgram;
    InvioClickPcg atteso;
  };
  const Caso casi[] = {
      {1, false, InvioClickPcg::DumpUno},   {1, true, InvioClickPcg::Audizione},
      {2, false, InvioClickPcg::Audizione}, {9, false, InvioClickPcg::Niente},
      {9, true, InvioClickPcg::Niente},
  };
  for (const auto& c : casi)
    EXPECT_EQ(SceltaClickPcg(img, c.indice, righe[static_cast<std::size_t>(c.indice)], c.changeProgram), c.atteso)
        << c.indice << " " << c.changeProgram;
  EXPECT_EQ(SceltaClickPcg(img, 64, "x", false), InvioClickPcg::Niente);
  const auto nuovo = WinImage::PcgNew("Untitled", file, 1, 0);
  EXPECT_EQ(SceltaClickPcg(nuovo, 1, RighePcg(nuovo)[1], true), InvioClickPcg::Niente);
}

class InvioPcgTest : public InvioProva {
 protected:
  InvioPcgTest() : InvioProva("pcg") {}
  std::vector<std::string> Inviati() { return Nuovi(); }
};

// The audition of each source: Bc 00 00 Bc 20 LL Cc PP.
TEST_F(InvioPcgTest, AuditionOfEverySource) {
  std::string file = FileProva(4);
  file.replace(3431 + 164 * 1, 3, B({1, 3, 70}));  // program 1 refers to bank E's program 70
  file.replace(3431 + 164 * 2, 3, B({1, 0, 0}));   // program 2 refers to bank A's program 0
  struct Caso {
    const char* fonte;
    WinImage img;
    int p;
    std::string atteso;
  };
  const Caso casi[] = {
      {"bank A", WinImage::BancaPcg(5, Nomi(64), 0, 1), 5, B({0xB0, 0x00, 0x00, 0xB0, 0x20, 0x00, 0xC0, 0x05})},
      {"bank B", WinImage::BancaPcg(6, Nomi(64), 1, 1), 5, B({0xB1, 0x00, 0x00, 0xB1, 0x20, 0x00, 0xC1, 0x45})},
      {"bank C", WinImage::BancaPcg(7, Nomi(64), 2, 1), 63, B({0xB2, 0x00, 0x00, 0xB2, 0x20, 0x01, 0xC2, 0x3F})},
      {"bank D", WinImage::BancaPcg(8, Nomi(64), 15, 1), 0, B({0xBF, 0x00, 0x00, 0xBF, 0x20, 0x03, 0xCF, 0x00})},
      {"bank E", WinImage::BancaPcg(9, Nomi(64), 9, 1), 5, B({0xB9, 0x00, 0x00, 0xB9, 0x20, 0x03, 0xC9, 0x45})},
      {"drum 0", WinImage::Drum(10, Nomi(16), 9), 0, B({0xB9, 0x00, 0x00, 0xB9, 0x20, 0x02, 0xC9, 0x00})},
      {"drum 2", WinImage::Drum(10, Nomi(16), 9), 2, B({0xB9, 0x00, 0x00, 0xB9, 0x20, 0x02, 0xC9, 0x19})},
      {"drum 7", WinImage::Drum(10, Nomi(16), 0), 7, B({0xB0, 0x00, 0x00, 0xB0, 0x20, 0x02, 0xC0, 0x30})},
      {"percussion 9", WinImage::Drum(11, Nomi(16), 9), 9, B({0xB9, 0x00, 0x00, 0xB9, 0x20, 0x02, 0xC9, 0x79})},
      {"percussion 15", WinImage::Drum(11, Nomi(16), 9), 15, B({0xB9, 0x00, 0x00, 0xB9, 0x20, 0x02, 0xC9, 0x7F})},
      {"file program", WinImage::PcgU("/d/f", file, false, 1, 4, 1), 3, B({0xB4, 0x00, 0x00, 0xB4, 0x20, 0x01, 0xC4, 0x43})},
      {"file reference E", WinImage::PcgU("/d/f", file, false, 1, 4, 1), 1, B({0xB4, 0x00, 0x00, 0xB4, 0x20, 0x03, 0xC4, 0x46})},
      {"file reference A", WinImage::PcgU("/d/f", file, false, 1, 4, 1), 2, B({0xB4, 0x00, 0x00, 0xB4, 0x20, 0x00, 0xC4, 0x00})},
      {"new file", WinImage::PcgNew("Untitled", file, 1, 0), 0, B({0xB0, 0x00, 0x00, 0xB0, 0x20, 0x01, 0xC0, 0x40})},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.fonte);
    ASSERT_TRUE(invio.InviaProgramChange(c.img, c.p));
    EXPECT_EQ(Inviati(), std::vector<std::string>{c.atteso});
    EXPECT_EQ(port.st.MidiHdr, c.atteso);  // left for the monitor's echo
  }
  EXPECT_TRUE(prompts.boxes.empty());
}

// A reference to a bank or program byte of 80h or more reaches nothing: refused, nothing sent.
TEST_F(InvioPcgTest, AuditionOfABadReferenceIsRefused) {
  std::string file = FileProva(2);
  file.replace(3431 + 164 * 1, 3, B({1, 0x80, 5}));
  file.replace(3431 + 164 * 0, 3, B({1, 3, 0xC6}));
  const WinImage img = WinImage::PcgU("/d/f", file, false, 1, 0, 1);
  EXPECT_FALSE(invio.InviaProgramChange(img, 1));
  EXPECT_FALSE(invio.InviaProgramChange(img, 0));
  EXPECT_TRUE(Inviati().empty());
  EXPECT_EQ(prompts.Testi(), (std::vector<std::string>{"Formato dati errato", "Formato dati errato"}));
}

// One program of the fixture file, then all its named programs (0 to 2), as program dumps
// F0 42 30 3C 4C, the records packed 8 to 7 bits, F7; then the program selection on the
// window's channel.
TEST_F(InvioPcgTest, ProgramDumpsOfAFixtureFile) {
  const WinImage img = WinImage::PcgU("/d/f", FileProva(3), false, 1, 5, 1);
  const std::string uno = DumpProg1();
  ASSERT_EQ(uno.size(), 194u);
  ASSERT_TRUE(invio.InviaPrograms(1, img, 1, 1));
  EXPECT_EQ(Inviati(), (std::vector<std::string>{uno, B({0xB5, 0x00, 0x00}), B({0xB5, 0x20, 0x01}), B({0xC5, 0x40})}));

  const std::string tutti = DumpProg0a2();
  ASSERT_EQ(tutti.size(), 569u);
  const int n = ProgrammiDaCaricare(RighePcg(img));
  ASSERT_EQ(n, 3);
  ASSERT_TRUE(invio.InviaPrograms(1, img, 0, n));
  EXPECT_EQ(Inviati(), (std::vector<std::string>{tutti, B({0xB5, 0x00, 0x00}), B({0xB5, 0x20, 0x01}), B({0xC5, 0x40})}));

  // The whole file: 64 records, 10496 bytes, packed to 11996.
  ASSERT_TRUE(invio.InviaPrograms(1, img, 0, 64));
  const auto m = Inviati();
  ASSERT_EQ(m.size(), 4u);
  EXPECT_EQ(m[0].size(), 12002u);
  EXPECT_EQ(m[0].substr(0, 5), B({0xF0, 0x42, 0x30, 0x3C, 0x4C}));
  // Its first 70 groups of 7 bytes (490 bytes: programs 0, 1 and most of 2) pack as above.
  EXPECT_EQ(m[0].substr(0, 565), tutti.substr(0, 565));
  EXPECT_EQ(m[0].back(), '\xF7');

  // Nothing to send: nothing goes out.
  EXPECT_FALSE(invio.InviaPrograms(1, img, 0, 0));
  EXPECT_TRUE(Inviati().empty());
}

}  // namespace
}  // namespace vuded
