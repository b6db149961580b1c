// The MIDI monitor window: opening, size and position in twips, the echo and its gate.
#include "programs/frmMsgEx.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <filesystem>
#include <memory>

#include "core/messages/ScriptedPrompts.h"
#include "core/midi/MidiBackend.h"

namespace vuded {
namespace {

class MsgExTest : public ::testing::Test {
 protected:
  MsgExTest() {
    area.resize(1000, 800);
    area.show();
    port.st.MidiAbilitato = 0;  // built and logged, not sent
    strumento.GlobalChannel = 2;
    invio.monitor = &monitor;
  }
  ~MsgExTest() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  ScriptedPrompts prompts;
  Messaggi msg{prompts};
  MidiPort port{msg, CreaBackendMidi("none")};
  StatoStrumento strumento;
  Invio invio{port, strumento, msg};
  StatoMsgEx stato;
  int caricate = 0, attivate = 0, scaricate = 0;
  MonitorMsgEx monitor{stato, msg,
                       AgganciMsgEx{[this] { ++caricate; }, [this] { ++attivate; }, [this] { ++scaricate; }}};
  QMdiArea area;
};

TEST_F(MsgExTest, OpensAtTheSavedSizeAndLogsTheLastMessage) {
  invio.InviaParamSysEx(7, 300, 0);  // never opened: nothing to write to
  EXPECT_EQ(monitor.Finestra(), nullptr);
  EXPECT_FALSE(strumento.LogMonitor);

  stato.Top = 300;
  stato.Left = 600;
  frmMsgEx* f = monitor.Apri(strumento, &area);
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(strumento.LogMonitor);
  EXPECT_TRUE(stato.mnuMsgExDisabilitato);
  EXPECT_EQ(caricate, 1);
  EXPECT_EQ(attivate, 1);
  EXPECT_EQ(f->windowTitle(), "Messaggi MIDI");
  // At the first run 3100 x 6550 twips; 15 twips a pixel.
  EXPECT_EQ(f->Cornice()->size(), QSize(437, 207));
  EXPECT_EQ(f->Cornice()->pos(), QPoint(40, 20));
  EXPECT_TRUE(f->TestoMessaggi->isReadOnly());
  EXPECT_TRUE(f->TestoMessaggi->toPlainText().isEmpty());

  invio.InviaModeGlobal();
  invio.InviaParamSysEx(7, 300, 0);
  EXPECT_EQ(f->TestoMessaggi->toPlainText(), "F0 42 32 3C 41 07 2C 02 F7 \n\n");

  // Closed: size and position kept without drift, logging stops though LogMonitor stays set.
  QPointer<QPlainTextEdit> testo = f->TestoMessaggi;
  f->Cornice()->close();
  EXPECT_EQ(scaricate, 1);
  EXPECT_FALSE(stato.mnuMsgExDisabilitato);
  EXPECT_EQ(stato.MsgExHeight, 3100);
  EXPECT_EQ(stato.MsgExWidth, 6550);
  EXPECT_EQ(stato.Top, 300);
  EXPECT_EQ(stato.Left, 600);
  EXPECT_TRUE(strumento.LogMonitor);
  invio.InviaParamSysEx(9, 1, 0);
  ASSERT_TRUE(testo);  // not deleted yet
  EXPECT_EQ(testo->toPlainText(), "F0 42 32 3C 41 07 2C 02 F7 \n\n");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(monitor.Finestra(), nullptr);
  EXPECT_TRUE(area.subWindowList().isEmpty());
}

TEST_F(MsgExTest, FollowsResizingAndRemembersTheNewSize) {
  frmMsgEx* f = monitor.Apri(strumento, &area);
  QWidget* cornice = f->Cornice();
  auto testoDentro = [f] {
    const QRect r = f->TestoMessaggi->geometry();
    EXPECT_GE(r.width(), 0);
    EXPECT_GE(r.height(), 0);
    EXPECT_LE(r.right(), f->width() - 1);
    EXPECT_LE(r.bottom(), f->height() - 1);
    return r;
  };
  cornice->resize(600, 300);
  const QRect grande = testoDentro();
  cornice->resize(300, 150);
  const QRect piccolo = testoDentro();
  EXPECT_LT(piccolo.width(), grande.width());
  EXPECT_LT(piccolo.height(), grande.height());
  cornice->move(30, 10);
  cornice->close();
  EXPECT_EQ(stato.MsgExWidth, 4500);
  EXPECT_EQ(stato.MsgExHeight, 2250);
  EXPECT_EQ(stato.Left, 450);
  EXPECT_EQ(stato.Top, 150);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // Reopened: the remembered size, an empty text.
  invio.InviaParamSysEx(1, 1, 0);
  f = monitor.Apri(strumento, &area);
  EXPECT_EQ(f->Cornice()->size(), QSize(300, 150));
  EXPECT_TRUE(f->TestoMessaggi->toPlainText().isEmpty());
  EXPECT_EQ(caricate, 2);
}

// The window never gets smaller than its text box's minimum (three lines of eight bytes): neither
// by a resize nor by Window > Cascade, which once left it 120 x 28 pixels and saved so.
TEST_F(MsgExTest, NeverSmallerThanThreeLinesOfBytes) {
  frmMsgEx* f = monitor.Apri(strumento, &area);
  const QFontMetrics fm = f->TestoMessaggi->fontMetrics();
  auto leggibile = [&] {
    EXPECT_GE(f->TestoMessaggi->contentsRect().height(), 3 * fm.lineSpacing());
    EXPECT_GE(f->TestoMessaggi->contentsRect().width(), fm.horizontalAdvance("F0 42 30 4C 00 00 00 F7 "));
    EXPECT_LE(f->TestoMessaggi->geometry().bottom(), f->height() - 1);
  };
  f->Cornice()->resize(1, 1);
  leggibile();
  area.cascadeSubWindows();
  leggibile();
  EXPECT_GE(f->Cornice()->width(), 120 + 1);
  f->Cornice()->close();
  EXPECT_GE(stato.MsgExHeight, 3 * fm.lineSpacing() * 15);
}

// Saved geometries are checked before use (twips; the area is 1000 x 800 pixels): a size below
// the window's minimum takes the first-run 6550 x 3100, a title bar outside the area the top left.
TEST_F(MsgExTest, SavedGeometryIsCheckedBeforeUse) {
  struct Caso {
    const char* nome;
    int top, left, height, width;
    QRect attesa;
  };
  const Caso casi[] = {
      {"as saved", 300, 600, 3000, 6000, QRect(40, 20, 400, 200)},
      {"zero record: Left -16000, no size", 0, -16000, 0, 0, QRect(0, 0, 437, 207)},
      {"cascaded to 120 x 28 pixels", 450, 450, 420, 1800, QRect(30, 30, 437, 207)},
      {"title bar below the area", 12000, 600, 3000, 6000, QRect(0, 0, 400, 200)},
      {"left of the area", 300, -9000, 3000, 6000, QRect(0, 0, 400, 200)},
  };
  for (const Caso& c : casi) {
    stato.Top = c.top;
    stato.Left = c.left;
    stato.MsgExHeight = c.height;
    stato.MsgExWidth = c.width;
    frmMsgEx* f = monitor.Apri(strumento, &area);
    EXPECT_EQ(QRect(f->Cornice()->pos(), f->Cornice()->size()), c.attesa) << c.nome;
    f->Cornice()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(MsgExTest, TopLevelWindowWithoutMdiArea) {
  frmMsgEx* f = monitor.Apri(strumento);
  EXPECT_EQ(f->Cornice(), f);
  EXPECT_EQ(f->size(), QSize(437, 207));
  invio.InviaParamSysEx(7, 300, 0);
  EXPECT_EQ(f->TestoMessaggi->toPlainText(), "F0 42 32 3C 41 07 2C 02 F7 \n\n");
  f->close();
  EXPECT_FALSE(monitor.Aperto());
  EXPECT_EQ(stato.MsgExWidth, 6550);
}

}  // namespace
}  // namespace vuded
