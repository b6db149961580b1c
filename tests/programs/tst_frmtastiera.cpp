// The on-screen keyboard window end to end: opened from View > Keyboard, keys played with the
// mouse (click and hover), sliders moved, the split selector and its link with the arrangement
// editor, the channel change, closing; the bytes read back from the capture output. And the
// window fits a main window of 800 x 600 with no text cut, in both languages.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>
#include <string>

#include "app/frmMain.h"
#include "arrangements/frmArrAB.h"
#include "arrangements/frmEditArr.h"
#include "core/files/FileLayer.h"
#include "programs/frmTastiera.h"
#include "shell/CursoreVerticale.h"
#include "shell/Config.h"
#include "shell/Sistema.h"
#include "support/CursoriProva.h"
#include "support/FileProva.h"
#include "support/FinestreTest.h"
#include "support/TestiTagliati.h"

using namespace vuded;

namespace {

// A bank file: "KORG", 28 header bytes, 64 names, 64 records of 131 bytes (split C4 at byte 17).
std::string FileBanca() {
  return FileArrDaRecord(IntestazioneArrProgressiva(), [](int i) {
    std::string r = Nome10("Arr " + std::to_string(10 + i));
    r.resize(131, '\0');
    r[10] = 5;
    r[16] = 60;
    return r;
  });
}

void Mouse(QWidget* w, QEvent::Type tipo, const QPoint& p, Qt::MouseButton b, Qt::MouseButtons bb) {
  QMouseEvent e(tipo, QPointF(p), w->mapToGlobal(QPointF(p)), b, bb, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

}  // namespace

class TstFrmTastiera : public QObject, BancoProva {
  Q_OBJECT

  frmTastiera* Tastiera() const { return In<frmTastiera>(sys_->fin.FormTastiera); }

  frmTastiera* Apri() {
    main_->mnuTastiera->trigger();
    return Tastiera();
  }

  static void Premi(frmTastiera* t, int tasto) {
    Mouse(t->RiquadroTasti, QEvent::MouseButtonPress, TastiFrame::CentroTasto(tasto), Qt::LeftButton,
          Qt::LeftButton);
  }
  static void Rilascia(frmTastiera* t, int tasto) {
    Mouse(t->RiquadroTasti, QEvent::MouseButtonRelease, TastiFrame::CentroTasto(tasto), Qt::LeftButton,
          Qt::NoButton);
  }
  static void Sopra(frmTastiera* t, int tasto, int yTwips) {
    Mouse(t->RiquadroTasti, QEvent::MouseMove, TastiFrame::CentroTasto(tasto, yTwips), Qt::NoButton,
          Qt::NoButton);
  }

 private slots:
  void init() {
    if (!Prepara()) return;
    MostraFinestra({800, 600});
  }
  void cleanup() { Chiudi(); }

  // Opening sends the sliders and the split; the View item is off while the window is open.
  void apertura() {
    frmTastiera* t = Apri();
    QVERIFY(t);
    QCOMPARE(InviatiHex(), std::string("B0 07 64 B0 0A 40 B0 49 00 B0 48 00 E0 7F 40 B0 01 00 B0 02 00 "
                                       "B0 5B 00 B0 5D 00 F0 42 30 3C 41 02 3C 00 F7"));
    QVERIFY(!main_->mnuTastiera->isEnabled());
    QCOMPARE(sys_->fin.NumWinTool, 1);
    QVERIFY(sys_->fin.TastieraAperta);
    QCOMPARE(t->windowTitle(), QStringLiteral("Keyboard"));
    QCOMPARE(t->CommChiudi->text(), QStringLiteral("&Close"));
    QCOMPARE(t->TestoNotaSplit->text(), QStringLiteral(" C4"));
    QCOMPARE(t->EtichetteOttave[0]->text(), QStringLiteral("C2"));
    QVERIFY(t->CasellaClickKey->isChecked());
    QVERIFY(!t->CasellaHoldNote->isChecked());
    QVERIFY(t->MarcaSplit->isVisible());
  }

  // A key pressed and released with the mouse; Hold Note and Hold Chord from their controls.
  void tastiClick() {
    frmTastiera* t = Apri();
    InviatiHex();
    Premi(t, 24);
    QCOMPARE(InviatiHex(), std::string("90 3C 40"));
    QCOMPARE(t->TestoUltimaNota->text(), QStringLiteral("C/Do (60)"));
    Rilascia(t, 24);
    QCOMPARE(InviatiHex(), std::string("80 3C 40"));
    QCOMPARE(t->TestoUltimaNota->text(), QString());
    Premi(t, 25);  // a black key
    Rilascia(t, 25);
    QCOMPARE(InviatiHex(), std::string("90 3D 40 80 3D 40"));

    t->CasellaHoldNote->click();
    QCOMPARE(InviatiHex(), std::string("B0 7B 00"));
    for (int k : {24, 28, 31}) {
      Premi(t, k);
      Rilascia(t, k);
    }
    QCOMPARE(InviatiHex(), std::string("90 3C 40 90 40 40 90 43 40"));
    t->CommHoldChord->click();
    QVERIFY(!t->CommHoldChord->isEnabled());
    Premi(t, 26);
    Rilascia(t, 26);
    QCOMPARE(InviatiHex(), std::string("B0 7B 00 90 3E 40 90 42 40 90 45 40"));
    QCOMPARE(t->TestoUltimaNota->text(), QStringLiteral("A/La (69)"));
    t->CommAllNoteOff->click();
    QCOMPARE(InviatiHex(), std::string("B0 7B 00"));
    QVERIFY(t->CommHoldChord->isEnabled());
    Premi(t, 26);  // chord mode ended: one note
    QCOMPARE(InviatiHex(), std::string("90 3E 40"));
  }

  // Hover mode: the note under the pointer sounds; off the keys it stops.
  void tastiHover() {
    frmTastiera* t = Apri();
    t->CasellaClickKey->click();
    QVERIFY(!t->CasellaHoldNote->isEnabled());
    QVERIFY(!t->CommHoldChord->isEnabled());
    InviatiHex();
    Sopra(t, 24, 500);
    Sopra(t, 26, 500);
    QCOMPARE(InviatiHex(), std::string("90 3C 40 80 3C 40 90 3E 40"));
    Sopra(t, 26, 1380);
    QCOMPARE(InviatiHex(), std::string("80 3E 40"));
    QCOMPARE(t->TestoUltimaNota->text(), QStringLiteral("D/Re (62)"));
    Sopra(t, 28, 500);
    QEvent fuori(QEvent::Leave);
    QApplication::sendEvent(t->RiquadroTasti, &fuori);
    QCOMPARE(InviatiHex(), std::string("90 40 40 80 40 40"));
  }

  // The Volume slider's thumb dragged up to the top, then down to the bottom: each value reached
  // is sent once, in order, and shown; Pan one step up by its upper arrow; the velocity sliders
  // send nothing.
  void cursori() {
    frmTastiera* t = Apri();
    t->ComboCanale->setCurrentIndex(2);
    InviatiHex();
    CursoreVerticale* volume = t->Cursori[0];
    QCOMPARE(volume->value(), 100);
    int ultimo = 100;
    bool su = true;
    auto unPixel = [&] {
      const std::string inviati = InviatiHex();
      const int v = volume->value();
      if (v == ultimo) {
        QCOMPARE(inviati, std::string());
        return;
      }
      QVERIFY2(su ? v > ultimo : v < ultimo, qPrintable(QString::number(v)));
      QCOMPARE(inviati, "B2 07 " + QString::asprintf("%02X", v).toStdString());
      QCOMPARE(t->EtichetteValori[0]->text(), QString::number(v));
      ultimo = v;
    };
    const QRect freccia = ParteCursore(volume, QStyle::SC_ScrollBarSubLine);
    TrascinaCursore(volume, freccia.bottom() + 1 - ParteCursore(volume, QStyle::SC_ScrollBarSlider).top() - 3,
                    unPixel);
    QCOMPARE(ultimo, 127);
    QCOMPARE(t->EtichetteValori[0]->text(), QStringLiteral("127"));
    QCOMPARE(sys_->config.SetTastiera[5], 127);
    // The top of the trough holds the thumb at 127: nothing of the trough is left above it.
    QVERIFY(ParteCursore(volume, QStyle::SC_ScrollBarSubPage).height() <= 0);
    su = false;
    const QRect giu = ParteCursore(volume, QStyle::SC_ScrollBarAddLine);
    TrascinaCursore(volume, giu.top() - ParteCursore(volume, QStyle::SC_ScrollBarSlider).bottom() + 3, unPixel);
    QCOMPARE(ultimo, 0);
    QCOMPARE(t->EtichetteValori[0]->text(), QStringLiteral("0"));
    QCOMPARE(sys_->config.SetTastiera[5], 0);

    t->Cursori[6]->setValue(0);
    QCOMPARE(InviatiHex(), std::string("E2 7F 00"));
    QCOMPARE(t->EtichetteValori[6]->text(), QStringLiteral("-64"));
    MuoviCursore(t->Cursori[1], Mossa::FrecciaSu);
    QCOMPARE(InviatiHex(), std::string("B2 0A 41"));
    QCOMPARE(t->EtichetteValori[1]->text(), QStringLiteral("1"));
    t->Cursori[2]->setValue(100);
    t->Cursori[3]->setValue(5);
    QCOMPARE(InviatiHex(), std::string());
    Premi(t, 0);
    Rilascia(t, 0);
    QCOMPARE(InviatiHex(), std::string("92 24 64 82 24 05"));
  }

  // Each way of moving a slider by a step or a page, on the slider itself: up raises the value,
  // down lowers it. Channel 3; the split point goes out on the global channel 1.
  void versoDeiCursori_data() {
    QTest::addColumn<int>("cursore");  // 0..10 the controller sliders, 11 the split selector
    QTest::addColumn<Mossa>("mossa");
    QTest::addColumn<int>("prima");
    QTest::addColumn<int>("dopo");
    QTest::addColumn<QString>("testo");  // the value label, or the split note
    QTest::addColumn<QString>("inviati");
    QTest::newRow("Volume, upper arrow") << 0 << Mossa::FrecciaSu << 100 << 101 << "101" << "B2 07 65";
    QTest::newRow("Volume, lower arrow") << 0 << Mossa::FrecciaGiu << 100 << 99 << "99" << "B2 07 63";
    QTest::newRow("Volume, trough above") << 0 << Mossa::PaginaSopra << 100 << 110 << "110" << "B2 07 6E";
    QTest::newRow("Volume, trough below") << 0 << Mossa::PaginaSotto << 100 << 90 << "90" << "B2 07 5A";
    QTest::newRow("Volume, wheel up") << 0 << Mossa::RotellaSu << 100 << 101 << "101" << "B2 07 65";
    QTest::newRow("Volume, wheel down") << 0 << Mossa::RotellaGiu << 100 << 99 << "99" << "B2 07 63";
    QTest::newRow("Volume, Up") << 0 << Mossa::TastoSu << 100 << 101 << "101" << "B2 07 65";
    QTest::newRow("Volume, Down") << 0 << Mossa::TastoGiu << 100 << 99 << "99" << "B2 07 63";
    QTest::newRow("Volume, Page Up") << 0 << Mossa::TastoPagSu << 100 << 110 << "110" << "B2 07 6E";
    QTest::newRow("Volume, Page Down") << 0 << Mossa::TastoPagGiu << 100 << 90 << "90" << "B2 07 5A";
    QTest::newRow("Chorus, trough above") << 10 << Mossa::PaginaSopra << 60 << 70 << "70" << "B2 5D 46";
    QTest::newRow("Bend, upper arrow") << 6 << Mossa::FrecciaSu << 64 << 65 << "1" << "E2 7F 41";
    QTest::newRow("Bend, trough below") << 6 << Mossa::PaginaSotto << 64 << 54 << "-10" << "E2 7F 36";
    QTest::newRow("Split, upper arrow") << 11 << Mossa::FrecciaSu << 55 << 56 << " G3#"
                                        << "F0 42 30 3C 41 02 38 00 F7";
    QTest::newRow("Split, lower arrow") << 11 << Mossa::FrecciaGiu << 55 << 54 << " F3#"
                                        << "F0 42 30 3C 41 02 36 00 F7";
    QTest::newRow("Split, wheel up") << 11 << Mossa::RotellaSu << 55 << 56 << " G3#" << "F0 42 30 3C 41 02 38 00 F7";
    QTest::newRow("Split, Up") << 11 << Mossa::TastoSu << 55 << 56 << " G3#" << "F0 42 30 3C 41 02 38 00 F7";
  }
  void versoDeiCursori() {
    QFETCH(int, cursore);
    QFETCH(Mossa, mossa);
    QFETCH(int, prima);
    QFETCH(int, dopo);
    QFETCH(QString, testo);
    QFETCH(QString, inviati);
    frmTastiera* t = Apri();
    t->ComboCanale->setCurrentIndex(2);
    const bool split = cursore == 11;
    CursoreVerticale* c = split ? t->CursoreSplit : t->Cursori[static_cast<std::size_t>(cursore)];
    QLabel* etichetta = split ? t->TestoNotaSplit : t->EtichetteValori[static_cast<std::size_t>(cursore)];
    c->setValue(prima);
    InviatiHex();
    const RotellaUnPasso rotella;
    MuoviCursore(c, mossa);
    QCOMPARE(c->value(), dopo);
    QCOMPARE(etichetta->text(), testo);
    QCOMPARE(QString::fromStdString(InviatiHex()), inviati);
  }

  // A click on a slider lets it take the arrow keys.
  void cursoreTieneITasti() {
    frmTastiera* t = Apri();
    CursoreVerticale* volume = t->Cursori[0];
    QCOMPARE(volume->value(), 100);
    QTest::mouseClick(volume->Barra(), Qt::LeftButton, Qt::NoModifier,
                      ParteCursore(volume, QStyle::SC_ScrollBarSlider).center());
    QTRY_VERIFY(volume->Barra()->hasFocus());
    InviatiHex();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(volume->value(), 101);
    QCOMPARE(InviatiHex(), std::string("B0 07 65"));
  }

  // Changing the channel while notes are held silences them on the old channel.
  void canale() {
    frmTastiera* t = Apri();
    t->CasellaHoldNote->click();
    Premi(t, 24);
    Rilascia(t, 24);
    InviatiHex();
    t->ComboCanale->setCurrentIndex(4);
    QCOMPARE(InviatiHex(), std::string("B0 7B 00"));
    Premi(t, 24);
    QCOMPARE(InviatiHex(), std::string("94 3C 40"));
  }

  // The split selector, the octave, the mode buttons.
  void splitEModi() {
    frmTastiera* t = Apri();
    InviatiHex();
    MuoviCursore(t->CursoreSplit, Mossa::FrecciaSu);
    QCOMPARE(t->CursoreSplit->value(), 61);
    QCOMPARE(InviatiHex(), std::string("F0 42 30 3C 41 02 3D 00 F7"));
    QCOMPARE(t->TestoNotaSplit->text(), QStringLiteral(" C4#"));
    const int prima = t->MarcaSplit->x();
    t->CursoreOttava->setValue(3);
    QCOMPARE(InviatiHex(), std::string("F0 42 30 3C 41 02 3D 00 F7"));
    QCOMPARE(t->EtichetteOttave[0]->text(), QStringLiteral("C3"));
    QVERIFY(t->MarcaSplit->x() < prima);
    Premi(t, 0);
    QCOMPARE(InviatiHex(), std::string("90 30 40"));
    t->CommSongPlay->click();
    QCOMPARE(InviatiHex(), std::string("F0 42 30 39 4E 06 F7 B0 7B 00"));
    QVERIFY(!t->MarcaSplit->isVisible());
    QVERIFY(!t->CursoreSplit->isEnabled());
    t->CommArrPlay->click();
    QCOMPARE(InviatiHex(), std::string("F0 42 30 39 4E 0A F7 B0 7B 00"));
    QVERIFY(t->MarcaSplit->isVisible());
    QVERIFY(t->CursoreSplit->isEnabled());
  }

  // Closing silences the keyboard channel and keeps its settings for the next opening.
  void chiusura() {
    frmTastiera* t = Apri();
    t->CasellaHoldNote->click();
    t->ComboCanale->setCurrentIndex(6);
    t->CursoreOttava->setValue(1);
    t->CursoreSplit->setValue(48);
    Premi(t, 0);
    InviatiHex();
    t->CommChiudi->click();
    QCOMPARE(InviatiHex(), std::string("B6 7B 00"));
    QTRY_VERIFY(!sys_->fin.FormTastiera);
    QVERIFY(main_->mnuTastiera->isEnabled());
    QCOMPARE(sys_->fin.NumWinTool, 0);
    const auto& set = sys_->config.SetTastiera;
    QCOMPARE(set[1], 6);
    QCOMPARE(set[2], 1);
    QCOMPARE(set[3], 1);
    QCOMPARE(set[4], 1);
    QCOMPARE(set[16], 48);
    // The settings record 1 as written at exit: the sixteen keyboard bytes from offset 29.
    const std::string r1 = CodificaRecord1(sys_->config, 2, sys_->strumento.GlobalChannel,
                                           std::string(250, '\0'));
    const std::string attesi = {6, 1, 1, 1, 100, 64, 64, 64, 0, 0, 64, 0, 0, 0, 0, 48};
    QVERIFY(r1.substr(29, 16) == attesi);
    t = Apri();
    QCOMPARE(t->ComboCanale->currentIndex(), 6);
    QVERIFY(t->CasellaHoldNote->isChecked());
    QCOMPARE(t->TestoNotaSplit->text(), QStringLiteral(" C3"));
  }

  // At 800 x 600 the whole window lies in the main window's area and every text is whole, in
  // both languages.
  void entraIn800x600() {
    for (int lingua : {2, 1}) {
      sys_->msg.ImpostaLingua(lingua);
      frmTastiera* t = Apri();
      QVERIFY(t);
      QApplication::processEvents();
      QMdiSubWindow* s = sys_->fin.FormTastiera;
      QVERIFY2(NellArea(s), qPrintable(MisureNellArea(s)));
      const QStringList tagliati = TestiTagliati(t, t->windowTitle(), SpazioPulsanti::TestoEMinimo);
      QVERIFY2(tagliati.isEmpty(), qPrintable(tagliati.join(QLatin1Char('\n'))));
      QCOMPARE(t->CommChiudi->text(), lingua == 1 ? QStringLiteral("&Chiudi") : QStringLiteral("&Close"));
      s->close();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }

  // The arrangement editor's split change moves the keyboard's selector, which sends its own
  // parameter change before the editor's.
  void splitDallEditor() {
    BancheNelDir();
    ScriviFileAtomico(sys_->avvio.PathArrA, FileBanca());
    main_->mnuWArrA_Click();
    QMdiSubWindow* s = sys_->fin.FormArrAB[1];
    QVERIFY(s);
    auto* banca = qobject_cast<frmArrAB*>(s->widget());
    QListWidget* lista = banca->Lista();
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(3)).center());
    QTRY_VERIFY(!banca->TimerSelezione->isActive());
    QTest::mouseClick(banca->CommEdit(), Qt::LeftButton);
    QMdiSubWindow* se = sys_->fin.FormEditArr;
    QVERIFY(se);
    auto* editor = qobject_cast<frmEditArr*>(se->widget());
    frmTastiera* t = Apri();
    InviatiHex();
    editor->CursoriOrizzontali[2]->setValue(72);
    QCOMPARE(InviatiHex(), std::string("F0 42 30 3C 41 02 48 00 F7 F0 42 30 3C 41 02 48 00 F7"));
    QCOMPARE(t->CursoreSplit->value(), 72);
    QCOMPARE(t->TestoNotaSplit->text(), QStringLiteral(" C5"));
    // The keyboard's own selector leaves the editor as it is.
    t->CursoreSplit->setValue(50);
    QCOMPARE(InviatiHex(), std::string("F0 42 30 3C 41 02 32 00 F7"));
    QCOMPARE(editor->CursoriOrizzontali[2]->value(), 72);
    // Closed, the keyboard no longer follows.
    t->CommChiudi->click();
    QVERIFY(!sys_->fin.TastieraAperta);
    QVERIFY(!sys_->fin.SplitTastiera);
    InviatiHex();
    editor->CursoriOrizzontali[2]->setValue(70);
    QCOMPARE(InviatiHex(), std::string("F0 42 30 3C 41 02 46 00 F7"));
  }
};

QTEST_MAIN(TstFrmTastiera)
#include "tst_frmtastiera.moc"
