// The senders: what goes out on the port, in what order, and what the monitor shows.
#include "core/midi/Invio.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/messages/ScriptedPrompts.h"
#include "core/midi/MidiBackend.h"
#include "support/InvioProva.h"

namespace vuded {
namespace {

// B builds a byte string from a list of ints.
constexpr auto& B = Byte;

class InvioTest : public InvioProva {
 protected:
  InvioTest() : InvioProva("invio") {
    strumento.GlobalChannel = 2;
    strumento.LogMonitor = true;
    invio.monitor = &monitor;
    // etichette counts the calls to refresh the mode label.
    invio.AggModeLabel = [this] { ++etichette; };
  }
  // Messages sent so far (short ones packed to their first three bytes).
  std::vector<std::string> Inviati() {
    // Flushes the port first, so every message sent so far has reached reg.
    port.Svuota();
    return reg->Messaggi();
  }
  static std::string Corto(std::initializer_list<int> b) { return B(b); }

  int etichette = 0;
};

// A program-file image whose records are all 'A' except as the test sets.
WinImage ImmaginePcg(int canale) {
  // Records are all 'A'; canale becomes the window's channel, which appears as the low nibble of
  // the B and C status bytes below.
  std::string file(kLenFilePcg, 'A');
  file.replace(0, 4, "KORG");
  return WinImage::PcgU("/tmp/p", file, false, 1, canale, 1);
}

TEST_F(InvioTest, ParamChangeIsSentAndLogged) {
  monitor.testo = "old";
  // The value bytes are 300's low seven bits (0x2C = 44), then the next seven (2).
  ASSERT_TRUE(invio.InviaParamSysEx(7, 300, 0));
  const std::string m = B({0xF0, 0x42, 0x32, 0x3C, 0x41, 0x07, 0x2C, 0x02, 0xF7});
  EXPECT_EQ(Inviati(), std::vector<std::string>{m});
  EXPECT_EQ(port.st.MidiHdr, m);
  // The earlier monitor text is replaced: each byte in hex followed by a space, then two CRLF.
  EXPECT_EQ(monitor.testo, "F0 42 32 3C 41 07 2C 02 F7 \r\n\r\n");

  // -5 gives 0x7B 0x7F: the low 14 bits of its two's complement, 16379, split the same way.
  ASSERT_TRUE(invio.InviaParamSysEx(7, -5, 1));
  EXPECT_EQ(Inviati().back(), B({0xF0, 0x42, 0x32, 0x3C, 0x41, 0x07, 0x7B, 0x7F, 0xF7}));
}

TEST_F(InvioTest, ParamNumberOutOfRangeSendsNothing) {
  // Parameter 200 is refused before anything is built; the monitor is not even cleared.
  EXPECT_FALSE(invio.InviaParamSysEx(200, 1, 0));
  EXPECT_TRUE(Inviati().empty());
  EXPECT_EQ(monitor.svuotature, 0);
}

TEST_F(InvioTest, MidiOffStillBuildsAndLogs) {
  // With MIDI off the message is still built into MidiHdr and logged, but nothing reaches the
  // port.
  port.st.MidiAbilitato = 0;
  invio.InviaParamSysEx(7, 300, 0);
  EXPECT_TRUE(Inviati().empty());
  EXPECT_EQ(port.st.MidiHdr.size(), 9u);
  EXPECT_EQ(monitor.testo, "F0 42 32 3C 41 07 2C 02 F7 \r\n\r\n");
}

TEST_F(InvioTest, ArrangementDumpsOneRecordAndWholeBank) {
  std::string file(kLenFileArr, '\0');
  file.replace(kOffRecArr, kLenRecArr, std::string(kLenRecArr, 'A'));  // record 0
  WinImage img = WinImage::BancaArr(1, file, 1);

  // The end is inclusive, so 131 bytes go out. Each seven-byte group follows a zero high-bit byte:
  // 18 groups plus 1 + 5 bytes, plus 6 framing bytes, make 156.
  ASSERT_TRUE(invio.InviaArr(img, WinImage::PosRecArr(0), WinImage::PosRecArr(0) + 130));
  std::string atteso = B({0xF0, 0x42, 0x32, 0x3C, 0x64});
  for (int g = 0; g < 18; ++g) atteso += '\0' + std::string(7, 'A');
  atteso += '\0' + std::string(5, 'A') + B({0xF7});
  EXPECT_EQ(Inviati().back(), atteso);
  EXPECT_EQ(atteso.size(), 156u);

  // 64 records of 131 bytes are 8384 bytes: 1197 groups of 8 plus 6, plus 6 framing bytes, give
  // 9588.
  ASSERT_TRUE(invio.InviaArr(img, WinImage::PosRecArr(0), WinImage::PosRecArr(63) + 130));
  EXPECT_EQ(Inviati().back().size(), 9588u);
  EXPECT_EQ(monitor.svuotature, 0);  // dumps are not logged

  // An end past the image, or a start before record 0, is refused, so only the two dumps above
  // were sent.
  EXPECT_FALSE(invio.InviaArr(img, WinImage::PosRecArr(0), 20000));
  EXPECT_FALSE(invio.InviaArr(img, 0, 10));
  EXPECT_EQ(Inviati().size(), 2u);
}

TEST_F(InvioTest, GlobalDumpIs38BytesAndLogged) {
  std::array<int, kLenRigaGlobal> riga{};
  // Each -1 goes out as 0x7F.
  riga.fill(-1);
  invio.InviaGlobalParam(riga);
  const auto m = Inviati();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].size(), 38u);
  EXPECT_EQ(m[0].substr(0, 7), B({0xF0, 0x42, 0x32, 0x3C, 0x51, 0x7F, 0x7F}));
  EXPECT_EQ(monitor.svuotature, 1);
  // Three characters per byte ("XX ") plus the closing CRLF pair.
  EXPECT_EQ(monitor.testo.size(), 38u * 3 + 4);
}

TEST_F(InvioTest, ProgramDumpThenSongPlayThenProgram64) {
  WinImage img = ImmaginePcg(2);
  // Programs 62 and 63 are 328 bytes: 46 groups of 8 plus 7 make 375. Then come the SONG PLAY mode
  // message, bank select 0/1 and program change 0x40 on channel 2; only the mode message is
  // logged.
  ASSERT_TRUE(invio.InviaPrograms(2, img, 62, 2));
  auto m = Inviati();
  ASSERT_EQ(m.size(), 5u);
  EXPECT_EQ(m[0].size(), 6u + 375u);  // 328 bytes packed
  EXPECT_EQ(m[0].substr(0, 7), B({0xF0, 0x42, 0x32, 0x3C, 0x4C, 0x00, 'A'}));
  EXPECT_EQ(m[1], B({0xF0, 0x42, 0x32, 0x39, 0x4E, 0x06, 0xF7}));
  EXPECT_EQ(m[2], Corto({0xB2, 0x00, 0x00}));
  EXPECT_EQ(m[3], Corto({0xB2, 0x20, 0x01}));
  EXPECT_EQ(m[4], Corto({0xC2, 0x40}));
  EXPECT_EQ(strumento.ModoStrumento, ModoSongPlay);
  EXPECT_EQ(etichette, 1);
  EXPECT_EQ(monitor.testo, "F0 42 32 39 4E 06 F7 \r\n\r\n");
}

TEST_F(InvioTest, ProgramDumpMode1AndEdgeCounts) {
  WinImage img = ImmaginePcg(0);
  // One record of 164 bytes packs to 23*8 + 4 = 188. Mode 1 sends no mode message, so there are
  // four messages.
  ASSERT_TRUE(invio.InviaPrograms(1, img, 0, 1));
  auto m = Inviati();
  ASSERT_EQ(m.size(), 4u);
  EXPECT_EQ(m[0].size(), 6u + 188u);
  EXPECT_EQ(port.st.MidiHdr, m[0]);  // left for the caller's echo
  EXPECT_EQ(m[3], Corto({0xC0, 0x40}));

  // Nothing to send: no empty dump and no program selection either.
  port.st.MidiHdr = "stale";
  // A count of 0 sends nothing, clears MidiHdr and leaves the mode alone.
  EXPECT_FALSE(invio.InviaPrograms(1, img, 0, 0));
  EXPECT_FALSE(invio.InviaPrograms(2, img, 0, 0));
  EXPECT_EQ(Inviati().size(), 4u);
  EXPECT_TRUE(port.st.MidiHdr.empty());
  EXPECT_EQ(strumento.ModoStrumento, ModoArrPlay);

  // 63 + 2 goes past the last program; a Tool window has no program records.
  EXPECT_FALSE(invio.InviaPrograms(1, img, 63, 2));
  EXPECT_FALSE(invio.InviaPrograms(1, WinImage::Tool(18), 0, 1));
  EXPECT_EQ(Inviati().size(), 4u);
}

// Ranges far outside 0..63 are refused without adding them first (the sum would overflow).
TEST_F(InvioTest, ProgramDumpRefusesHugeRangesWithoutOverflow) {
  WinImage img = ImmaginePcg(0);
  const int grande = std::numeric_limits<int>::max();
  // Each pair either overflows int when added or lies past 0 to 63.
  for (auto [first, count] : {std::pair{grande, grande}, std::pair{1, grande}, std::pair{grande, 1},
                              std::pair{64, 1}, std::pair{65, 0}, std::pair{0, 65}}) {
    SCOPED_TRACE(testing::Message() << first << " " << count);
    EXPECT_FALSE(invio.InviaPrograms(1, img, first, count));
  }
  EXPECT_TRUE(Inviati().empty());
  // The whole range, 64 programs from 0, is still accepted.
  EXPECT_TRUE(invio.InviaPrograms(1, img, 0, 64));
}

// An arrangement image whose style part holds a side file with the given directory sizes.
WinImage ImmagineStili(int kind, std::initializer_list<long> dimensioni, char dato) {
  std::string file(kLenFileArr, ' ');
  WinImage img = kind == KindArrU ? WinImage::ArrU("/tmp/a", file, std::string(kLenFilePcg, ' '), false, 1, 1)
                                  : WinImage::ArrNew(1, file);
  // Only the directory sizes are set, low byte at +4 and high at +5. The data is cut to the part's
  // capacity, so the sizes can claim more than is held.
  std::string sty(kOffDatiSty, '\0');
  int s = 0;
  long totale = 0;
  for (long d : dimensioni) {
    sty[kOffDirSty + 6 * s + 4] = static_cast<char>(d & 0xFF);
    sty[kOffDirSty + 6 * s + 5] = static_cast<char>(d >> 8);
    totale += d;
    ++s;
  }
  const long spazio = static_cast<long>(img.CapacitaStili()) - kOffDatiSty;
  sty += std::string(static_cast<std::size_t>(std::min(totale, spazio)), dato);
  img.CaricaStili(sty);
  return img;
}

TEST_F(InvioTest, StyleDumpThenArrPlayWithStatusTexts) {
  WinImage img = ImmagineStili(KindArrU, {10, 0, 4, 0}, 'S');
  strumento.LogMonitor = true;
  ASSERT_TRUE(invio.InviaStyle(img));
  auto m = Inviati();
  ASSERT_EQ(m.size(), 2u);
  // 38 bytes: the 24-byte directory then 14 data bytes.
  std::string atteso = B({0xF0, 0x42, 0x32, 0x3C, 0x65});
  // The 24 directory bytes and 14 data bytes make 38: five groups of seven plus one of three, each
  // after a zero byte.
  atteso += B({0, 0, 0, 0, 0, 10, 0, 0}) + std::string(8, '\0') + B({0, 0, 0, 4, 0, 0, 0, 0});
  atteso += B({0, 0, 0, 0}) + std::string(4, 'S') + B({0}) + std::string(7, 'S') + B({0}) + std::string(3, 'S');
  atteso += B({0xF7});
  EXPECT_EQ(m[0], atteso);
  // The ARR PLAY mode message follows the dump.
  EXPECT_EQ(m[1], B({0xF0, 0x42, 0x32, 0x39, 0x4E, 0x0A, 0xF7}));
  EXPECT_EQ(prompts.storiaStato, (std::vector<std::string>{"Elaborazione File Style", "Trasmissione Style"}));
  EXPECT_EQ(monitor.svuotature, 0);  // never logged
  EXPECT_EQ(strumento.ModoStrumento, ModoArrPlay);
}

TEST_F(InvioTest, StyleDirectoryMustFitTheStylePart) {
  // A new arrangement window's part holds 67000 bytes: directory (from byte 72) and data fill it
  // exactly with sizes adding up to 66904.
  WinImage pieno = ImmagineStili(KindArrNew, {65535, 1369}, 'x');
  ASSERT_TRUE(invio.PreparaStyleDump(pieno));
  EXPECT_EQ(port.st.MidiHdr.size(), 6 + LunghezzaCodifica7Bit(66928));
  EXPECT_LE(port.st.MidiHdr.size() - 6, kMaxStylePacked);

  // One byte more is refused, and MidiHdr is cleared.
  WinImage troppo = ImmagineStili(KindArrNew, {65535, 1370}, 'x');
  EXPECT_FALSE(invio.PreparaStyleDump(troppo));
  EXPECT_TRUE(port.st.MidiHdr.empty());

  // The dump is refused with a box, but the ARR PLAY message is still sent.
  EXPECT_FALSE(invio.InviaStyle(ImmagineStili(KindArrU, {65535, 65535, 65535, 65535}, 'x')));
  auto m = Inviati();
  ASSERT_EQ(m.size(), 1u);  // only ARR PLAY
  EXPECT_EQ(m[0], B({0xF0, 0x42, 0x32, 0x39, 0x4E, 0x0A, 0xF7}));
  ASSERT_EQ(prompts.boxes.size(), 1u);
  EXPECT_EQ(prompts.boxes[0].testo, "Formato dati errato");

  // A program image has no style part.
  EXPECT_FALSE(invio.PreparaStyleDump(ImmaginePcg(0)));
}

TEST_F(InvioTest, ModeChanges) {
  // Each mode change updates ModoStrumento and the label; only GLOBAL is logged.
  invio.InviaModeGlobal();
  EXPECT_EQ(strumento.ModoStrumento, ModoGlobal);
  EXPECT_EQ(monitor.testo, "F0 42 32 39 4E 04 F7 \r\n\r\n");
  monitor.testo.clear();
  invio.InviaModeSongPlay();
  EXPECT_EQ(strumento.ModoStrumento, ModoSongPlay);
  invio.InviaModeArrPlay();
  EXPECT_EQ(strumento.ModoStrumento, ModoArrPlay);
  EXPECT_EQ(monitor.testo, "");  // ARR PLAY and SONG PLAY are not logged
  EXPECT_EQ(etichette, 3);
  EXPECT_EQ(Inviati(), (std::vector<std::string>{B({0xF0, 0x42, 0x32, 0x39, 0x4E, 0x04, 0xF7}),
                                                 B({0xF0, 0x42, 0x32, 0x39, 0x4E, 0x06, 0xF7}),
                                                 B({0xF0, 0x42, 0x32, 0x39, 0x4E, 0x0A, 0xF7})}));
}

TEST_F(InvioTest, AuditionIsOneBufferOnTheWindowChannel) {
  WinImage img = ImmaginePcg(4);
  std::string rec(164, 'A');
  rec[0] = 0;
  img.Scrivi(img.PosRecPcg(3), rec);
  ASSERT_TRUE(invio.InviaProgramChange(img, 3));
  // Record 3 with first byte 0 gives program 0x43 (64 + 3) on channel 4. Bank and program go out
  // as one 8-byte message that is not logged.
  EXPECT_EQ(Inviati(), std::vector<std::string>{B({0xB4, 0x00, 0x00, 0xB4, 0x20, 0x01, 0xC4, 0x43})});
  EXPECT_EQ(monitor.svuotature, 0);

  ASSERT_TRUE(invio.InviaProgramChange(WinImage::Drum(KindPerc, std::string(160, ' '), 9), 9));
  EXPECT_EQ(Inviati().back(), B({0xB9, 0x00, 0x00, 0xB9, 0x20, 0x02, 0xC9, 0x79}));
}

TEST_F(InvioTest, AuditionOfACorruptReferenceRecordIsRefused) {
  WinImage img = ImmaginePcg(0);
  // The sender refuses this record before sending anything, shows one box and clears MidiHdr.
  img.Scrivi(img.PosRecPcg(5), B({1, 0x00, 0x85}));
  port.st.MidiHdr = "stale";
  EXPECT_FALSE(invio.InviaProgramChange(img, 5));
  EXPECT_TRUE(Inviati().empty());
  EXPECT_TRUE(port.st.MidiHdr.empty());
  ASSERT_EQ(prompts.boxes.size(), 1u);
  EXPECT_EQ(prompts.boxes[0].testo, "Formato dati errato");
}

TEST_F(InvioTest, NotesLoggedOnlyWithLogNote) {
  // Without LogNote nothing is logged; status 0x91 is 0x90 with channel 1, and 100 is 0x64.
  ASSERT_TRUE(invio.NotaOn(1, 60, 100));
  EXPECT_EQ(monitor.svuotature, 0);
  strumento.LogNote = true;
  ASSERT_TRUE(invio.NotaOff(1, 60, 0));
  EXPECT_EQ(monitor.testo, "81 3C 00 \r\n\r\n");
  // Note 128 is out of range and is not sent.
  EXPECT_FALSE(invio.NotaOn(1, 128, 100));
  EXPECT_EQ(Inviati(), (std::vector<std::string>{Corto({0x91, 0x3C, 0x64}), Corto({0x81, 0x3C, 0x00})}));
}

TEST_F(InvioTest, AllNotesOffLeavesTwoBytesForTheEcho) {
  // Three bytes go out, but MidiHdr keeps only the first two.
  invio.InviaAllNotesOff(3);
  EXPECT_EQ(Inviati(), std::vector<std::string>{Corto({0xB3, 0x7B, 0x00})});
  EXPECT_EQ(port.st.MidiHdr, B({0xB3, 0x7B}));
}

TEST_F(InvioTest, MonitorGate) {
  struct Caso {
    bool logMonitor;
    bool monitor;
    bool aperto;
    bool scrive;
  };
  // The monitor is written only when LogMonitor is set, a monitor is attached and it is open.
  const Caso casi[] = {
      {true, true, true, true},     // open
      {true, true, false, false},   // closed again: LogMonitor stays set, nothing is written
      {false, true, true, false},   // not logging
      {true, false, false, false},  // never opened
  };
  for (const auto& c : casi) {
    MonitorFinto m;
    m.aperto = c.aperto;
    m.testo = "x";
    strumento.LogMonitor = c.logMonitor;
    invio.monitor = c.monitor ? &m : nullptr;
    invio.VisMsgEx(B({0x0F}));
    EXPECT_EQ(m.testo, c.scrive ? "x0F \r\n\r\n" : "x");
    // When the monitor is written, an empty message clears its text.
    invio.VisMsgEx("");
    EXPECT_EQ(m.testo, c.scrive ? "" : "x");
  }
}

}  // namespace
}  // namespace vuded
