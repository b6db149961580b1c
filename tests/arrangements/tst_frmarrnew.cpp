// The new arrangement file window end to end: File > New Arr from bank A's file and the style
// template, arrangements (one with a user style) copied from a user file and pasted in, the bytes
// a click sends with and without the option for new files' styles, closing with the save question
// and Save As through the real dialog: the ".arr" and ".sty" files written, byte for byte. Also
// the fresh window, its numbers 1 to 10, and the closings that must keep it open.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <string>

#include "app/ApriFile.h"
#include "app/frmMain.h"
#include "arrangements/frmArrNew.h"
#include "arrangements/frmArrU.h"
#include "core/files/CartellaSistema.h"
#include "core/files/FileLayer.h"
#include "core/files/FileSty.h"
#include "shell/Istanza.h"
#include "support/FileProva.h"
#include "support/FinestreTest.h"

using namespace vuded;

namespace {

const std::string kArrPlay = "\xF0\x42\x30\x39\x4E\x0A\xF7";

constexpr auto& Dump = DumpDati7;

// A record of 131 bytes: name, style number and source, tracks on user programs (program 70,
// bank byte 1) or internal ones (program 5, bank byte 0), the rest the fill byte.
std::string Record(const std::string& nome, int stile, bool programUtente, char riempi) {
  std::string r(131, riempi);
  std::string n = nome;
  n.resize(10, ' ');
  r.replace(0, 10, n);
  r[10] = static_cast<char>(stile);
  r[11] = '\0';
  for (int t = 0; t < 8; ++t) {
    r[static_cast<std::size_t>(34 + 8 * t)] = static_cast<char>(programUtente ? 70 : 5);
    r[static_cast<std::size_t>(35 + 8 * t)] = static_cast<char>(programUtente ? 1 : 0);
  }
  return r;
}

// An arrangement file: "KORG", 28 header bytes of the fill, 64 names, 64 records.
std::string FileArr(char riempi, const std::string& nomeBase, const std::string& rec0 = {},
                    const std::string& rec1 = {}) {
  return FileArrDaRecord(std::string(28, riempi), [&](int i) {
    if (i == 0 && !rec0.empty()) return rec0;
    if (i == 1 && !rec1.empty()) return rec1;
    return Record(nomeBase + std::to_string(10 + i) + "    ", 3, false, riempi);
  });
}

// The style template: four empty styles, names "Tmpl" (blanked by New Arr), directory all zero.
std::string ModelloSty() {
  std::string f = std::string("KORG\x01\x02\x04", 7) + std::string(9, '\x03');
  f += std::string("\x20\0\0\0\x28\0\0\0\x48\0\0\0\x18\0\0\0", 16);
  f += "Tmpl 1    Tmpl 2    Tmpl 3    Tmpl 4    ";
  f += std::string(24, '\0');
  return f;
}

// The source file's style file: one style "MyStyle" of 20 bytes.
const std::string kDatiStile = "MyStyle   " + std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A", 10);
std::string FileStiliSorgente() {
  std::string f = std::string("KORG\0\0\x04", 7) + std::string(9, '\0');
  f += std::string("\x20\0\0\0\x28\0\0\0\x48\0\0\0\x18\0\0\0", 16);
  f += "MyStyle   " + std::string(30, ' ');
  f += std::string("\x20\0\0\0\x14\0", 6) + std::string(18, '\0');
  return f + kDatiStile;
}

const std::string kBallad = Record("Ballad    ", 48, true, 'u');  // user style 0, user programs
const std::string kRocker = Record("Rocker    ", 5, false, 'v');  // instrument style 5

}  // namespace

class TstFrmArrNew : public QObject, BancoProva {
  Q_OBJECT

  frmArrNew* Nuova(int n) const { return In<frmArrNew>(sys_->fin.FormArrNew[static_cast<std::size_t>(n)]); }

  // A click on line i; with tick, the tick of the selection's timer too.
  static void Clicca(QListWidget* lista, QTimer* timer, int i) {
    lista->scrollToItem(lista->item(i));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(i)).center());
    if (timer) QTRY_VERIFY(!timer->isActive());
  }

  // The user file src.arr with its style file, open in slot 1.
  frmArrU* ApriSorgente() {
    ScriviFileAtomico(Percorso("src.arr"), FileArr('s', "Src", kBallad, kRocker));
    ScriviFileAtomico(Percorso("src.sty"), FileStiliSorgente());
    StatoFile& f = sys_->file;
    if (CaricaFileArr(Percorso("src.arr"), f, sys_->msg) != ArrCaricato) return nullptr;
    f.DirCorrente = dir_->path().toStdString();
    f.NomeFileArr = "src";
    sys_->fin.SlotArrU = 1;
    sys_->fin.slot.ArrUSlotUsed[0] = 1;
    return In<frmArrU>(frmArrU::Mostra(*main_));
  }

 private slots:
  void init() {
    if (!Prepara()) return;
    ScriviFileAtomico(PathSistema(kNomeFileIstanza), CodificaRecIstanza(InitRecIstanza()));
    BancheNelDir();
    sys_->avvio.PathSty = Percorso("i5Sty");
    ScriviFileAtomico(sys_->avvio.PathArrA, FileArr('a', "BankA"));
    ScriviFileAtomico(sys_->avvio.PathSty, ModelloSty());
    MostraFinestra();
    sys_->config.DirArr = dir_->path().toStdString();
  }
  void cleanup() { Chiudi(); }

  // A fresh window: 64 lines holding only their codes, the buttons off, its caption.
  void finestraNuova() {
    main_->mnuNewArr->trigger();
    frmArrNew* w = Nuova(1);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QString("New File Arrangement - Untitled.arr (1)"));
    QCOMPARE(w->Lista()->count(), 64);
    QCOMPARE(w->Lista()->item(0)->text(), QString("11  "));
    QCOMPARE(w->Lista()->item(9)->text(), QString("22  "));
    QCOMPARE(w->Lista()->item(63)->text(), QString("88  "));
    QVERIFY(!w->CommLoad->isEnabled() && !w->CommLS->isEnabled());
    QCOMPARE(sys_->fin.NumWinArr, std::int16_t(1));
    // The image: kind 4, untitled, nothing changed, no style part in use, the template's length.
    const WinImage& img = w->Tag();
    QCOMPARE(img.Kind(), 4);
    QCOMPARE(img.Titolo(), std::string("Untitled (1)"));
    QVERIFY(img.SenzaTitolo() && !img.ArrModificati() && !img.ReadOnly());
    QCOMPARE(img.StatoStili(), 0);
    QCOMPARE(img.LenStili(), 96L);
    QCOMPARE(img.Sub(24542, 96), ModelloSty().substr(0, 32) + std::string(40, ' ') + std::string(24, '\0'));
    QCOMPARE(img.NomeArr(5), std::string(10, ' '));
    QCOMPARE(img.RecArr(5), std::string(10, ' ') + Record(std::string(10, ' '), 3, false, 'a').substr(10));

    // An empty line sends nothing and clears the boxes and the status line.
    w->ComboStili->setEditText("x");
    w->TestoSorgentePcg->setText("x");
    Inviati();
    Clicca(w->Lista(), nullptr, 4);
    QVERIFY(!w->TimerSelezione->isActive());
    QCOMPARE(Inviati(), std::string());
    QVERIFY(w->ComboStili->currentText().isEmpty() && w->TestoSorgentePcg->text().isEmpty());
    QCOMPARE(ui_->stato, std::string());

    // Nothing changed: closing asks nothing and gives the number back.
    sys_->fin.FormArrNew[1]->close();
    QVERIFY(ui_->boxes.empty());
    QTRY_VERIFY(!sys_->fin.FormArrNew[1]);
    QCOMPARE(sys_->fin.NewArrSlotUsed[1], std::int16_t(0));
    QCOMPARE(sys_->fin.NumWinArr, std::int16_t(0));
  }

  // In Italian, window 1 is "Nuovo File Arrangement - SenzaNome.arr (1)".
  void captionItaliana() {
    sys_->msg.ImpostaLingua(1);
    main_->mnuNewArr_Click();
    QVERIFY(Nuova(1));
    QCOMPARE(Nuova(1)->windowTitle(), QString("Nuovo File Arrangement - SenzaNome.arr (1)"));
    QCOMPARE(Nuova(1)->CommClose->text(), QString("&Chiudi"));
  }

  // Ten new windows at most; closing one offers New Arr again and its number is the next one's.
  void numeriDaUnoADieci() {
    for (int n = 1; n <= 10; ++n) main_->mnuNewArr_Click();
    QVERIFY(!main_->mnuNewArr->isEnabled());
    QCOMPARE(sys_->fin.NumWinArr, std::int16_t(10));
    QCOMPARE(Nuova(10)->windowTitle(), QString("New File Arrangement - Untitled.arr (10)"));
    sys_->fin.FormArrNew[4]->close();
    QVERIFY(main_->mnuNewArr->isEnabled());
    main_->mnuNewArr_Click();
    QTRY_VERIFY(Nuova(4));
    QCOMPARE(Nuova(4)->Tag().NumFinestra(), 4);
    QVERIFY(!main_->mnuNewArr->isEnabled());
  }

  // New Arr, two arrangements pasted (one with its user style), sent, closed with Save As: the
  // files on disk hold exactly the template, the records and the style.
  void incollaInviaSalvaCome() {
    sys_->config.OptCaricaStiliNuovoArr = true;
    frmArrU* src = ApriSorgente();
    QVERIFY(src);
    main_->mnuNewArr->trigger();
    frmArrNew* w = Nuova(1);
    QVERIFY(w);

    // Copy lines 0 and 1 of the source.
    main_->mdiArea->setActiveSubWindow(sys_->fin.FormArrU[1]);
    src->Lista()->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    src->Lista()->item(1)->setSelected(true);
    QTRY_VERIFY(!src->TimerSelezione->isActive());  // the source's own selection has sent its arrangement
    main_->mnuCopia_Click();
    // Paste at line 2 of the new file.
    main_->mdiArea->setActiveSubWindow(sys_->fin.FormArrNew[1]);
    w->Lista()->setCurrentRow(2, QItemSelectionModel::ClearAndSelect);
    main_->mnuIncolla_Click();
    QCOMPARE(w->Lista()->item(2)->text(), QString("13 +Ballad"));
    QCOMPARE(w->Lista()->item(3)->text(), QString("14  Rocker"));
    QVERIFY(w->CommLoad->isEnabled() && w->CommLS->isEnabled());
    const WinImage& img = w->Tag();
    QVERIFY(img.ArrModificati() && img.StiliModificati());
    QCOMPARE(img.StatoStili(), 2);
    QCOMPARE(img.RecArr(2), kBallad);
    QCOMPARE(img.RecArr(3), kRocker);

    // A click on the user-style arrangement: its dump, then (styles changed since last sent) the
    // style dump with its ARR PLAY on the next tick; the styles are then no longer "changed".
    Inviati();
    Clicca(w->Lista(), w->TimerSelezione, 2);
    QTRY_VERIFY(!w->TimerLoadStyles->isActive());
    const std::string dumpStili = Dump('\x65', std::string("\x20\0\0\0\x14\0", 6) + std::string("\x40\0\0\0\0\0", 6) +
                                                   std::string("\x40\0\0\0\0\0", 6) + std::string("\x40\0\0\0\0\0", 6) +
                                                   kDatiStile);
    QCOMPARE(Inviati(), Dump('\x64', kBallad) + dumpStili + kArrPlay);
    QCOMPARE(w->TestoSorgentePcg->text(), QString("User"));
    QCOMPARE(w->ComboStili->currentText(), QString("MyStyle"));
    QVERIFY(!img.StiliModificati());
    QCOMPARE(main_->EtichettaUltimoStile->text(), QString("Untitled (1).sty"));
    // Sent from memory: a same-named style file saved anywhere is sent again after them.
    QCOMPARE(sys_->ultimoSty.lunghezza, -1LL);
    QVERIFY(!sys_->ultimoSty.path.empty());
    // Again: the instrument holds these styles.
    Clicca(w->Lista(), w->TimerSelezione, 2);
    QCOMPARE(Inviati(), Dump('\x64', kBallad) + kArrPlay);
    // The instrument-style arrangement: internal programs, the instrument's style name.
    Clicca(w->Lista(), w->TimerSelezione, 3);
    QCOMPARE(Inviati(), Dump('\x64', kRocker) + kArrPlay);
    QCOMPARE(w->TestoSorgentePcg->text(), QString("Internal"));
    QCOMPARE(w->ComboStili->currentText(), QString("Lite Rock"));
    // Load Arr: all 64 records in one dump.
    w->CommLoad->click();
    QTRY_VERIFY(!w->TimerLoadArr->isActive());
    QCOMPARE(Inviati(), Dump('\x64', img.FileArr().substr(672)));

    // Closing asks; Yes opens Save As (a first Cancel keeps the window).
    bool visto = false;
    ui_->risposte = {RispostaSi};
    RispondiDialogoFile("", &visto);
    QVERIFY(!sys_->fin.FormArrNew[1]->close());
    QVERIFY(visto);
    QVERIFY(Nuova(1));
    QCOMPARE(ui_->boxes.back().testo, std::string("The file has changed\r\nSave changes ?"));
    ui_->risposte = {RispostaSi};
    visto = false;
    RispondiDialogoFile(Percorso("nuovo"), &visto);
    QVERIFY(sys_->fin.FormArrNew[1]->close());
    QVERIFY(visto);

    // The ".arr": bank A's file with blank names, and the two records at 2 and 3.
    std::string atteso = FileArr('a', "BankA");
    for (int i = 0; i < 64; ++i) {
      atteso.replace(static_cast<std::size_t>(32 + 10 * i), 10, std::string(10, ' '));
      atteso.replace(static_cast<std::size_t>(672 + 131 * i), 10, std::string(10, ' '));
    }
    atteso.replace(52, 20, "Ballad    Rocker    ");
    atteso.replace(672 + 131 * 2, 131, kBallad);
    atteso.replace(672 + 131 * 3, 131, kRocker);
    QCOMPARE(LeggiFile(Percorso("nuovo.arr")), atteso);
    // The ".sty": the source file's first 16 bytes (byte 6 = 4), the four tables' places, the one
    // name, the directory with the offsets 16-byte aligned, the data and its 16-byte record.
    const std::string sty = std::string("KORGssss", 6) + "\x04" + std::string(9, 's') +
                            std::string("\x20\0\0\0\x28\0\0\0\x48\0\0\0\x18\0\0\0", 16) + "MyStyle   " +
                            std::string(30, ' ') + std::string("\x20\0\0\0\x14\0", 6) +
                            std::string("\x40\0\0\0\0\0", 6) + std::string("\x40\0\0\0\0\0", 6) +
                            std::string("\x40\0\0\0\0\0", 6) + kDatiStile + std::string(12, ' ');
    QCOMPARE(LeggiFile(Percorso("nuovo.sty")), sty);
    QTRY_VERIFY(!sys_->fin.FormArrNew[1]);
    QCOMPARE(sys_->fin.NewArrSlotUsed[1], std::int16_t(0));
  }

  // File > Save As on the new window: it takes the file's name (caption, no longer untitled, no
  // change left); closing then asks nothing.
  void salvaComeDalMenu() {
    frmArrU* src = ApriSorgente();
    QVERIFY(src);
    main_->mnuNewArr_Click();
    frmArrNew* w = Nuova(1);
    main_->mdiArea->setActiveSubWindow(sys_->fin.FormArrU[1]);
    src->Lista()->setCurrentRow(1, QItemSelectionModel::ClearAndSelect);
    QTRY_VERIFY(!src->TimerSelezione->isActive());
    main_->mnuCopia_Click();
    main_->mdiArea->setActiveSubWindow(sys_->fin.FormArrNew[1]);
    w->Lista()->setCurrentRow(5, QItemSelectionModel::ClearAndSelect);
    main_->mnuIncolla_Click();
    QVERIFY(w->Tag().ArrModificati());
    struct Dialogo : DialogoSalva {
      std::string path;
      bool Scegli(const OpzioniDialogo&, RisultatoDialogo& out) override {
        out.Path = path;
        out.IndiceFiltro = 1;
        return true;
      }
    } dialogo;
    dialogo.path = Percorso("dal menu.arr");
    frmMain_mnuSalvaAs_Click(*main_, dialogo);
    QCOMPARE(w->windowTitle(), QString("New File Arrangement dal menu.arr (1)"));
    QVERIFY(!w->Tag().SenzaTitolo() && !w->Tag().ArrModificati());
    QCOMPARE(LeggiFile(Percorso("dal menu.arr")).substr(672 + 131 * 5, 131), kRocker);
    QVERIFY(sys_->fin.FormArrNew[1]->close());
    QVERIFY(ui_->boxes.empty());
  }

  // No: the window closes without saving; a line emptied by Cut does not count as kept.
  void chiudeSenzaSalvare() {
    frmArrU* src = ApriSorgente();
    QVERIFY(src);
    main_->mnuNewArr->trigger();
    frmArrNew* w = Nuova(1);
    main_->mdiArea->setActiveSubWindow(sys_->fin.FormArrU[1]);
    src->Lista()->setCurrentRow(1, QItemSelectionModel::ClearAndSelect);
    main_->mnuCopia_Click();
    main_->mdiArea->setActiveSubWindow(sys_->fin.FormArrNew[1]);
    w->Lista()->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    main_->mnuIncolla_Click();
    QCOMPARE(w->Lista()->item(0)->text(), QString("11  Rocker"));
    // A click whose tick is still due when the window closes: the closed window sends nothing.
    QTRY_VERIFY(!src->TimerSelezione->isActive());  // the source's own selection has sent its arrangement
    Inviati();
    Clicca(w->Lista(), nullptr, 0);
    QVERIFY(w->TimerSelezione->isActive());
    ui_->risposte = {RispostaNo};
    QVERIFY(sys_->fin.FormArrNew[1]->close());
    QCOMPARE(ui_->boxes.size(), std::size_t(1));
    QVERIFY(!w->TimerSelezione->isActive());
    QTest::qWait(50);
    QCOMPARE(Inviati(), std::string());
    QCOMPARE(LunghezzaFile(Percorso("Untitled (1).arr")), -1LL);
  }
};

QTEST_MAIN(TstFrmArrNew)
#include "tst_frmarrnew.moc"
