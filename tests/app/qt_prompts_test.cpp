// QtPrompts: the message boxes (icon, title, text, buttons, answer) and the status line.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/QtPrompts.h"
#include "core/messages/Messaggi.h"

namespace vuded {
namespace {

struct Visto {
  bool trovato = false;
  QMessageBox::Icon icona = QMessageBox::NoIcon;
  QString titolo, testo;
  QMessageBox::StandardButtons pulsanti;
  QWidget* genitore = nullptr;
  int larghezza = 0, larghezzaTitolo = 0;  // the box's width, its title's in a bold font
};

// Waits for the modal box, records what it shows and presses `premi` (or Escape when NoButton).
void Rispondi(Visto& v, QMessageBox::StandardButton premi, int tentativi = 200) {
  QTimer::singleShot(0, [&v, premi, tentativi] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      if (tentativi > 0) Rispondi(v, premi, tentativi - 1);
      return;
    }
    v.trovato = true;
    v.icona = box->icon();
    v.titolo = box->windowTitle();
    v.testo = box->text();
    v.pulsanti = box->standardButtons();
    v.genitore = box->parentWidget();
    QFont grassetto = box->font();
    grassetto.setBold(true);
    v.larghezza = box->width();
    v.larghezzaTitolo = QFontMetrics(grassetto).horizontalAdvance(box->windowTitle());
    if (premi == QMessageBox::NoButton)
      box->reject();
    else
      box->button(premi)->click();
  });
}

TEST(QtPrompts, BoxesShowTheButtonsAndReturnTheClassicValues) {
  struct Caso {
    Pulsanti pulsanti;
    QMessageBox::StandardButtons attesi;
    QMessageBox::StandardButton premi;
    int risposta;
  };
  const Caso casi[] = {
      {Pulsanti::Ok, QMessageBox::Ok, QMessageBox::Ok, RispostaOk},
      {Pulsanti::SiNo, QMessageBox::Yes | QMessageBox::No, QMessageBox::No, RispostaNo},
      {Pulsanti::SiNoAnnulla, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes,
       RispostaSi},
      {Pulsanti::SiNoAnnulla, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel,
       RispostaAnnulla},
      {Pulsanti::RiprovaAnnulla, QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry, RispostaRiprova},
  };
  QWidget finestra;
  QtPrompts ui(&finestra);
  for (const auto& c : casi) {
    Visto v;
    Rispondi(v, c.premi);
    int r = ui.Mostra(c.pulsanti, "Apertura di ", "Il file è stato modificato\r\nSalvare le modifiche ?");
    ASSERT_TRUE(v.trovato);
    EXPECT_EQ(r, c.risposta);
    EXPECT_EQ(v.pulsanti, c.attesi);
    EXPECT_EQ(v.icona, QMessageBox::Warning);
    EXPECT_EQ(v.titolo, QString::fromUtf8("Apertura di "));
    EXPECT_EQ(v.testo, QString::fromUtf8("Il file è stato modificato\nSalvare le modifiche ?"));
    EXPECT_EQ(v.genitore, &finestra);
  }
}

// Names from the instrument's files and file names are bytes, one character each (Latin-1): a
// question's title (a caption holding an accented name, or byte FF), a name put into a message
// text and into a status text show as those characters; the program's own texts stay UTF-8.
TEST(QtPrompts, Latin1NamesInTitlesAndTexts) {
  QtPrompts ui;
  Messaggi msg(ui);
  msg.ImpostaLingua(1);
  const std::string caption = "Edit Arrangement  CAF\xC9.arr / Caff\xE8 \xFF";
  {
    Visto v;
    Rispondi(v, QMessageBox::No);
    EXPECT_EQ(msg.AvvisoSiNo(1, caption), RispostaNo);
    ASSERT_TRUE(v.trovato);
    EXPECT_EQ(v.titolo, QString::fromUtf8("Edit Arrangement  CAFÉ.arr / Caffè ÿ"));
    EXPECT_EQ(v.testo, QString::fromUtf8("Il file è stato modificato\nSalvare le modifiche ?"));
  }
  {
    Visto v;
    Rispondi(v, QMessageBox::Ok);
    msg.MsgErrore(5, "Apertura di Caff\xE8 e canzoni della domenica.sty", "Caff\xE8.sty");
    ASSERT_TRUE(v.trovato);
    EXPECT_EQ(v.titolo, QString::fromUtf8("Apertura di Caffè e canzoni della domenica.sty"));
    EXPECT_EQ(v.testo, QString::fromUtf8("File Caffè.sty assente"));
    // Wide enough for its title beside the frame's icon and three buttons (about 100 pixels),
    // which the window system would cut otherwise ("Apert... i5ArrA").
    EXPECT_GE(v.larghezza, v.larghezzaTitolo + 100);
  }
  auto etichetta = std::make_unique<QLabel>();
  ui.ImpostaEtichettaStato(etichetta.get());
  msg.MsgBarraStato(6, "Caff\xE8.arr");
  EXPECT_EQ(etichetta->text(), QString::fromUtf8("Apertura di Caffè.arr"));
  msg.MsgBarraStato(0);
}

TEST(QtPrompts, TextIsPlainAndParentMayBeNull) {
  QtPrompts ui;
  Visto v;
  Rispondi(v, QMessageBox::Ok);
  ui.Mostra(Pulsanti::Ok, "t", "File <b>x</b>.arr");
  ASSERT_TRUE(v.trovato);
  EXPECT_EQ(v.genitore, nullptr);
  EXPECT_EQ(v.testo, "File <b>x</b>.arr");
}

TEST(QtPrompts, EscapeGivesTheSafeAnswer) {
  QtPrompts ui;
  struct Caso {
    Pulsanti pulsanti;
    int risposta;
  };
  for (const auto& c : {Caso{Pulsanti::SiNoAnnulla, RispostaAnnulla}, Caso{Pulsanti::RiprovaAnnulla, RispostaAnnulla},
                        Caso{Pulsanti::Ok, RispostaOk}}) {
    Visto v;
    Rispondi(v, QMessageBox::NoButton);
    EXPECT_EQ(ui.Mostra(c.pulsanti, "t", "x"), c.risposta);
    ASSERT_TRUE(v.trovato);
  }
}

// A Yes/No question is answered only by its buttons: Escape and the frame's close do nothing.
TEST(QtPrompts, YesNoIgnoresEscapeAndClose) {
  QtPrompts ui;
  bool trovato = false, apertoDopo = false;
  std::function<void(int)> prova = [&](int tentativi) {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      if (tentativi > 0) QTimer::singleShot(0, [&, tentativi] { prova(tentativi - 1); });
      return;
    }
    trovato = true;
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(box, &esc);
    box->close();
    apertoDopo = box->isVisible();
    box->button(QMessageBox::Yes)->click();
  };
  QTimer::singleShot(0, [&] { prova(200); });
  EXPECT_EQ(ui.Mostra(Pulsanti::SiNo, "t", "x"), RispostaSi);
  ASSERT_TRUE(trovato);
  EXPECT_TRUE(apertoDopo);
}

TEST(QtPrompts, StatusLineAndWaitPointer) {
  ASSERT_EQ(QApplication::overrideCursor(), nullptr);
  auto etichetta = std::make_unique<QLabel>();
  QtPrompts ui;
  ui.BarraStato("Opening i5DBArr", true);  // no label yet: only the pointer
  EXPECT_TRUE(ui.Clessidra());
  ui.ImpostaEtichettaStato(etichetta.get());
  ui.BarraStato("Apertura di <i>i5DBArr</i>", true);
  EXPECT_EQ(etichetta->text(), QString::fromUtf8("Apertura di <i>i5DBArr</i>"));
  EXPECT_EQ(etichetta->textFormat(), Qt::PlainText);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  ui.BarraStato("", false);
  EXPECT_EQ(etichetta->text(), "");
  EXPECT_FALSE(ui.Clessidra());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // two shows, one clear: nothing stacked
  ui.BarraStato("", false);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  // A label destroyed before the prompts is simply no longer written.
  ui.BarraStato("x", true);
  etichetta.reset();
  ui.BarraStato("", false);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A box shown while the status line holds the wait pointer shows the normal pointer; the wait
// pointer comes back once it is answered.
TEST(QtPrompts, BoxShowsTheNormalPointerWhileWaiting) {
  QtPrompts ui;
  ui.BarraStato("Loading Styles", true);
  bool trovato = false;
  const QCursor* durante = reinterpret_cast<const QCursor*>(1);
  std::function<void(int)> prova = [&](int tentativi) {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      if (tentativi > 0) QTimer::singleShot(0, [&, tentativi] { prova(tentativi - 1); });
      return;
    }
    trovato = true;
    durante = QApplication::overrideCursor();
    box->button(QMessageBox::Ok)->click();
  };
  QTimer::singleShot(0, [&] { prova(200); });
  ui.Mostra(Pulsanti::Ok, "t", "x");
  ASSERT_TRUE(trovato);
  EXPECT_EQ(durante, nullptr);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  ui.BarraStato("", false);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(QtPrompts, DestroyedWhileWaitingRestoresThePointer) {
  {
    QtPrompts ui;
    ui.BarraStato("Loading Styles", true);
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace vuded
