// A send the user can follow: the port's count of the bytes still on their way (piece by piece,
// read without waiting), whether a send is under way, a late transport cycle recorded only while
// something is on its way, and the status line that keeps the hourglass and shows the bytes left
// (with a late cycle's warning beside them) until the send is over, in both languages.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/messages/Messaggi.h"
#include "core/messages/ScriptedPrompts.h"
#include "core/midi/MidiPort.h"
#include "support/BackendFinto.h"
#include "support/CartellaProva.h"

namespace vuded {
namespace {

class InvioVisibileTest : public ::testing::Test {
 protected:
  CartellaProva cartella_{"invio", true};
  const std::string dir_{cartella_.dir};
  ScriptedPrompts ui_;
  Messaggi msg_{ui_};
};

// A system-exclusive message of n bytes.
std::string SysEx(std::size_t n) {
  std::string s(n, '\x11');
  s.front() = '\xF0';
  s.back() = '\xF7';
  return s;
}

TEST_F(InvioVisibileTest, BytesOnTheirWayGoDownPieceByPieceWhileTheWindowReadsThem) {
  auto reg = std::make_shared<RegistroMidi>();
  reg->cadenzato = true;
  MidiPort porta(msg_, std::make_unique<BackendFinto>(reg));
  porta.ImpostaVelocita(20000);  // 256 bytes every 12.8 ms
  ASSERT_EQ(porta.ApriMidiOut(), 0);
  EXPECT_TRUE(porta.Cadenzato());
  EXPECT_EQ(porta.ByteInAttesa(), 0u);
  EXPECT_FALSE(porta.InvioInCorso());

  porta.st.MidiHdr = SysEx(2000);
  porta.InviaSysEx();
  EXPECT_TRUE(porta.InvioInCorso());
  // Read as the window reads it: never waiting, each value a whole number of pieces below 2000.
  std::vector<std::size_t> visti;
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (porta.InvioInCorso() && std::chrono::steady_clock::now() < limite) {
    const std::size_t n = porta.ByteInAttesa();
    if (visti.empty() || visti.back() != n) visti.push_back(n);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_FALSE(porta.InvioInCorso());
  EXPECT_EQ(porta.ByteInAttesa(), 0u);
  ASSERT_GE(visti.size(), 4u);  // 2000 bytes take about 100 ms at this pace
  for (std::size_t i = 0; i < visti.size(); ++i) {
    EXPECT_EQ((2000 - visti[i]) % 256, 0u) << visti[i];
    if (i > 0) EXPECT_LT(visti[i], visti[i - 1]);
  }
  EXPECT_EQ(reg->Byte(), SysEx(2000));
}

// A message the transport refuses half-way: its other pieces never go out and are no longer
// counted, so nothing waits for them.
TEST_F(InvioVisibileTest, ARefusedMessageLeavesNothingOnItsWay) {
  auto reg = std::make_shared<RegistroMidi>();
  reg->cadenzato = true;
  reg->esiti["Invia"] = kMidiErrGenerico;
  MidiPort porta(msg_, std::make_unique<BackendFinto>(reg));
  porta.ImpostaVelocita(20000);
  ASSERT_EQ(porta.ApriMidiOut(), 0);
  porta.st.MidiHdr = SysEx(2000);
  porta.InviaSysEx();
  porta.Svuota();
  EXPECT_EQ(porta.ByteInAttesa(), 0u);
  EXPECT_FALSE(porta.InvioInCorso());
}

TEST_F(InvioVisibileTest, ATransportWithoutPaceCountsAsNotPaced) {
  auto reg = std::make_shared<RegistroMidi>();
  MidiPort porta(msg_, std::make_unique<BackendFinto>(reg));
  ASSERT_EQ(porta.ApriMidiOut(), 0);
  EXPECT_FALSE(porta.Cadenzato());
  auto reg2 = std::make_shared<RegistroMidi>();
  reg2->cadenzato = true;
  MidiPort senzaRitmo(msg_, std::make_unique<BackendFinto>(reg2));
  senzaRitmo.ImpostaVelocita(0);
  EXPECT_FALSE(senzaRitmo.Cadenzato());
}

TEST_F(InvioVisibileTest, LateCycleCountsOnlyWhileASendIsOnItsWay) {
  auto reg = std::make_shared<RegistroMidi>();
  reg->cadenzato = true;
  auto backend = std::make_unique<BackendFinto>(reg);
  BackendFinto* be = backend.get();
  MidiPort porta(msg_, std::move(backend));
  porta.ImpostaVelocita(20000);
  ASSERT_EQ(porta.ApriMidiOut(), 0);

  be->Xrun();  // nothing on its way
  EXPECT_FALSE(porta.XrunDuranteInvio());

  porta.st.MidiHdr = SysEx(3000);
  porta.InviaSysEx();
  be->Xrun();
  EXPECT_TRUE(porta.XrunDuranteInvio());
  EXPECT_FALSE(porta.XrunDuranteInvio());  // reported once
  porta.Svuota();
  be->Xrun();
  EXPECT_FALSE(porta.XrunDuranteInvio());
  // Nothing is sent again by itself.
  EXPECT_EQ(reg->Byte(), SysEx(3000));
}

// The status line: an action's text with the hourglass; its clear waits while bytes are on their
// way, which the line shows; a tick after the send clears it.
TEST_F(InvioVisibileTest, StatusLineFollowsTheSendAndClearsWhenItIsOver) {
  struct Caso {
    int lingua;
    std::string azione, invio9588, invio4000;
  };
  const Caso casi[] = {
      {2, "Loading Styles", "Sending: 9588 bytes left", "Sending: 4000 bytes left"},
      {1, "Trasmissione Style", "Invio: ancora 9588 byte", "Invio: ancora 4000 byte"},
  };
  for (const Caso& c : casi) {
    ScriptedPrompts ui;
    Messaggi msg(ui);
    msg.ImpostaLingua(c.lingua);
    std::size_t n = 0;
    msg.ByteInAttesa = [&n] { return n; };

    msg.MsgBarraStato(2);
    EXPECT_EQ(ui.stato, c.azione);
    EXPECT_TRUE(ui.clessidra);
    n = 9588;
    msg.AggiornaInvio();  // the first phase keeps its text
    EXPECT_EQ(ui.stato, c.azione);
    msg.MsgBarraStato(0);
    EXPECT_EQ(ui.stato, c.invio9588);
    EXPECT_TRUE(ui.clessidra);
    const std::size_t righe = ui.storiaStato.size();
    msg.AggiornaInvio();  // nothing moved, nothing redrawn
    EXPECT_EQ(ui.storiaStato.size(), righe);
    n = 4000;
    msg.AggiornaInvio();
    EXPECT_EQ(ui.stato, c.invio4000);
    EXPECT_TRUE(ui.clessidra);
    n = 0;
    msg.AggiornaInvio();
    EXPECT_EQ(ui.stato, "");
    EXPECT_FALSE(ui.clessidra);

    // Nothing on its way: the clear is at once.
    msg.MsgBarraStato(3);
    msg.MsgBarraStato(0);
    EXPECT_EQ(ui.stato, "");
    EXPECT_FALSE(ui.clessidra);
    // A notice is never taken over by the send.
    n = 100;
    msg.AvvisoBarraStato(9);
    msg.AggiornaInvio();
    EXPECT_FALSE(ui.clessidra);
    EXPECT_NE(ui.stato.find(c.lingua == 2 ? "No program" : "Nessun Program"), std::string::npos);
    // The exit follows a send with no action shown.
    msg.SeguiInvioInUscita();
    EXPECT_EQ(ui.stato, c.lingua == 2 ? "Sending: 100 bytes left" : "Invio: ancora 100 byte");
    n = 0;
    msg.AggiornaInvio();
    EXPECT_EQ(ui.stato, "");
  }
}

// A late cycle during a send: the bytes left stay in view, still counting down, with the warning
// beside them and the hourglass; once the send is over the warning stays alone as a notice, until
// the next status text. With nothing left on its way the warning is a notice at once.
TEST_F(InvioVisibileTest, LateCycleWarningBesideTheBytesLeftThenAlone) {
  struct Caso {
    int lingua;
    std::string invio9588, conAvviso9588, conAvviso4000, conAvviso100, conAvviso2000, avviso, azione;
  };
  const Caso casi[] = {
      {2, "Sending: 9588 bytes left", "Sending: 9588 bytes left - i5 may have missed some data",
       "Sending: 4000 bytes left - i5 may have missed some data",
       "Sending: 100 bytes left - i5 may have missed some data",
       "Sending: 2000 bytes left - i5 may have missed some data", "i5 may have missed some data",
       "Loading Arrangement"},
      {1, "Invio: ancora 9588 byte", "Invio: ancora 9588 byte - L'i5 può aver perso dei dati",
       "Invio: ancora 4000 byte - L'i5 può aver perso dei dati",
       "Invio: ancora 100 byte - L'i5 può aver perso dei dati",
       "Invio: ancora 2000 byte - L'i5 può aver perso dei dati", "L'i5 può aver perso dei dati",
       "Trasmissione Arrangement"},
  };
  for (const Caso& c : casi) {
    ScriptedPrompts ui;
    Messaggi msg(ui);
    msg.ImpostaLingua(c.lingua);
    std::size_t n = 9588;
    msg.ByteInAttesa = [&n] { return n; };

    msg.MsgBarraStato(2);
    msg.MsgBarraStato(0);
    EXPECT_EQ(ui.stato, c.invio9588);
    msg.AvvisoDuranteInvio(11);  // the same count, now with the warning
    EXPECT_EQ(ui.stato, c.conAvviso9588);
    EXPECT_TRUE(ui.clessidra);
    n = 4000;
    msg.AggiornaInvio();
    EXPECT_EQ(ui.stato, c.conAvviso4000);
    EXPECT_TRUE(ui.clessidra);
    // Another action meanwhile shows its own text; once its work is done the line follows the
    // same send again, warning and all.
    msg.MsgBarraStato(3);
    EXPECT_EQ(ui.stato, c.azione);
    n = 100;
    msg.MsgBarraStato(0);
    EXPECT_EQ(ui.stato, c.conAvviso100);
    n = 0;
    msg.AggiornaInvio();
    EXPECT_EQ(ui.stato, c.avviso);
    EXPECT_FALSE(ui.clessidra);
    msg.AggiornaInvio();
    EXPECT_EQ(ui.stato, c.avviso);
    // The next status text replaces it, and its clear leaves the line empty.
    msg.MsgBarraStato(3);
    msg.MsgBarraStato(0);
    EXPECT_EQ(ui.stato, "");

    // The exit waiting for a send keeps a warning already given beside the bytes left.
    n = 2000;
    msg.AvvisoDuranteInvio(11);
    msg.SeguiInvioInUscita();
    EXPECT_EQ(ui.stato, c.conAvviso2000);
    EXPECT_TRUE(ui.clessidra);
    n = 0;
    msg.AggiornaInvio();
    EXPECT_EQ(ui.stato, c.avviso);

    // Nothing left on its way: a notice at once.
    msg.AvvisoDuranteInvio(11);
    EXPECT_EQ(ui.stato, c.avviso);
    EXPECT_FALSE(ui.clessidra);
  }
}

TEST_F(InvioVisibileTest, LateCycleNoticeInBothLanguages) {
  msg_.ImpostaLingua(2);
  msg_.AvvisoBarraStato(11);
  EXPECT_EQ(ui_.stato, "i5 may have missed some data");
  EXPECT_FALSE(ui_.clessidra);
  msg_.ImpostaLingua(1);
  msg_.AvvisoBarraStato(11);
  EXPECT_EQ(ui_.stato, "L'i5 può aver perso dei dati");
}

}  // namespace
}  // namespace vuded
