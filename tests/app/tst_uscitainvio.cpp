// Long sends a user can see, in the main window over a paced MIDI transport (10000 bytes a second
// here, so that a dump takes about a second): the status line
// shows the bytes left and clears when the send is over; a late transport cycle during a send is
// reported on the status line and in the MIDI monitor, beside the bytes left that keep counting
// down (read on the main window's own status label, in both languages, for Load Arr clicked in a
// file window and while Exit waits); Exit while bytes are queued keeps the
// window painting and showing the bytes left, and the program ends once the queue is empty (the
// port closed after the last byte, every byte sent in order).
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ApriFile.h"
#include "app/QtPrompts.h"
#include "app/frmMain.h"
#include "arrangements/frmArrU.h"
#include "core/files/FileLayer.h"
#include "core/messages/ScriptedPrompts.h"
#include "programs/frmMsgEx.h"
#include "shell/NomiStrumento.h"
#include "shell/Sistema.h"
#include "support/BackendFinto.h"
#include "support/FileProva.h"
#include "support/FinestreTest.h"

using namespace vuded;

namespace {

std::string SysEx(std::size_t n) {
  std::string s(n, '\0');
  s.front() = '\xF0';
  for (std::size_t i = 1; i + 1 < n; ++i) s[i] = static_cast<char>((i * 7) & 0x7F);
  s.back() = '\xF7';
  return s;
}

// Counts the paint events of a widget.
struct ContaPaint : QObject {
  int n = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++n;
    return false;
  }
};

// The largest gap between the ticks of a 5 ms timer on the window's thread.
struct Battito : QObject {
  QTimer t;
  QElapsedTimer orologio;
  qint64 ultimo = -1;
  qint64 massimo = 0;
  Battito() {
    t.setInterval(5);
    connect(&t, &QTimer::timeout, this, [this] {
      const qint64 ora = orologio.elapsed();
      if (ultimo >= 0) massimo = std::max(massimo, ora - ultimo);
      ultimo = ora;
    });
    orologio.start();
    t.start();
  }
};

// What the status label showed, in order (each text once), with the pointer beside it.
struct Riga {
  QString testo;
  bool clessidra;
};

}  // namespace

class TstUscitaInvio : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dir_;
  std::shared_ptr<RegistroMidi> reg_;
  BackendFinto* backend_ = nullptr;
  std::unique_ptr<ScriptedPrompts> ui_;
  std::unique_ptr<QtPrompts> qt_;
  std::unique_ptr<Sistema> sys_;
  std::unique_ptr<frmMain> main_;

  void Accoda(const std::string& b) {
    sys_->midi.st.MidiHdr = b;
    sys_->midi.InviaSysEx();
  }

  // The program over the fake paced transport, talking to the user through ui.
  void Costruisci(UserPrompts& ui, int lingua) {
    main_.reset();
    sys_.reset();
    reg_ = std::make_shared<RegistroMidi>();
    reg_->cadenzato = true;
    auto be = std::make_unique<BackendFinto>(reg_);
    backend_ = be.get();
    sys_ = std::make_unique<Sistema>(ui, std::move(be));
    sys_->msg.ImpostaLingua(lingua);
    sys_->nomi = CostruisciNomiStrumento();
    QCOMPARE(sys_->midi.ApriMidiOut(), 0);
    sys_->avvio.MidiOutAperto = true;
    sys_->midi.ImpostaVelocita(10000);  // 9588 bytes in about a second
    main_ = std::make_unique<frmMain>(*sys_);
    main_->show();
  }

  // The program as the user runs it, its status text on the main window's EtichettaStato, in the
  // language of the row; a user arrangement file of 64 arrangements open in a window (nothing
  // sent by the opening).
  frmArrU* FileSuEtichetta() {
    QFETCH(int, lingua);
    qt_ = std::make_unique<QtPrompts>();
    Costruisci(*qt_, lingua);
    if (QTest::currentTestFailed()) return nullptr;
    sys_->midi.ImpostaVelocita(5000);  // the dump of Load Arr in about two seconds
    const std::string path = dir_->filePath("song.arr").toStdString();
    ScriviFileAtomico(path, FileArrNomi());
    DialogoApriFinto dialogo;
    dialogo.risposta = {path, 1, false};
    frmMain_mnuOpenArrU_Click(*main_, dialogo);
    QMdiSubWindow* s = sys_->fin.FormArrU[1];
    return s ? qobject_cast<frmArrU*>(s->widget()) : nullptr;
  }

  // Follows EtichettaStato every few milliseconds until fine says so (or 10 s pass); each text seen once.
  std::vector<Riga> Segui(const std::function<bool()>& fine) {
    std::vector<Riga> righe;
    QElapsedTimer t;
    t.start();
    for (;;) {
      const QString testo = main_->EtichettaStato->text();
      if (righe.empty() || righe.back().testo != testo) righe.push_back({testo, qt_->Clessidra()});
      if (fine() || t.elapsed() > 10000) break;
      QTest::qWait(5);
    }
    return righe;
  }

  // A message box would wait for a click that never comes: it is closed and counted.
  int scatole_ = 0;
  QTimer guardiaScatole_;

  // The texts of a row: the action's status text, then the bytes left alone and with the
  // warning beside them (patterns, the count captured), then the warning alone.
  static void Righe() {
    QTest::addColumn<int>("lingua");
    QTest::addColumn<QString>("azione");
    QTest::addColumn<QString>("invio");
    QTest::addColumn<QString>("invioConAvviso");
    QTest::addColumn<QString>("avviso");
    QTest::newRow("English") << 2 << "Loading Arrangement" << "^Sending: (\\d+) bytes left$"
                             << "^Sending: (\\d+) bytes left - i5 may have missed some data$"
                             << "i5 may have missed some data";
    QTest::newRow("Italian") << 1 << "Trasmissione Arrangement" << "^Invio: ancora (\\d+) byte$"
                             << "^Invio: ancora (\\d+) byte - L'i5 può aver perso dei dati$"
                             << "L'i5 può aver perso dei dati";
  }

 private slots:
  void initTestCase() {
    guardiaScatole_.setInterval(100);
    connect(&guardiaScatole_, &QTimer::timeout, this, [this] {
      if (QWidget* w = QApplication::activeModalWidget()) {
        ++scatole_;
        if (auto* d = qobject_cast<QDialog*>(w))
          d->done(QDialog::Rejected);  // a question that ignores Escape and close ends too
        else
          w->close();
      }
    });
    guardiaScatole_.start();
  }
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    qputenv("VUDED21_SYSDIR", dir_->path().toUtf8());
    scatole_ = 0;
    ui_ = std::make_unique<ScriptedPrompts>();
    Costruisci(*ui_, 2);
  }
  void cleanup() {
    main_.reset();
    sys_.reset();
    ui_.reset();
    qt_.reset();
    dir_.reset();
  }

  void xrunNelMezzoDiLoadArr_data() { Righe(); }
  // Load Arr clicked, a late cycle half-way through the dump: the status label showed the bytes
  // left; after the late cycle it shows them still counting down, with the hourglass, the warning
  // beside them; once the dump is out the warning stays alone with the normal pointer. Nothing is
  // sent again.
  void xrunNelMezzoDiLoadArr() {
    QFETCH(QString, azione);
    QFETCH(QString, invio);
    QFETCH(QString, invioConAvviso);
    QFETCH(QString, avviso);
    frmArrU* w = FileSuEtichetta();
    QVERIFY(w);
    QTest::qWait(50);
    QVERIFY(reg_->Byte().empty());

    QTest::mouseClick(w->CommLoad, Qt::LeftButton);
    QCOMPARE(main_->EtichettaStato->text(), azione);
    const QRegularExpression reInvio(invio), reConAvviso(invioConAvviso);
    // Some bytes out, most still to go: the late cycle comes then.
    QTRY_VERIFY(reInvio.match(main_->EtichettaStato->text()).hasMatch() &&
                reInvio.match(main_->EtichettaStato->text()).captured(1).toInt() < 9000);
    QVERIFY(qt_->Clessidra());
    const int primaDelXrun = reInvio.match(main_->EtichettaStato->text()).captured(1).toInt();
    QVERIFY2(primaDelXrun > 4000, qPrintable(main_->EtichettaStato->text()));
    backend_->Xrun();
    const std::vector<Riga> righe = Segui([&] { return main_->EtichettaStato->text() == avviso; });
    QCOMPARE(righe.back().testo, avviso);
    QVERIFY(!righe.back().clessidra);
    // Before the warning alone: the bytes left (of the time before the late cycle was seen), then
    // the bytes left with the warning beside them, going down, never the warning alone.
    int conAvviso = 0;
    int precedente = primaDelXrun + 1;
    for (std::size_t i = 0; i + 1 < righe.size(); ++i) {
      const QRegularExpressionMatch m = reConAvviso.match(righe[i].testo);
      if (!m.hasMatch()) {
        QVERIFY2(conAvviso == 0 && reInvio.match(righe[i].testo).hasMatch(), qPrintable(righe[i].testo));
        continue;
      }
      const int n = m.captured(1).toInt();
      QVERIFY2(n < precedente, qPrintable(righe[i].testo));
      QVERIFY(righe[i].clessidra);
      precedente = n;
      ++conAvviso;
    }
    QVERIFY2(conAvviso >= 2, qPrintable(QString::number(conAvviso)));
    // The warning outlasts the send.
    QTest::qWait(450);
    QCOMPARE(main_->EtichettaStato->text(), avviso);
    QCOMPARE(reg_->Messaggi().size(), std::size_t(1));
    QCOMPARE(reg_->Byte().size(), std::size_t(9588));
    QCOMPARE(scatole_, 0);
  }

  void xrunMentreUscitaAttende_data() { Righe(); }
  // Exit while the dump of Load Arr is on its way, a late cycle while the exit waits: the label
  // shows the bytes left, then the bytes left counting down with the warning beside them; the
  // program ends once the dump is out, the warning alone on the label.
  void xrunMentreUscitaAttende() {
    QFETCH(QString, invio);
    QFETCH(QString, invioConAvviso);
    QFETCH(QString, avviso);
    frmArrU* w = FileSuEtichetta();
    QVERIFY(w);
    QTest::mouseClick(w->CommLoad, Qt::LeftButton);
    const QRegularExpression reInvio(invio), reConAvviso(invioConAvviso);
    QTRY_VERIFY(reInvio.match(main_->EtichettaStato->text()).hasMatch());
    main_->mnuExit->trigger();
    QVERIFY(main_->isVisible());
    QTest::qWait(250);
    const QRegularExpressionMatch prima = reInvio.match(main_->EtichettaStato->text());
    QVERIFY2(prima.hasMatch() && prima.captured(1).toInt() > 4000, qPrintable(main_->EtichettaStato->text()));
    backend_->Xrun();
    const std::vector<Riga> righe = Segui([&] { return !main_->isVisible(); });
    QVERIFY(!main_->isVisible());
    QCOMPARE(main_->EtichettaStato->text(), avviso);
    int conAvviso = 0;
    int precedente = prima.captured(1).toInt() + 1;
    for (const Riga& r : righe) {
      const QRegularExpressionMatch m = reConAvviso.match(r.testo);
      if (!m.hasMatch()) continue;
      QVERIFY2(m.captured(1).toInt() < precedente, qPrintable(r.testo));
      precedente = m.captured(1).toInt();
      ++conAvviso;
    }
    QVERIFY2(conAvviso >= 2, qPrintable(QString::number(conAvviso)));
    QCOMPARE(reg_->Byte().size(), std::size_t(9588));
    QCOMPARE(scatole_, 0);
  }

  // An action's status text: once its work is done, the bytes left with the hourglass, a few
  // times a second, then the line clears by itself.
  void barraStatoDuranteInvio() {
    sys_->msg.MsgBarraStato(2);
    Accoda(SysEx(9588));
    sys_->msg.MsgBarraStato(0);
    QVERIFY(ui_->stato.rfind("Sending: ", 0) == 0);
    QVERIFY(ui_->clessidra);
    QTRY_COMPARE(ui_->stato, std::string());
    QVERIFY(!ui_->clessidra);
    // Several counts were shown, going down.
    int mostrati = 0;
    long precedente = 9589;
    for (const std::string& s : ui_->storiaStato) {
      if (s.rfind("Sending: ", 0) != 0) continue;
      const long n = std::stol(s.substr(9));
      QVERIFY(n < precedente);
      precedente = n;
      ++mostrati;
    }
    QVERIFY2(mostrati >= 2, qPrintable(QString::number(mostrati)));
    QCOMPARE(reg_->Byte(), SysEx(9588));
  }

  // A late cycle during a send: the status line and the open monitor say so; nothing is resent.
  void xrunDuranteInvio() {
    main_->mnuMsgEx->trigger();
    frmMsgEx* monitor = nullptr;
    for (QMdiSubWindow* s : main_->mdiArea->subWindowList())
      if (auto* m = qobject_cast<frmMsgEx*>(s->widget())) monitor = m;
    QVERIFY(monitor);
    Accoda(SysEx(9588));
    backend_->Xrun();
    QTRY_COMPARE(ui_->stato, std::string("i5 may have missed some data"));
    QVERIFY(monitor->TestoMessaggi->toPlainText().contains(QStringLiteral("i5 may have missed some data")));
    sys_->midi.Svuota();
    backend_->Xrun();  // after the send: nothing to say
    ui_->stato.clear();
    QTest::qWait(450);
    QCOMPARE(ui_->stato, std::string());
    QCOMPARE(reg_->Byte(), SysEx(9588));
  }

  // Exit with a dump queued: the window stays, paints and shows the bytes left; a second Exit
  // changes nothing; the program ends when the queue is empty, the port closed after the last
  // byte.
  void uscitaDuranteInvio() {
    ContaPaint paint;
    main_->EtichettaStato->installEventFilter(&paint);
    Battito battito;
    Accoda(SysEx(9588));
    Accoda(std::string("\xF0\x42\x30\x39\x4E\x0A\xF7", 7));
    QTest::qWait(20);
    main_->mnuExit->trigger();
    QVERIFY(main_->isVisible());
    QVERIFY(!main_->menuBar()->isEnabled());
    QVERIFY(ui_->stato.rfind("Sending: ", 0) == 0);
    QVERIFY(ui_->clessidra);
    QTest::qWait(100);
    main_->mnuExit->trigger();  // a second Exit
    QVERIFY(main_->isVisible());
    const std::string ini = dir_->filePath("Vuded21.ini").toStdString();
    QVERIFY(!QFile::exists(QString::fromStdString(ini)));
    const int paintPrima = paint.n;
    QTRY_VERIFY_WITH_TIMEOUT(!main_->isVisible(), 5000);
    // The exit ended as it does without a send: the settings written, the port closed.
    QVERIFY(QFile::exists(QString::fromStdString(ini)));
    QVERIFY2(paint.n > 0 && paintPrima > 0, "the status line was not repainted while the queue drained");
    // Closing the port on the window's thread would stop it for the whole second; a loaded machine
    // may delay a tick by far less.
    QVERIFY2(battito.massimo < 300, qPrintable(QString("largest gap %1 ms").arg(battito.massimo)));
    QCOMPARE(reg_->Byte(), SysEx(9588) + std::string("\xF0\x42\x30\x39\x4E\x0A\xF7", 7));
    const auto chiamate = reg_->Chiamate();
    const auto chiusa = std::find(chiamate.begin(), chiamate.end(), "ChiudiUscita");
    QVERIFY(chiusa != chiamate.end());
    QVERIFY(std::find(chiusa, chiamate.end(), "Invia") == chiamate.end());
    QCOMPARE(ui_->stato, std::string());
    QVERIFY(ui_->boxes.empty());
  }
};

QTEST_MAIN(TstUscitaInvio)
#include "tst_uscitainvio.moc"
