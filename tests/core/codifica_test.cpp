// Message bytes of the instrument: 7-bit packing and every builder.
#include "core/midi/Codifica.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "support/ByteProva.h"

namespace vuded {
namespace {

constexpr auto& B = Byte;

// True when every byte in the half-open range [da, a) is below 80h, that is a MIDI data byte. An
// empty range gives true, and a must not exceed s.size().
bool TuttiDati(const std::string& s, std::size_t da, std::size_t a) {
  for (std::size_t i = da; i < a; ++i)
    if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
  return true;
}

TEST(Codifica7Bit, PacksHighBitsIntoALeadingByte) {
  // Of the first seven bytes, 80, FF and 81 carry bit 7 (bits 0, 2 and 5), so the leading byte is
  // 1+4+32 = 25h and the seven follow with bit 7 cleared. The eighth byte, C3, starts a new group:
  // 01 43.
  EXPECT_EQ(Codifica7Bit(B({0x80, 0x01, 0xFF, 0x7F, 0x00, 0x81, 0x02, 0xC3})),
            B({0x25, 0x00, 0x01, 0x7F, 0x7F, 0x00, 0x01, 0x02, 0x01, 0x43}));
  // Each full group of seven input bytes becomes eight, so 14 bytes give two groups and 16 bytes.
  EXPECT_EQ(Codifica7Bit(std::string(14, '\xFF')), std::string(16, '\x7F'));
  EXPECT_EQ(Codifica7Bit(B({0x12, 0x34})), B({0x00, 0x12, 0x34}));
  EXPECT_EQ(Codifica7Bit(""), "");
}

TEST(Codifica7Bit, PackedLengths) {
  const std::pair<std::size_t, std::size_t> casi[] = {{0, 0},   {1, 2},     {6, 7},      {7, 8},
                                                      {8, 10},  {28, 32},   {131, 150},  {8384, 9582}};
  for (auto [n, atteso] : casi) {
    EXPECT_EQ(LunghezzaCodifica7Bit(n), atteso) << n;
    EXPECT_EQ(Codifica7Bit(std::string(n, '\x80')).size(), atteso) << n;
  }
}

TEST(Codifica7Bit, AppendsAfterExistingBytes) {
  std::string out = "ab";
  // The output overload appends: 90h becomes the leading byte 01 and the low bits 10, placed after
  // "ab".
  Codifica7Bit(B({0x90}), out);
  EXPECT_EQ(out, std::string("ab") + B({0x01, 0x10}));
}

TEST(MsgSysExParam, KnownMessages) {
  // The third byte is 30h plus the channel. The value goes out as 14 bits, low seven first: 300 =
  // 2*128 + 44 gives 2C 02.
  EXPECT_EQ(MsgSysExParam(2, 7, 300, 0), B({0xF0, 0x42, 0x32, 0x3C, 0x41, 0x07, 0x2C, 0x02, 0xF7}));
  // With the last argument set, -5 is written as its 14-bit two's complement 3FFBh, which gives 7B
  // 7F.
  EXPECT_EQ(MsgSysExParam(2, 7, -5, 1), B({0xF0, 0x42, 0x32, 0x3C, 0x41, 0x07, 0x7B, 0x7F, 0xF7}));
  EXPECT_EQ(MsgSysExParam(0, 0x7F, 16383, 0), B({0xF0, 0x42, 0x30, 0x3C, 0x41, 0x7F, 0x7F, 0x7F, 0xF7}));
}

TEST(MsgSysExParam, NoDataByteWithBit7) {
  // Values past the 14-bit field, negative values without the flag, and a global channel out of
  // range still give a message the instrument reads to its end.
  for (int valore : {16384, 32767, -200, -32768}) {
    auto m = MsgSysExParam(0, 1, valore, 0);
    ASSERT_TRUE(m);
    ASSERT_EQ(m->size(), 9u);
    EXPECT_TRUE(TuttiDati(*m, 1, 8)) << valore;
  }
  // Channel FFh gives 3Fh and channel 16 gives 30h, as if only the channel's low four bits were
  // kept.
  EXPECT_EQ(static_cast<unsigned char>((*MsgSysExParam(0xFF, 1, 0, 0))[2]), 0x3F);
  EXPECT_EQ(static_cast<unsigned char>((*MsgSysExParam(16, 1, 0, 0))[2]), 0x30);
  // A parameter number is never wrapped onto another parameter.
  EXPECT_FALSE(MsgSysExParam(0, 128, 1, 0));
  // A negative parameter number gives no message, just as 128 does.
  EXPECT_FALSE(MsgSysExParam(0, -1, 1, 0));
}

TEST(MsgDump, LengthsAndFraming) {
  const std::pair<std::size_t, std::size_t> casi[] = {{131, 156}, {8384, 9588}};
  for (auto [n, atteso] : casi) {
    std::string m = MsgDump(3, std::string(n, '\xAA'), kFnDumpArr);
    // The total is the packed length plus the five header bytes and the closing F7h: 150 + 6 = 156
    // and 9582 + 6 = 9588.
    ASSERT_EQ(m.size(), atteso);
    EXPECT_EQ(m.substr(0, 5), B({0xF0, 0x42, 0x33, 0x3C, 0x64}));
    EXPECT_EQ(static_cast<unsigned char>(m.back()), 0xF7);
    EXPECT_TRUE(TuttiDati(m, 1, m.size() - 1));
  }
}

TEST(MsgDumpGlobal, RowOf28Bytes) {
  // Each of the 28 values is stored as one byte and then packed. 255, 254 and 80h carry bit 7,
  // giving the leading byte 1+2+8 = 0Bh, and the 32 packed bytes sit between a five-byte header
  // and F7h, 38 bytes in all.
  std::array<int, kLenRigaGlobal> riga{};
  riga[0] = 255;
  riga[1] = -2;  // stored as 254
  riga[2] = 0x7F;
  riga[3] = 0x80;
  std::string atteso = B({0xF0, 0x42, 0x31, 0x3C, 0x51, 0x0B, 0x7F, 0x7E, 0x7F, 0x00, 0x00, 0x00, 0x00});
  atteso += std::string(24, '\0');
  atteso += B({0xF7});
  EXPECT_EQ(MsgDumpGlobal(1, riga), atteso);
  EXPECT_EQ(atteso.size(), 38u);
}

TEST(MsgMode, ModeBytes) {
  EXPECT_EQ(MsgMode(5, ModoArrPlay), B({0xF0, 0x42, 0x35, 0x39, 0x4E, 0x0A, 0xF7}));
  EXPECT_EQ(MsgMode(5, ModoSongPlay), B({0xF0, 0x42, 0x35, 0x39, 0x4E, 0x06, 0xF7}));
  EXPECT_EQ(MsgMode(5, ModoGlobal), B({0xF0, 0x42, 0x35, 0x39, 0x4E, 0x04, 0xF7}));
}

TEST(MsgProgramChange, EveryWindowKind) {
  std::string rec(164, '\0');
  // With a first byte of 1, the record's bytes 1 and 2 become the bank LSB and program for kinds
  // 12 and 13. The all-zero record leaves those kinds to their own values.
  std::string ref = B({1, 5, 0x22}) + std::string(161, '\0');
  struct Caso {
    int kind;
    int p;
    std::string rec;
    int ll, pp;
  };
  // Kinds 6, 9, 12 and 13 add 64 to the program (3 gives 67, 63 gives 127). Kinds 10 and 11 map
  // through the drum table on bank 2 (9 gives 121).
  const Caso casi[] = {
      {5, 3, "", 0, 3},     {6, 3, "", 0, 67},    {7, 3, "", 1, 3},    {8, 3, "", 3, 3},
      {9, 3, "", 3, 67},    {10, 9, "", 2, 121},  {11, 9, "", 2, 121}, {12, 3, rec, 1, 67},
      {13, 63, rec, 1, 127}, {12, 3, ref, 5, 0x22}, {13, 0, ref, 5, 0x22},
  };
  for (const auto& c : casi) {
    // Each message is bank select MSB 0, bank select LSB ll on controller 20h, then program change
    // pp, all on channel 1.
    EXPECT_EQ(MsgProgramChange(c.kind, 1, c.p, c.rec),
              B({0xB1, 0x00, 0x00, 0xB1, 0x20, c.ll, 0xC1, c.pp}))
        << "kind " << c.kind << " p " << c.p;
  }
}

TEST(MsgProgramChange, DrumKitTable) {
  const int atteso[] = {0, 16, 25, 32, 40, 64, 26, 48, 120, 121, 122, 123, 124, 125, 126, 127, 0};
  for (int p = 0; p <= 16; ++p) EXPECT_EQ(ProgramDrum(p), atteso[p]) << p;
  EXPECT_EQ(ProgramDrum(-1), 0);
  // Program 200 lies past the drum table and maps to 0; channel 15 gives the status bytes BFh and
  // CFh.
  EXPECT_EQ(MsgProgramChange(10, 15, 200), B({0xBF, 0x00, 0x00, 0xBF, 0x20, 0x02, 0xCF, 0x00}));
}

TEST(MsgProgramChange, RefusesWhatWouldLeaveTheDataRange) {
  EXPECT_FALSE(MsgProgramChange(6, 0, 64));  // program 128
  EXPECT_FALSE(MsgProgramChange(5, 0, -1));
  // Kinds 4 and 14 lie outside 5..13 and are refused.
  EXPECT_FALSE(MsgProgramChange(4, 0, 0));
  EXPECT_FALSE(MsgProgramChange(14, 0, 0));
  EXPECT_FALSE(MsgProgramChange(12, 0, 0, B({1, 0x80, 3})));  // bank byte from the file
  EXPECT_FALSE(MsgProgramChange(13, 0, 0, B({1, 2, 0xFF})));  // program byte from the file
  EXPECT_FALSE(MsgProgramChange(12, 0, 0, B({1})));          // short record
}

TEST(MsgCorti, NotesAndAllNotesOff) {
  // A short message packs the status into the low byte, followed by the two data bytes: 93 3C 64
  // gives 643C93h.
  EXPECT_EQ(MsgNotaOn(3, 60, 100), 0x643C93u);
  EXPECT_EQ(MsgNotaOff(3, 60, 64), 0x403C83u);
  EXPECT_EQ(MsgAllNotesOff(15), 0x7BBFu);
  EXPECT_EQ(ByteMsgCorto(0x643C93u, 3), B({0x93, 0x3C, 0x64}));
  EXPECT_FALSE(MsgNotaOn(0, 128, 1));
  EXPECT_FALSE(MsgNotaOff(0, 1, -1));
  // After a dump, channel 2 gets bank MSB 0, bank LSB 1 and program 40h.
  const std::array<std::uint32_t, 3> sel = {0xB2u, 0x0120B2u, 0x40C2u};
  EXPECT_EQ(MsgSelezioneDopoDump(2), sel);
}

TEST(MsgCorti, ControlChangeAndPitchBendKeepEveryDataByteBelow80h) {
  EXPECT_EQ(MsgControlChange(2, 0x07, 100), 0x6407B2u);  // B2 07 64
  EXPECT_EQ(MsgPitchBend(0, 0x7F, 0x40), 0x407FE0u);     // E0 7F 40
  EXPECT_EQ(MsgControlChange(15, 0x5D, 127), 0x7F5DBFu);
  EXPECT_FALSE(MsgControlChange(0, 0x07, 128));
  EXPECT_FALSE(MsgControlChange(0, 0x80, 0));
  EXPECT_FALSE(MsgControlChange(0, 1, -1));
  EXPECT_FALSE(MsgPitchBend(0, 0x7F, 200));
}

TEST(TestoMonitor, UpperCaseHexWithTrailingBlankThenTwoLineEnds) {
  // Each byte prints as two upper-case hex digits and a blank, so 0Ah prints as "0A ".
  EXPECT_EQ(TestoMonitor(B({0xF0, 0x42, 0x0a, 0xF7})), "F0 42 0A F7 \r\n\r\n");
}

}  // namespace
}  // namespace vuded
