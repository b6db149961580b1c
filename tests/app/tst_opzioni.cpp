// The Preferences menu: each option's byte of the settings file before and after a click on its
// item, the language for the next run, MIDI Thru switching the transport's thru routing and its
// input; the notice window frmAvviso2.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "app/QtPrompts.h"
#include "app/frmAvviso2.h"
#include "app/frmHelp.h"
#include "app/frmMain.h"
#include "core/files/CartellaSistema.h"
#include "core/files/FileLayer.h"
#include "core/files/FileSty.h"
#include "core/messages/ScriptedPrompts.h"
#include "shell/Config.h"
#include "shell/Sistema.h"
#include "support/BackendFinto.h"

using namespace vuded;

namespace {

// Prompts that record the notices apart from the boxes.
class PromptsAvviso : public ScriptedPrompts {
 public:
  void MostraAvviso(const std::string& titolo, const std::string& testo) override {
    avvisi.push_back(titolo + "|" + testo);
  }
  std::vector<std::string> avvisi;
};

}  // namespace

class TstOpzioni : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  std::unique_ptr<PromptsAvviso> ui_;
  std::shared_ptr<RegistroMidi> reg_;
  std::unique_ptr<Sistema> sys_;
  std::unique_ptr<frmMain> w_;

  // The settings file as the exit writes it.
  std::string Rec1() {
    if (!SalvaConfig(sys_->config, sys_->strumento, sys_->msg)) return {};
    return LeggiFile(PathSistema(kNomeFileConfig)).substr(0, kLunRecConfig);
  }

  QAction* Voce(const QString& nome) { return w_->findChild<QAction*>(nome); }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    qputenv("VUDED21_SYSDIR", dir_.path().toUtf8());
  }

  void init() {
    // A first run in Italian: every option off, the status line on.
    std::remove(PathSistema(kNomeFileConfig).c_str());
    ui_ = std::make_unique<PromptsAvviso>();
    reg_ = std::make_shared<RegistroMidi>();
    sys_ = std::make_unique<Sistema>(*ui_, std::make_unique<BackendFinto>(reg_));
    QVERIFY(CaricaConfig(sys_->config, sys_->strumento, sys_->msg, [] { return 1; }));
    w_ = std::make_unique<frmMain>(*sys_);
    w_->MDIForm_Load();
  }

  void cleanup() {
    w_.reset();
    sys_.reset();
    reg_.reset();
    ui_.reset();
  }

  // Each item: its byte in record 1 before and after one click, and the other bytes it moves.
  void offsetOpzioni_data() {
    QTest::addColumn<QString>("voce");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("prima");
    QTest::addColumn<int>("dopo");
    QTest::addColumn<QList<int>>("altri");  // offset, value after, ...
    QTest::newRow("Read Only File") << "mnuRdOnly" << 16 << 0 << 1 << QList<int>{};
    QTest::newRow("Change Program") << "mnuChangeProgram" << 17 << 0 << 1 << QList<int>{};
    QTest::newRow("Load Styles (New Arr)") << "mnuCaricaStiliNuovoArr" << 19 << 0 << 1 << QList<int>{};
    QTest::newRow("Load Styles") << "mnuCaricaStiliArr" << 20 << 0 << 1 << QList<int>{};
    QTest::newRow("Show Program") << "mnuVisualizzaPrograms" << 21 << 0 << 1 << QList<int>{};
    QTest::newRow("Load Program checks Show Program") << "mnuCaricaPrograms" << 22 << 0 << 1 << QList<int>{21, 1};
    QTest::newRow("English for the next run") << "mnuInglese" << 24 << 1 << 2 << QList<int>{};
    QTest::newRow("Update Automatically i5DBArr") << "mnuAddi5DBArr" << 25 << 0 << 1 << QList<int>{};
    QTest::newRow("Show Status Bar") << "mnuVisBarraStato" << 26 << 1 << 0 << QList<int>{};
    QTest::newRow("Load Arrangement") << "mnuCaricaArr" << 27 << 0 << 1 << QList<int>{};
    QTest::newRow("MIDI Thru") << "mnuMIDIThru" << 45 << 0 << 1 << QList<int>{};
  }
  void offsetOpzioni() {
    QFETCH(QString, voce);
    QFETCH(int, offset);
    QFETCH(int, prima);
    QFETCH(int, dopo);
    QFETCH(QList<int>, altri);
    const std::string r0 = Rec1();
    QCOMPARE(r0.size(), std::size_t(250));
    QCOMPARE(static_cast<int>(static_cast<unsigned char>(r0[static_cast<std::size_t>(offset)])), prima);
    QAction* a = Voce(voce);
    QVERIFY(a);
    a->trigger();
    const std::string r1 = Rec1();
    QCOMPARE(static_cast<int>(static_cast<unsigned char>(r1[static_cast<std::size_t>(offset)])), dopo);
    // Nothing else of record 1 moves, but the bytes listed.
    std::string atteso = r0;
    atteso[static_cast<std::size_t>(offset)] = static_cast<char>(dopo);
    for (int i = 0; i + 1 < altri.size(); i += 2) atteso[static_cast<std::size_t>(altri[i])] = static_cast<char>(altri[i + 1]);
    QCOMPARE(r1, atteso);
    // A second click puts the byte back (the language stays: choosing it again does nothing).
    a->trigger();
    const std::string r2 = Rec1();
    const int tornato = voce == "mnuInglese" ? dopo : prima;
    QCOMPARE(static_cast<int>(static_cast<unsigned char>(r2[static_cast<std::size_t>(offset)])), tornato);
  }

  // The language switch changes the language stored for the next run and the user guide's at
  // once; the texts shown stay in the language of this run.
  void linguaProssimaEsecuzione() {
    w_->mnuInglese->trigger();
    QCOMPARE(sys_->msg.st.Lingua, 2);
    QCOMPARE(sys_->msg.Testo(47), std::string("Guida Utente"));
    QCOMPARE(ui_->Testi(), std::vector<std::string>{"Il cambio avrà effetto alla prossima esecuzione del programma"});
    QCOMPARE(ui_->boxes[0].titolo, std::string("Cambio lingua"));
    // The user guide follows at once: the English file, under this run's caption.
    sys_->avvio.PathGuidaEn = dir_.filePath("Vuded21UserGuide.txt").toStdString();
    ScriviFileAtomico(sys_->avvio.PathGuidaEn, "UserGuide.txt\r\nHello");
    w_->mnuGuida->trigger();
    auto* guida = w_->findChild<frmHelp*>();
    QVERIFY(guida);
    QCOMPARE(guida->TestoGuida->toPlainText(), QString("Hello"));
    QCOMPARE(guida->windowTitle(), QString("Vuded21 - i5 Plinvar v 2.1  Guida Utente"));
    w_->mnuItaliano->trigger();
    QCOMPARE(sys_->msg.st.Lingua, 1);
    QCOMPARE(ui_->boxes.size(), std::size_t(2));
    QVERIFY(w_->mnuItaliano->isChecked() && !w_->mnuInglese->isChecked());
  }

  // MIDI Thru: on connects the input to the output and starts the input; off disconnects and
  // stops it. The transport carries the thru itself (ALSA subscription, JACK connection).
  void midiThru() {
    QCOMPARE(sys_->midi.ApriMidiOut(), 0);
    QCOMPARE(sys_->midi.ApriMidiIn(), 0);
    reg_->Azzera();
    QVERIFY(!w_->mnuMIDIThru->isChecked());
    w_->mnuMIDIThru->trigger();
    QVERIFY(sys_->config.MidiThru);
    QCOMPARE(reg_->Chiamate(), (std::vector<std::string>{"ThruOn", "AvviaIngresso"}));
    reg_->Azzera();
    w_->mnuMIDIThru->trigger();
    QVERIFY(!sys_->config.MidiThru);
    QCOMPARE(reg_->Chiamate(), (std::vector<std::string>{"ThruOff", "FermaIngresso"}));
    // With MIDI switched off nothing reaches the transport; the option still follows the mark.
    sys_->midi.st.MidiAbilitato = 0;
    reg_->Azzera();
    w_->mnuMIDIThru->trigger();
    QVERIFY(sys_->config.MidiThru);
    QVERIFY(reg_->Chiamate().empty());
  }

  // A file that is not a style file is reported in the notice window; a style file is not.
  void avvisoStile() {
    const std::string path = dir_.filePath("rotto.sty").toStdString();
    ScriviFileAtomico(path, std::string(200, 'z'));
    QCOMPARE(CaricaFileSty(path, sys_->file, sys_->msg), int(StyNonValido));
    QCOMPARE(ui_->avvisi, std::vector<std::string>{"Apertura di rotto.sty|Formato dati errato"});
    QVERIFY(ui_->boxes.empty());
  }

  // frmAvviso2: caption, Close, centred on the main window in whole twips.
  void frmAvviso2Centrato() {
    QCOMPARE(frmAvviso2::Centro(QSize(12000, 9000), QSize(3000, 1500)), QPoint(4500, 3750));
    QCOMPARE(frmAvviso2::Centro(QSize(9615, 7215), QSize(4005, 1995)), QPoint(2805, 2610));
    QWidget principale;
    principale.setGeometry(100, 100, 800, 600);
    principale.show();
    frmAvviso2 a(&principale);
    a.EtichettaAvviso->setText("x");
    a.Form_Load(&principale);
    QCOMPARE(a.windowTitle(), QString("i5 Plinvar"));
    QCOMPARE(a.CommClose->text(), QString("&Close"));
    const QRect m = principale.frameGeometry();
    const QRect f = a.frameGeometry();
    QVERIFY(qAbs((f.center() - m.center()).x()) <= 2);
    QVERIFY(qAbs((f.center() - m.center()).y()) <= 2);
    a.show();
    a.CommClose->click();
    QVERIFY(!a.isVisible());
  }
};

QTEST_MAIN(TstOpzioni)
#include "tst_opzioni.moc"
