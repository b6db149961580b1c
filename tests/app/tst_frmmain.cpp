// The main window on the offscreen platform: menus after the load in both languages, the status
// line, placement, opening a program file by its two extensions, the mode label, the options,
// menu enabling, the user guide and a cancelled exit.
#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>
#include <memory>

#include "shell/FinestraFiglia.h"
#include "shell/Istanza.h"
#include "shell/Sistema.h"
#include "app/frmHelp.h"
#include "app/frmMain.h"
#include "core/files/CartellaSistema.h"
#include "core/files/FileLayer.h"
#include "core/files/Percorsi.h"
#include "core/messages/ScriptedPrompts.h"

using namespace vuded;

namespace {

// Writes the bytes exactly as given, in binary mode so CR LF pairs stay as they are, replacing
// anything the file held before; a failed open is not reported, and a later length check then sees
// no file.
void Scrivi(const std::string& path, const std::string& dati) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << dati;
}

// Builds a file image of lunghezza zero bytes whose first four bytes are overwritten by the tag
// (KORG for a program file, KPCC for the other extension below); only the length and the tag
// matter to the shell's checks here.
std::string FilePcg(const char* magia, std::size_t lunghezza = kLenFilePcg) {
  std::string d(lunghezza, '\0');
  d.replace(0, 4, magia);
  return d;
}

// A child window with a document and a list, as the list windows present themselves.
class FigliaProva : public QWidget, public FinestraFiglia {
 public:
  // The Edit button starts disabled, so when it is enabled later, AggMenuTagliaCopia is what
  // enabled it; the list takes several selections, as the shell's own list windows do.
  explicit FigliaProva(WinImage img) : img_(std::move(img)) {
    lista_ = new QListWidget(this);
    lista_->setSelectionMode(QAbstractItemView::MultiSelection);
    edit_ = new QPushButton(this);
    edit_->setEnabled(false);
  }
  WinImage& Tag() override { return img_; }
  QListWidget* Lista() override { return lista_; }
  QPushButton* CommEdit() override { return edit_; }

 private:
  WinImage img_;
  QListWidget* lista_;
  QPushButton* edit_;
};

// A child window whose close runs chiusura; false refuses the close (Cancel at its save question).
class FigliaChiusura : public QWidget {
 public:
  explicit FigliaChiusura(std::function<bool()> chiusura) : chiusura_(std::move(chiusura)) {}

 protected:
  // Each close request asks the function again, so one window can accept its close at exit while
  // another refuses it and stops the whole close of the main window.
  void closeEvent(QCloseEvent* e) override {
    if (chiusura_())
      e->accept();
    else
      e->ignore();
  }

 private:
  std::function<bool()> chiusura_;
};

}  // namespace

// The members are declared as prompts_, sys_, w_, so they are destroyed in the reverse order: the
// window goes before the Sistema it was built on, and the Sistema goes before the prompts it was
// built with. Nuova and cleanup keep the same order by hand.
class TstFrmMain : public QObject {
  Q_OBJECT

 private:
  // Its path is put into VUDED21_SYSDIR before any shell is built; the database, instance and
  // config files named through PathSistema are removed from there between tests.
  QTemporaryDir sysDir_;
  // Holds the user files (program files, arrangement files, guides). It lasts the whole run, so
  // rows that write files choose names that differ from each other.
  QTemporaryDir dati_;
  std::unique_ptr<ScriptedPrompts> prompts_;
  std::unique_ptr<Sistema> sys_;
  std::unique_ptr<frmMain> w_;

  // Joins with "/" and no check, so a name can carry its own extension or leave it to the shell to
  // add one.
  std::string Dati(const std::string& nome) const { return dati_.path().toStdString() + "/" + nome; }

  // A fresh shell; prepara adjusts the state that the load reads.
  frmMain& Nuova(int lingua = 1, const std::function<void(Sistema&)>& prepara = {}) {
    // The old window must go before its Sistema, and the old Sistema before the prompts are
    // replaced, because each one was built on a reference to the next.
    w_.reset();
    sys_.reset();
    prompts_ = std::make_unique<ScriptedPrompts>();
    sys_ = std::make_unique<Sistema>(*prompts_);
    sys_->msg.ImpostaLingua(lingua);
    // Runs after the language is set but before frmMain exists and before MDIForm_Load, so the
    // load reads the prepared config, start paths and position exactly as if they had come from
    // disk.
    if (prepara) prepara(*sys_);
    w_ = std::make_unique<frmMain>(*sys_);
    w_->MDIForm_Load();
    return *w_;
  }

 private slots:
  void initTestCase() {
    QVERIFY(sysDir_.isValid());
    QVERIFY(dati_.isValid());
    // Both variables are set once, before the first Nuova, so every shell built by any test sees
    // the same values.
    qputenv("VUDED21_SYSDIR", sysDir_.path().toUtf8());
    qputenv("VUDED21_MIDI_OUT", "none");
  }

  // The database file decides whether the database menu items are enabled, so it is removed here
  // to keep a row that wrote it from enabling them in the next test.
  void cleanup() {
    w_.reset();
    sys_.reset();
    std::remove(PathSistema(kNomeFileDB).c_str());
  }

  void menuDopoLoad_data() {
    QTest::addColumn<int>("lingua");
    QTest::addColumn<bool>("db");
    QTest::addColumn<bool>("opzioni");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("nuovoArr");
    QTest::addColumn<QString>("esci");
    QTest::addColumn<QString>("finestra");
    QTest::addColumn<QString>("msgEx");
    // The two rows flip each option, so a menu item that does not follow its own option fails in
    // one row or the other; the rows also set different languages, so texts are checked in both.
    QTest::newRow("italiano, senza database") << 1 << false << true << "&File" << "&Nuovo Arr" << "&Esci"
                                              << "Fi&nestra" << "Messaggi MIDI";
    QTest::newRow("english, database") << 2 << true << false << "&File" << "&New Arr" << "E&xit" << "&Window"
                                       << "MIDI Messages";
  }
  void menuDopoLoad() {
    QFETCH(int, lingua);
    QFETCH(bool, db);
    QFETCH(bool, opzioni);
    // Any file at the database path counts as present: this 14-byte file is enough to enable the
    // database items, and the buffer checked at the end is still the full record size of 27221
    // bytes.
    if (db) Scrivi(PathSistema(kNomeFileDB), "i5DBArr-record");
    frmMain& w = Nuova(lingua, [&](Sistema& s) {
      StatoConfig& c = s.config;
      // A pattern, and its complement in the other row.
      c.OptCaricaArr = opzioni;
      c.OptCaricaStiliArr = !opzioni;
      c.OptCaricaStiliNuovoArr = opzioni;
      c.OptVisualizzaPrograms = !opzioni;
      c.OptCaricaPrograms = opzioni;
      c.OptChangeProgram = !opzioni;
      c.OptRdOnly = opzioni;
      c.OptAggDBArr = !opzioni;
      c.MidiThru = opzioni;
      c.OptBarraStato = !opzioni;
      // Entry 0 is padded to 250 characters with spaces; the caption checked later shows the path
      // without that padding.
      c.RecentFiles[0] = "/home/u/a.arr" + std::string(237, ' ');
      c.RecentFiles[1] = "/home/u/b.pcg";
      // An entry of spaces only counts as empty, so the list stops here and entry 3 stays hidden
      // even though it holds a path.
      c.RecentFiles[2] = std::string(250, ' ');
      c.RecentFiles[3] = "/home/u/after-a-gap.arr";
    });

    QCOMPARE(w.windowTitle(), QString("Vuded21 - i5 Plinvar v 2.1 "));
    QTEST(w.mnuFile->title(), "file");
    QTEST(w.mnuNewArr->text(), "nuovoArr");
    QTEST(w.mnuExit->text(), "esci");
    QTEST(w.mnuWindow->title(), "finestra");
    QTEST(w.mnuMsgEx->text(), "msgEx");
    QCOMPARE(w.mnuHelp->title(), QString("&?"));
    QCOMPARE(w.mnuWProgB->text(), QString("P&rogram B"));
    QCOMPARE(w.mnuTaglia->shortcut(), QKeySequence("Ctrl+Z"));
    QCOMPARE(w.mnuExit->shortcut(), QKeySequence("Ctrl+X"));
    QCOMPARE(w.mnuWArrB->shortcut(), QKeySequence("Ctrl+B"));

    QCOMPARE(w.mnuItaliano->isChecked(), lingua == 1);
    QCOMPARE(w.mnuInglese->isChecked(), lingua == 2);
    QCOMPARE(w.mnuCaricaArr->isChecked(), opzioni);
    QCOMPARE(w.mnuCaricaStiliArr->isChecked(), !opzioni);
    QCOMPARE(w.mnuCaricaStiliNuovoArr->isChecked(), opzioni);
    QCOMPARE(w.mnuVisualizzaPrograms->isChecked(), !opzioni);
    QCOMPARE(w.mnuCaricaPrograms->isChecked(), opzioni);
    QCOMPARE(w.mnuChangeProgram->isChecked(), !opzioni);
    QCOMPARE(w.mnuRdOnly->isChecked(), opzioni);
    QCOMPARE(w.mnuAddi5DBArr->isChecked(), !opzioni);
    QCOMPARE(w.mnuMIDIThru->isChecked(), opzioni);
    QCOMPARE(w.mnuVisBarraStato->isChecked(), !opzioni);
    // OptBarraStato is set to the opposite of opzioni, so the status line is hidden exactly when
    // opzioni is true.
    QCOMPARE(w.BarraStato->isHidden(), opzioni);

    for (QAction* a : {w.mnuTaglia, w.mnuCopia, w.mnuIncolla, w.mnuChiudi, w.mnuSalva, w.mnuSalvaAs})
      QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
    QVERIFY(!w.mnuWindow->isEnabled());
    QVERIFY(w.mnuView->isEnabled() && w.mnuWArrA->isEnabled() && w.mnuMsgEx->isEnabled());
    QCOMPARE(w.mnuModifica->isEnabled(), db);
    QCOMPARE(w.mnuWFindID->isEnabled(), db);
    QCOMPARE(w.mnuAggArr->isEnabled(), db);
    QCOMPARE(w.mnuWEditDBArr->isEnabled(), db);
    // With no database file the buffer stays empty; with one it holds the whole record size,
    // whatever the file's real length.
    QCOMPARE(sys_->file.BufDBArr.size(), db ? std::size_t(27221) : std::size_t(0));  // the whole record

    // Recent files up to the first empty entry.
    QVERIFY(w.mnuSep16->isVisible());
    QCOMPARE(w.mnuRecentFile[0]->text(), QString("&1  /home/u/a.arr"));
    QVERIFY(w.mnuRecentFile[1]->isVisible());
    QVERIFY(!w.mnuRecentFile[2]->isVisible());
    QVERIFY(!w.mnuRecentFile[3]->isVisible());
    QVERIFY(prompts_->boxes.empty());
  }

  void barraStato_data() {
    QTest::addColumn<bool>("visibile");
    QTest::addColumn<int>("lingua");
    // Every status text, a name put in as "i5DBArr"; last, the bytes left of a send with the
    // late-cycle warning beside them.
    QTest::addColumn<QStringList>("stati");
    // The texts are the longest forms of each status message in each language, so a label wide
    // enough for these is wide enough for the rest.
    QTest::newRow("status line shown, italian")
        << true << 1
        << QStringList{"Elaborazione File Style", "Trasmissione Style", "Trasmissione Arrangement",
                       "Trasmissione Program", "Apertura di i5DBArr", "Elaborazione di i5DBArr",
                       "Aggiornamento di i5DBArr", "Nessun Program da trasmettere",
                       "Invio: ancora 1234567 byte - L'i5 può aver perso dei dati"};
    QTest::newRow("status line hidden, english")
        << false << 2
        << QStringList{"Processing File Style", "Loading Styles", "Loading Arrangement", "Loading Program",
                       "Opening i5DBArr", "Processing i5DBArr", "Update i5DBArr", "No program to send",
                       "Sending: 1234567 bytes left - i5 may have missed some data"};
  }
  // The status line: a strip 300 twips (20 pixels) high, shown by its option; six labels left
  // to right EtichettaVersione, EtichettaModo, EtichettaStato, EtichettaUltimoStile,
  // EtichettaArrInviato, EtichettaProgramInviato, each at the top of the strip and 10 twips
  // shorter than it, EtichettaVersione 20 twips from the left, none reaching into the next;
  // EtichettaVersione holds its fixed text and the others start empty.
  void barraStato() {
    QFETCH(bool, visibile);
    QFETCH(int, lingua);
    QFETCH(QStringList, stati);
    frmMain& w = Nuova(lingua, [&](Sistema& s) { s.config.OptBarraStato = visibile; });
    QCOMPARE(w.BarraStato->isHidden(), !visibile);
    // 300 twips at 15 twips per pixel gives 20 pixels.
    QCOMPARE(w.BarraStato->height(), 20);
    const QLabel* const ordine[] = {w.EtichettaVersione,    w.EtichettaModo,      w.EtichettaStato,
                                    w.EtichettaUltimoStile, w.EtichettaArrInviato, w.EtichettaProgramInviato};
    for (const QLabel* l : ordine) {
      QCOMPARE(l->parentWidget(), w.BarraStato);
      QCOMPARE(l->y(), 0);
      // 290 twips / 15 = 19.33, cut down to 19 pixels.
      QCOMPARE(l->height(), 19);  // 290 twips
      QVERIFY(l->width() > 0);
    }
    // 20 twips / 15 = 1.33, cut down to 1 pixel.
    QCOMPARE(w.EtichettaVersione->x(), 1);  // 20 twips
    // geometry().right() is x + width - 1, so being strictly below the next label's x means the
    // two labels touch at most and never overlap.
    for (std::size_t k = 0; k + 1 < std::size(ordine); ++k)
      QVERIFY2(ordine[k]->geometry().right() < ordine[k + 1]->x(), qPrintable(ordine[k + 1]->objectName()));
    QCOMPARE(w.EtichettaVersione->text(), QString("i5 Plinvar v 2.1 - 2000"));
    for (QLabel* l : {w.EtichettaStato, w.EtichettaModo, w.EtichettaUltimoStile, w.EtichettaArrInviato,
                      w.EtichettaProgramInviato})
      QVERIFY(l->text().isEmpty());

    // Each label shows the longest text it can hold whole, measured in its own font: the text and
    // the indent a framed label keeps from its left edge fit in the label's contents.
    auto cabe = [](QLabel* l, const QString& testo) {
      const QFontMetrics fm = l->fontMetrics();
      // A negative indent (QLabel's default) is replaced by half the width of an 'x' in the
      // label's own font, the indent a framed label keeps from its left edge.
      const int rientro = l->indent() >= 0 ? l->indent() : fm.horizontalAdvance(QLatin1Char('x')) / 2;
      // What the label needs is the text width plus the indent plus the margin on both sides,
      // compared with the room inside the frame.
      const int serve = fm.horizontalAdvance(testo) + rientro + 2 * l->margin();
      const bool ok = serve <= l->contentsRect().width();
      if (!ok) qWarning("%s: \"%s\" needs %d pixels, has %d", qPrintable(l->objectName()), qPrintable(testo), serve,
                        l->contentsRect().width());
      return ok;
    };
    QVERIFY(cabe(w.EtichettaVersione, "i5 Plinvar v 2.1 - 2000"));
    for (const char* modo : {"Mode: ARR PLAY", "Mode: SONG PLAY", "Mode: GLOBAL"}) QVERIFY(cabe(w.EtichettaModo, modo));
    for (const QString& t : stati) QVERIFY(cabe(w.EtichettaStato, t));
    // A style file name of 24 characters (the longest the instance file keeps) and its ".sty".
    QVERIFY(cabe(w.EtichettaUltimoStile, "Liscio e balli 1998 sera.sty"));
    QVERIFY(cabe(w.EtichettaUltimoStile, "SONGS.sty"));
    // Names of 10 characters: the instrument's own and Latin-1 ones from a file.
    for (QLabel* l : {w.EtichettaArrInviato, w.EtichettaProgramInviato})
      for (const char* nome : {"SlowString", "HammerPno", "Harpsicord", "SynBrass 1", "ContraBass"})
        QVERIFY(cabe(l, nome));
    // The Latin-1 bytes are turned into the accented letters, which may be wider than plain
    // letters in the label's font.
    QVERIFY(cabe(w.EtichettaArrInviato, QString::fromLatin1("Caff\xE8 Ol\xE9")));
    // In an 800-pixel main window nothing of the strip is cut.
    QVERIFY2(w.EtichettaProgramInviato->geometry().right() < 800,
             qPrintable(QString::number(w.EtichettaProgramInviato->geometry().right())));
  }

  void posizione_data() {
    QTest::addColumn<int>("stato");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("width");
    QTest::addColumn<QRect>("atteso");  // null: the designed geometry
    // The position fields are in twips and are divided by 15: left 3000 gives x 200, top 1500
    // gives y 100, width 6000 gives 400, height 4500 gives 300.
    QTest::newRow("normal") << 0 << 1500 << 3000 << 4500 << 6000 << QRect(200, 100, 400, 300);
    QTest::newRow("minimized ignores the position") << 1 << 1500 << 3000 << 4500 << 6000 << QRect();
    QTest::newRow("maximized ignores the position") << 2 << 1500 << 3000 << 4500 << 6000 << QRect();
    // State 7 is neither 1 (minimized) nor 2 (maximized), so no flag is set and the design
    // geometry is kept, like the two rows that ignore the saved position.
    QTest::newRow("unknown state leaves the design") << 7 << 1500 << 3000 << 4500 << 6000 << QRect();
  }
  void posizione() {
    QFETCH(int, stato);
    QFETCH(QRect, atteso);
    QFETCH(int, top);
    QFETCH(int, left);
    QFETCH(int, height);
    QFETCH(int, width);
    frmMain& w = Nuova(1, [&](Sistema& s) { s.config.PosMain = {0, top, left, height, width, stato}; });
    QCOMPARE(w.windowState().testFlag(Qt::WindowMinimized), stato == 1);
    QCOMPARE(w.windowState().testFlag(Qt::WindowMaximized), stato == 2);
    // A null rectangle marks the rows where only the design size, 800 x 600, is checked, since the
    // saved position must not be used in them.
    if (atteso.isNull()) {
      QCOMPARE(w.size(), QSize(800, 600));
    } else {
      QCOMPARE(QRect(w.pos(), w.size()), atteso);
    }
  }

  void posizioneFuoriSchermo_data() {
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("left");
    // Each row puts the saved window far outside any screen, to the left, below, and to the right
    // and above.
    QTest::newRow("far left") << 1500 << -16000;
    QTest::newRow("far below") << 32000 << 3000;
    QTest::newRow("far right, above") << -16000 << 16000;
  }
  void posizioneFuoriSchermo() {
    QFETCH(int, top);
    QFETCH(int, left);
    frmMain& w = Nuova(1, [&](Sistema& s) { s.config.PosMain = {0, top, left, 4500, 6000, 0}; });
    const QRect schermo = QGuiApplication::primaryScreen()->availableGeometry();
    // Whatever the size of the offscreen screen, the whole window must lie inside its available
    // area.
    QVERIFY2(schermo.contains(QRect(w.pos(), w.size())),
             qPrintable(QString("%1,%2 on %3x%4").arg(w.x()).arg(w.y()).arg(schermo.width()).arg(schermo.height())));
    // Only the position is moved: the saved size, 6000 x 4500 twips, still gives 400 x 300 pixels.
    QCOMPARE(w.size(), QSize(400, 300));
  }

  // A zero settings record (a first run that did not end normally: Top and Left -16000, no size)
  // or a size below the main window's minimum (170 x 80): the design size, 800 x 600, at the top
  // left of the main screen, or the whole screen when that would not fit it with its frame.
  void posizioneNonValida_data() {
    QTest::addColumn<QList<int>>("posMain");
    QTest::newRow("zero record") << QList<int>{0, -16000, -16000, 0, 0, 0};
    // A width of 2550 twips gives 170 pixels and a height of 1200 gives 80, and a top of -300
    // gives y -20, which puts the title bar above the screen.
    QTest::newRow("170 x 80, title bar off the top") << QList<int>{0, -300, 1500, 1200, 2550, 0};
  }
  void posizioneNonValida() {
    QFETCH(QList<int>, posMain);
    frmMain& w = Nuova(1, [&](Sistema& s) {
      for (int k = 0; k < 6; ++k) s.config.PosMain[static_cast<std::size_t>(k)] = posMain[k];
    });
    const QRect schermo = QGuiApplication::primaryScreen()->availableGeometry();
    // 16 and 40 are the room kept here for the frame and title bar. The branch follows the
    // screen's real size, so this test holds on a large or a small screen.
    if (schermo.width() >= 800 + 16 && schermo.height() >= 600 + 40) {
      QVERIFY(!w.windowState().testFlag(Qt::WindowMaximized));
      QCOMPARE(QRect(w.pos(), w.size()), QRect(schermo.topLeft(), QSize(800, 600)));
    } else {
      QVERIFY(w.windowState().testFlag(Qt::WindowMaximized));
    }
  }

  void openPcgFile_data() {
    QTest::addColumn<int>("lenPcg");  // -1 absent
    QTest::addColumn<bool>("pcc");    // a valid ".pcc" exists
    QTest::addColumn<int>("occupati");
    QTest::addColumn<int>("risultato");
    QTest::addColumn<QString>("base");
    // Both files exist and the program file has the full length, so the ".pcg" is opened and the
    // ".pcc" is ignored.
    QTest::newRow("pcg of 14255 bytes wins over pcc") << 14255 << true << 0 << 0 << ".pcg";
    QTest::newRow("pcg of another length stays, pcc opens") << 100 << true << 0 << 0 << ".pcc";
    QTest::newRow("pcg absent") << -1 << true << 0 << 0 << ".pcc";
    // A ".pcg" of zero bytes is deleted and the ".pcc" opens instead; the length check at the end
    // sees no ".pcg" left.
    QTest::newRow("pcg empty is deleted") << 0 << true << 0 << 0 << ".pcc";
    // With neither file the result is 1, but the name still comes back with ".pcc" on it.
    QTest::newRow("neither file") << -1 << false << 0 << 1 << ".pcc";
    // All 16 slots are taken, so the open is refused with result 1 before any extension is added
    // to the name.
    QTest::newRow("all slots in use") << 14255 << true << 16 << 1 << "";
    // The last free slot, index 15, is filled; after that the Open menu item is expected to be
    // disabled.
    QTest::newRow("the sixteenth file") << 14255 << false << 15 << 0 << ".pcg";
  }
  void openPcgFile() {
    QFETCH(int, lenPcg);
    QFETCH(bool, pcc);
    QFETCH(int, occupati);
    QFETCH(int, risultato);
    QFETCH(QString, base);
    // std::to_string of a char gives its code number ('p' gives "112"); with the length, the pcc
    // flag and the slot count, this gives each row its own files in the shared folder.
    const std::string nome = Dati("song") + std::to_string(QTest::currentDataTag()[0]) +
                             std::to_string(lenPcg) + (pcc ? "c" : "") + std::to_string(occupati);
    // A length of 0 writes an empty ".pcg" and -1 writes none.
    if (lenPcg >= 0) Scrivi(nome + ".pcg", lenPcg == 0 ? std::string() : FilePcg("KORG", static_cast<std::size_t>(lenPcg)));
    if (pcc) Scrivi(nome + ".pcc", FilePcg("KPCC"));

    frmMain& w = Nuova();
    // Marks the first occupati slots as taken before the open, as if those windows were already
    // open.
    for (int k = 0; k < occupati; ++k) sys_->fin.slot.PcgUSlotUsed[static_cast<std::size_t>(k)] = 1;
    std::string b = nome;
    // b is passed by reference and comes back with the extension of the file that was chosen, or
    // unchanged when the open is refused before one is chosen.
    QCOMPARE(w.OpenPcgFile(b), risultato);
    QCOMPARE(QString::fromStdString(b), QString::fromStdString(nome) + base);

    const bool aperta = risultato == 0;
    QCOMPARE(sys_->fin.NumWinPcg, static_cast<std::int16_t>(aperta ? 1 : 0));
    // Index min(occupati, 15) is the first free slot, or the last slot when all 16 were already
    // taken, so it is set either by this open or by the earlier marking.
    QCOMPARE(sys_->fin.slot.PcgUSlotUsed[static_cast<std::size_t>(std::min(occupati, 15))] != 0,
             aperta || occupati == 16);
    // The Open item is disabled only when this open filled the sixteenth slot.
    QCOMPARE(w.mnuOpenPcgU->isEnabled(), !(aperta && occupati == 15));
    if (aperta) {
      QCOMPARE(sys_->fin.KindPcgWin, 12);
      QVERIFY(w.mnuChiudi->isEnabled() && w.mnuSalva->isEnabled() && w.mnuWindow->isEnabled());
    }
    // Files on disk: a non-empty ".pcg" is never touched, an empty or absent one leaves nothing.
    QCOMPARE(LunghezzaFile(nome + ".pcg"), static_cast<long long>(lenPcg > 0 ? lenPcg : -1));
    QVERIFY(prompts_->boxes.empty());
  }

  // Records 2, 5 and 7 marked open, 7's file gone: 2 and 5 reopen in slots 1 and 2, their
  // records move down, and nothing keeps 7 open.
  void riapreProgramFile() {
    Scrivi(Dati("reopen-a.pcg"), FilePcg("KORG"));
    Scrivi(Dati("reopen-b.pcc"), FilePcg("KPCC"));
    frmMain& w = Nuova(1, [&](Sistema& s) {
      auto& t = s.config.PcgWinTab;
      // The second field is the channel and the third the open state; trailing spaces on the path
      // must not stop the file from being found.
      t[2] = {Dati("reopen-a") + std::string(20, ' '), 3, 1, 0, 0, 0, 0};
      // Channel 4 and open state 2; the window title later shows this record as "MIDI Channel 5",
      // one more than the stored value, and as read-only.
      t[5] = {Dati("reopen-b"), 4, 2, 0, 0, 1, 1};
      t[7] = {Dati("reopen-gone"), 0, 1, 0, 0, 0, 0};
    });
    const auto& t = sys_->config.PcgWinTab;
    QCOMPARE(sys_->fin.NumWinPcg, std::int16_t(2));
    QVERIFY(sys_->fin.slot.PcgUSlotUsed[0] && sys_->fin.slot.PcgUSlotUsed[1] && !sys_->fin.slot.PcgUSlotUsed[2]);
    QCOMPARE(TrimDestro(t[1].Path), Dati("reopen-a"));
    QCOMPARE(t[1].OpenState, 1);
    QCOMPARE(t[1].Channel, 3);
    // The moved record keeps the path exactly, while record 1's path is compared after trimming
    // because it was stored with trailing spaces.
    QCOMPARE(t[2].Path, Dati("reopen-b"));
    QCOMPARE(t[2].OpenState, 2);
    // Moving a record down copies it: the old record keeps its path, and only its open state is
    // cleared (checked on the next line).
    QCOMPARE(t[5].Path, Dati("reopen-b"));
    for (int i : {3, 5, 7}) QCOMPARE(t[static_cast<std::size_t>(i)].OpenState, 0);
    // The last file name loaded is cleared because record 7's file does not exist.
    QCOMPARE(sys_->file.NomeFilePcg, std::string());  // the last record did not load
    QVERIFY(w.mnuWindow->isEnabled() && w.mnuSalva->isEnabled());
    // Real windows, with their records' channel and read-only choice.
    QCOMPARE(w.mdiArea->subWindowList().size(), 2);
    QCOMPARE(sys_->fin.FormPcgU[2]->widget()->windowTitle(),
             QString("File Program reopen-b.pcc (2) - MIDI Channel 5 - File di Sola Lettura"));
  }

  // The user arrangement files of the last run: records 3, 5 and 7 open, 5's file deleted since.
  void riapreArrU() {
    std::string arr(kLenFileArr, '\0');
    arr.replace(0, 4, "KORG");
    Scrivi(Dati("reopen-3.arr"), arr);
    Scrivi(Dati("reopen-7.arr"), arr);
    frmMain& w = Nuova();
    auto& t = sys_->config.ArrWinTab;
    // The records are set after the load has already run, so the reopen is started by calling the
    // timer's handler directly. The fields are path, open flag, two numbers, read-only flag and
    // one more.
    t[3] = {Dati("reopen-3") + "  ", 1, 10, 20, 0, 0};
    t[5] = {Dati("reopen-5"), 1, 0, 0, 0, 0};
    t[7] = {Dati("reopen-7"), 2, 30, 40, 1, 0};
    w.TimerRiapriArrU_Timer();
    QVERIFY(!sys_->fin.AutoLoadArrU);  // more than one file: no automatic sending
    const auto& u = sys_->fin.slot.ArrUSlotUsed;
    // The two files that exist take the first two slots in record order, 3 then 7; the missing
    // file takes no slot.
    QVERIFY(u[0] && u[1] && !u[2]);
    QCOMPARE(t[1].Path, Dati("reopen-3"));
    QCOMPARE(t[1].OpenFlag, 1);
    QCOMPARE(t[2].Path, Dati("reopen-7"));
    QCOMPARE(t[2].OpenFlag, 2);
    QCOMPARE(t[2].ReadOnly, 1);
    for (int i : {3, 5, 7}) QCOMPARE(t[static_cast<std::size_t>(i)].OpenFlag, 0);
    QCOMPARE(t[7].Path, Dati("reopen-7"));
    // The file deleted since the last run is reported once.
    QCOMPARE(prompts_->boxes.size(), std::size_t(1));
    // The message is in Italian, the default language of Nuova; its title holds the file name with
    // ".arr" added and without its folder.
    QCOMPARE(prompts_->boxes[0].titolo, std::string("Apertura di reopen-5.arr"));
    QCOMPARE(prompts_->boxes[0].testo, std::string("File assente"));
  }

  void aggModeLabel() {
    frmMain& w = Nuova();
    const std::pair<int, const char*> casi[] = {
        {1, "Mode: SONG PLAY"}, {2, "Mode: GLOBAL"}, {0, "Mode: ARR PLAY"}, {3, "Mode: ARR PLAY"}, {-1, "Mode: ARR PLAY"}};
    for (const auto& [modo, testo] : casi) {
      sys_->strumento.ModoStrumento = modo;
      w.AggModeLabel();
      QCOMPARE(w.EtichettaModo->text(), QString(testo));
    }
    // The senders show the mode through the main window.
    sys_->invio.InviaModeGlobal();
    QCOMPARE(w.EtichettaModo->text(), QString("Mode: GLOBAL"));
  }

  void opzioniProgram() {
    frmMain& w = Nuova();
    // Turning program loading on also turns the program display on, in both the menu and the
    // config.
    w.mnuCaricaPrograms->trigger();
    QVERIFY(w.mnuCaricaPrograms->isChecked() && w.mnuVisualizzaPrograms->isChecked());
    QVERIFY(sys_->config.OptCaricaPrograms && sys_->config.OptVisualizzaPrograms);
    w.mnuVisualizzaPrograms->trigger();  // refused while loading programs is on
    QVERIFY(w.mnuVisualizzaPrograms->isChecked() && sys_->config.OptVisualizzaPrograms);
    // Turning loading off leaves the display on; only after that can the display itself be turned
    // off.
    w.mnuCaricaPrograms->trigger();
    QVERIFY(!w.mnuCaricaPrograms->isChecked() && w.mnuVisualizzaPrograms->isChecked());
    w.mnuVisualizzaPrograms->trigger();
    QVERIFY(!w.mnuVisualizzaPrograms->isChecked() && !sys_->config.OptVisualizzaPrograms);
    w.mnuVisBarraStato->trigger();
    QVERIFY(w.BarraStato->isHidden() && !sys_->config.OptBarraStato);
  }

  void cambioLingua() {
    frmMain& w = Nuova(1);
    // Choosing the language already in use changes nothing and shows no message.
    w.mnuItaliano->trigger();  // the language in use: nothing happens
    QVERIFY(prompts_->boxes.empty());
    QVERIFY(w.mnuItaliano->isChecked() && !w.mnuInglese->isChecked());
    w.mnuInglese->trigger();
    QCOMPARE(sys_->msg.st.Lingua, 2);
    QVERIFY(!w.mnuItaliano->isChecked() && w.mnuInglese->isChecked());
    // The notice is in Italian, the language in use when the choice is made, and it is shown once.
    QCOMPARE(prompts_->boxes.size(), std::size_t(1));
    QCOMPARE(prompts_->boxes[0].titolo, std::string("Cambio lingua"));
    QCOMPARE(prompts_->boxes[0].testo, std::string("Il cambio avrà effetto alla prossima esecuzione del programma"));
    QCOMPARE(w.mnuFile->actions().first()->text(), QString("&Nuovo Arr"));  // texts change next run
    // A second choice of the language that is already chosen shows no second notice.
    w.mnuInglese->trigger();
    QCOMPARE(prompts_->boxes.size(), std::size_t(1));
    QVERIFY(w.mnuInglese->isChecked());
  }

  void aggMenuTagliaCopia_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("nome");      // the selected line holds a name
    QTest::addColumn<int>("clipKind");   // 0 empty clipboard
    QTest::addColumn<bool>("db");
    QTest::addColumn<QString>("atteso");  // enabled: X cut, C copy, P paste, M Edit title, A Save As
    // Kind 3 is a user arrangement; a named line with a writable file enables cut, copy, Edit and
    // Save As, and the empty clipboard leaves paste disabled.
    QTest::newRow("user arr, named") << 3 << false << true << 0 << false << "XCMA";
    QTest::newRow("read-only user arr: copy, no cut") << 3 << true << true << 0 << false << "CMA";
    QTest::newRow("bank A, named: no Save As") << 1 << false << true << 0 << false << "XCM";
    QTest::newRow("empty line, programs in clipboard") << 3 << false << false << 12 << false << "A";
    // Kind 4 with a bank A entry in the clipboard is the only row that enables paste; the empty
    // line disables cut and copy.
    QTest::newRow("new arr, empty line, bank A in clipboard") << 4 << false << false << 1 << false << "PMA";
    // With the database file present, Edit stays enabled even on an empty line of kind 12.
    QTest::newRow("database usable keeps Edit") << 12 << false << false << 0 << true << "MA";
  }
  void aggMenuTagliaCopia() {
    QFETCH(int, kind);
    QFETCH(bool, readOnly);
    QFETCH(bool, nome);
    QFETCH(int, clipKind);
    QFETCH(bool, db);
    QFETCH(QString, atteso);
    if (db) Scrivi(PathSistema(kNomeFileDB), "i5DBArr-record");
    frmMain& w = Nuova();
    // A 100-byte zero image whose byte 1 holds the window kind; the read-only flag is stored in
    // the image too.
    WinImage img(std::string(100, '\0'));
    img.SetByte(1, kind);
    img.SetReadOnly(readOnly);
    auto* f = new FigliaProva(img);
    // The number and the spaces alone make an empty line, and "Pop 1" makes a named one.
    f->Lista()->addItem(nome ? "11  Pop 1     " : "11            ");
    f->Lista()->setCurrentRow(0);
    f->Lista()->item(0)->setSelected(true);
    // AggiungiFiglio gives back the subwindow, so the test window becomes the active child that
    // AggMenuTagliaCopia reads.
    w.mdiArea->setActiveSubWindow(w.AggiungiFiglio(f));
    if (clipKind) {
      // A one-byte clipboard image whose byte is the kind; the check at the end shows ClipKind is
      // read from that byte.
      sys_->clip.ClipImage = WinImage(std::string(1, static_cast<char>(clipKind)));
    }
    w.AggMenuTagliaCopia();
    QString stato;
    if (w.mnuTaglia->isEnabled()) stato += 'X';
    if (w.mnuCopia->isEnabled()) stato += 'C';
    if (w.mnuIncolla->isEnabled()) stato += 'P';
    if (w.mnuModifica->isEnabled()) stato += 'M';
    if (w.mnuSalvaAs->isEnabled()) stato += 'A';
    QCOMPARE(stato, atteso);
    QVERIFY(w.mnuChiudi->isEnabled() && w.mnuSalva->isEnabled());
    // The Edit button is enabled only for a named line in a window of kind 3 or less.
    QCOMPARE(f->CommEdit()->isEnabled(), nome && kind <= 3);
    if (clipKind) QCOMPARE(sys_->clip.ClipKind, clipKind);
  }

  void viewBanche() {
    // English language and a bank A path that does not exist.
    frmMain& w = Nuova(2, [&](Sistema& s) { s.avvio.PathArrA = Dati("i5ArrA-missing"); });
    w.mnuWArrA->trigger();
    // The missing bank is reported once, with an empty title, and no window opens, so the Window
    // menu stays disabled.
    QCOMPARE(prompts_->Testi(), std::vector<std::string>{"File i5ArrA not found"});
    QCOMPARE(prompts_->boxes[0].titolo, std::string());
    QVERIFY(!w.mnuWindow->isEnabled());
    w.mnuWPerc->trigger();
    // The percussion item opens a program-type window counted in NumWinPcg; while it is open its
    // own item is disabled and the Drum item is not.
    QCOMPARE(sys_->fin.KindPcgWin, 11);
    QVERIFY(!w.mnuWPerc->isEnabled() && w.mnuWDrum->isEnabled());
    // Save stays disabled for this window while Close is enabled.
    QVERIFY(w.mnuWindow->isEnabled() && w.mnuChiudi->isEnabled() && !w.mnuSalva->isEnabled());
    QCOMPARE(sys_->fin.NumWinPcg, std::int16_t(1));
    // The percussion window is really open; closing it gives its item back and uncounts it.
    QCOMPARE(w.mdiArea->subWindowList().size(), 1);
    QMdiSubWindow* perc = w.mdiArea->subWindowList().first();
    // The percussion window is built from the frmDrum form.
    QCOMPARE(perc->widget()->objectName(), QString("frmDrum"));
    // Closing the window gives the item back and lowers the count, and with no windows left the
    // Window and Close items are disabled again.
    perc->close();
    QVERIFY(w.mnuWPerc->isEnabled());
    QCOMPARE(sys_->fin.NumWinPcg, std::int16_t(0));
    QVERIFY(!w.mnuWindow->isEnabled() && !w.mnuChiudi->isEnabled());
  }

  void monitor() {
    frmMain& w = Nuova();
    QVERIFY(!sys_->strumento.LogMonitor);
    w.mnuMsgEx->trigger();
    // While the monitor is open its item is disabled and it counts as a tool window in NumWinTool.
    QVERIFY(!w.mnuMsgEx->isEnabled() && w.mnuWindow->isEnabled() && w.mnuChiudi->isEnabled());
    QVERIFY(sys_->strumento.LogMonitor);
    QCOMPARE(sys_->fin.NumWinTool, std::int16_t(1));
    w.mdiArea->subWindowList().first()->close();
    QVERIFY(w.mnuMsgEx->isEnabled());
    QCOMPARE(sys_->fin.NumWinTool, std::int16_t(0));
    QVERIFY(!w.mnuWindow->isEnabled() && !w.mnuChiudi->isEnabled());
  }

  void guida_data() {
    QTest::addColumn<int>("lingua");
    QTest::addColumn<QByteArray>("contenuto");  // null: no file
    QTest::addColumn<QString>("testo");         // null: refused with message code 27
    QTest::newRow("italian guide") << 1 << QByteArray("GuidaUtente.txt\r\nRiga 1\r\nRiga 2") << "Riga 1\nRiga 2";
    QTest::newRow("english key refused in italian") << 1 << QByteArray("UserGuide.txt\r\nLine") << QString();
    QTest::newRow("missing guide") << 2 << QByteArray() << QString();
    // The key line alone, with no line end after it, is refused, and so is one character after the
    // key, while two characters after the key are skipped as the line end.
    QTest::newRow("key alone: read past the end") << 2 << QByteArray("UserGuide.txt") << QString();
    QTest::newRow("one character after the key") << 1 << QByteArray("GuidaUtente.txtx") << QString();
    QTest::newRow("two characters skipped") << 1 << QByteArray("GuidaUtente.txtxyz") << "z";
    // 32010 characters after the key are cut to the first 32000.
    QTest::newRow("cut to 32000 characters")
        << 2 << QByteArray("UserGuide.txt\r\n") + QByteArray(32010, 'x') << QString(32000, 'x');
  }
  void guida() {
    QFETCH(int, lingua);
    QFETCH(QByteArray, contenuto);
    QFETCH(QString, testo);
    const std::string path = Dati(lingua == 1 ? "Vuded21GuidaUtente.txt" : "Vuded21UserGuide.txt");
    // Both languages use the same two paths across rows, so a guide left by an earlier row is
    // removed before this row writes its own or leaves it absent.
    std::remove(path.c_str());
    if (!contenuto.isNull()) Scrivi(path, contenuto.toStdString());
    frmMain& w = Nuova(lingua, [&](Sistema& s) {
      s.avvio.PathGuidaIt = Dati("Vuded21GuidaUtente.txt");
      s.avvio.PathGuidaEn = Dati("Vuded21UserGuide.txt");
    });
    w.mnuGuida->trigger();
    // A refused guide gives one "File assente"/"File not found" message and no window, for a
    // missing file, a key of the wrong language, or a file that ends too early.
    if (testo.isNull()) {
      QCOMPARE(prompts_->boxes.size(), std::size_t(1));
      QCOMPARE(prompts_->boxes[0].testo, std::string(lingua == 1 ? "File assente" : "File not found"));
      QVERIFY(w.mdiArea->subWindowList().isEmpty());
      return;
    }
    QVERIFY(prompts_->boxes.empty());
    auto* guida = qobject_cast<frmHelp*>(w.mdiArea->subWindowList().value(0)->widget());
    QVERIFY(guida);
    // The file's CR LF line ends are compared as plain line feeds in the shown text.
    QCOMPARE(guida->TestoGuida->toPlainText(), testo);
    QCOMPARE(guida->windowTitle(),
             QString("Vuded21 - i5 Plinvar v 2.1  ") + (lingua == 1 ? "Guida Utente" : "User's Guide"));
  }

  void about() {
    frmMain& w = Nuova(2);
    w.mnuInfo->trigger();
    // The About item stays disabled while its window is open and is enabled again when it closes.
    QVERIFY(!w.mnuInfo->isEnabled());
    QMdiSubWindow* s = w.mdiArea->subWindowList().value(0);
    QVERIFY(s);
    QCOMPARE(s->widget()->windowTitle(), QString("About Vuded21"));
    s->close();
    QVERIFY(w.mnuInfo->isEnabled());
  }

  // A child window that refuses to close stops the exit; the saved file-window records then again
  // name the windows still open, and a window closed meanwhile is no longer marked open.
  void chiusuraAnnullata() {
    frmMain& w = Nuova();
    for (int k : {1, 2}) {
      // Records 1 and 2 are open, and slots 0 and 1 are in use, as if two program windows were
      // open.
      sys_->config.PcgWinTab[static_cast<std::size_t>(k)].Path = "/x/p" + std::to_string(k);
      sys_->config.PcgWinTab[static_cast<std::size_t>(k)].OpenState = 1;
    }
    sys_->fin.slot.PcgUSlotUsed[0] = 1;
    sys_->fin.slot.PcgUSlotUsed[1] = 1;
    Sistema& s = *sys_;
    // Slot 2 closes as a program window does during the exit: it marks its record and frees it.
    w.AggiungiFiglio(new FigliaChiusura([&s] {
      if (s.avvio.AppInChiusura) s.config.PcgWinTab[2].OpenState = 1;
      s.fin.slot.PcgUSlotUsed[1] = 0;
      return true;
    }));
    // This window refuses every close, so the exit is cancelled.
    w.AggiungiFiglio(new FigliaChiusura([] { return false; }));
    QVERIFY(!w.close());
    // After the cancel the closing flag is off again, and the records are rebuilt from the slots
    // still in use: record 1, whose slot 0 is still used, stays open, and record 2, whose slot was
    // freed, is no longer open.
    QVERIFY(!sys_->avvio.AppInChiusura);
    QCOMPARE(sys_->config.PcgWinTab[1].OpenState, 1);
    QCOMPARE(sys_->config.PcgWinTab[2].OpenState, 0);
    // The window that closed is gone, and only the refusing window is left.
    QCOMPARE(w.mdiArea->subWindowList().size(), 1);
  }

  // The owner of the MIDI devices may not close while another program still uses them: the
  // window stays open, nothing is written, and the closed windows' records are no longer open.
  void chiusuraRifiutata() {
    // An instance record saying another copy is running, with a count of 2, written where the
    // shell reads it at close.
    RecIstanza rec = InitRecIstanza();
    rec.InstCount = 2;
    rec.Running = 1;
    Scrivi(PathSistema(kNomeFileIstanza), CodificaRecIstanza(rec));
    // The config file is removed first, so finding no file at the end shows the refused close
    // wrote nothing.
    std::remove(PathSistema(kNomeFileConfig).c_str());
    frmMain& w = Nuova(2);
    // Marks this shell as the one holding the MIDI output, the condition for refusing the close
    // while another copy runs.
    sys_->avvio.MidiOutAperto = true;
    sys_->config.ArrWinTab[1] = {"/x/a", 1, 0, 0, 0, 0};
    sys_->fin.slot.ArrUSlotUsed[0] = 1;
    Sistema& s = *sys_;
    w.AggiungiFiglio(new FigliaChiusura([&s] {
      if (s.avvio.AppInChiusura) s.config.ArrWinTab[1].OpenFlag = 1;
      s.fin.slot.ArrUSlotUsed[0] = 0;
      return true;
    }));
    QVERIFY(!w.close());
    // The message is in English, the language given to Nuova.
    QCOMPARE(prompts_->Testi(), std::vector<std::string>{"Close before all other applications"});
    QVERIFY(!sys_->avvio.AppInChiusura);
    QCOMPARE(sys_->config.ArrWinTab[1].OpenFlag, 0);
    // The child window was already closed before the refusal, and its record's open flag is back
    // to 0.
    QVERIFY(w.mdiArea->subWindowList().isEmpty());
    QCOMPARE(LunghezzaFile(PathSistema(kNomeFileConfig)), -1LL);
    // Removing the instance file keeps later tests from seeing another running copy.
    std::remove(PathSistema(kNomeFileIstanza).c_str());
  }

  void recentFileCaption_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("caption");
    const QString p35 = "/home/user/music/i5/songs/abcde.arr";
    // 35 characters are shown whole after "&1" and two spaces.
    QTest::newRow("35 characters whole") << p35 << "&1  " + p35;
    // The 36 characters become "/ho" + "..." + "/music/i5/songs/abcdef.arr", 3 + 3 + 26 = 32
    // characters; the cut ends at a separator.
    QTest::newRow("36 characters shortened") << "/home/user/music/i5/songs/abcdef.arr"
                                             << "&1  /ho.../music/i5/songs/abcdef.arr";
    // "c:/" plus 37 letters, 40 characters with no later separator, becomes "c:/" + 32 letters +
    // "...", 38 characters.
    QTest::newRow("no separator from position 4") << QString("c:/") + QString(37, 'n')
                                                  << "&1  c:/" + QString(32, 'n') + "...";
    // "c:/" plus 15 letters, "/" and 26 letters, 45 characters, keeps the drive and the last part:
    // "c:/.../" + 26 letters, 33 characters.
    QTest::newRow("drive, last part of 26")
        << "c:/" + QString(15, 'd') + "/" + QString(26, 'f') << "&1  c:/.../" + QString(26, 'f');
  }
  void recentFileCaption() {
    QFETCH(QString, path);
    std::array<std::string, 8> rf;
    // The three trailing spaces are not in the expected caption, so the path is trimmed before it
    // is measured.
    rf[0] = path.toStdString() + "   ";
    QTEST(QString::fromStdString(RecentFileCaption(rf, 0)), "caption");
  }
};

QTEST_MAIN(TstFrmMain)
#include "tst_frmmain.moc"
