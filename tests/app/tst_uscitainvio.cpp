// Long sends a user can see, in the main window over a paced MIDI transport (10000 bytes a second
// here, so that a dump takes about a second): the status line
// shows the bytes left and clears when the send is over; a late transport cycle during a send is
// reported on the status line and in the MIDI monitor; Exit while bytes are queued keeps the
// window painting and showing the bytes left, and the program ends once the queue is empty (the
// port closed after the last byte, every byte sent in order).
#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <string>

#include "app/frmMain.h"
#include "core/messages/ScriptedPrompts.h"
#include "programs/frmMsgEx.h"
#include "shell/NomiStrumento.h"
#include "shell/Sistema.h"
#include "support/BackendFinto.h"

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

}  // namespace

class TstUscitaInvio : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dir_;
  std::shared_ptr<RegistroMidi> reg_;
  BackendFinto* backend_ = nullptr;
  std::unique_ptr<ScriptedPrompts> ui_;
  std::unique_ptr<Sistema> sys_;
  std::unique_ptr<frmMain> main_;

  void Accoda(const std::string& b) {
    sys_->midi.st.MidiHdr = b;
    sys_->midi.InviaSysEx();
  }

 private slots:
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    qputenv("VUDED21_SYSDIR", dir_->path().toUtf8());
    reg_ = std::make_shared<RegistroMidi>();
    reg_->cadenzato = true;
    auto be = std::make_unique<BackendFinto>(reg_);
    backend_ = be.get();
    ui_ = std::make_unique<ScriptedPrompts>();
    sys_ = std::make_unique<Sistema>(*ui_, std::move(be));
    sys_->msg.ImpostaLingua(2);
    sys_->nomi = CostruisciNomiStrumento();
    QCOMPARE(sys_->midi.ApriMidiOut(), 0);
    sys_->avvio.MidiOutAperto = true;
    sys_->midi.ImpostaVelocita(10000);  // 9588 bytes in about a second
    main_ = std::make_unique<frmMain>(*sys_);
    main_->show();
  }
  void cleanup() {
    main_.reset();
    sys_.reset();
    ui_.reset();
    dir_.reset();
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
    QVERIFY(monitor->Text1->toPlainText().contains(QStringLiteral("i5 may have missed some data")));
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
    main_->Label1->installEventFilter(&paint);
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
