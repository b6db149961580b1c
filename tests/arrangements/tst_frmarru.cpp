// The user arrangement file window end to end: the file and its style side file on disk, File >
// Open Arr with a scripted dialog, the list, a click and the bytes that reach the MIDI output on
// each tick, the styles sent only when the options ask and the instrument does not hold them,
// read-only windows, the find hand-off, the editor, and closing with changes.
#include <QAction>
#include <QDir>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <utime.h>
#include <string>
#include <vector>

#include "app/ApriFile.h"
#include "shell/Istanza.h"
#include "shell/Sistema.h"
#include "app/frmMain.h"
#include "arrangements/frmArrU.h"
#include "arrangements/frmFindID.h"
#include "core/files/CartellaSistema.h"
#include "core/files/FileLayer.h"
#include "core/files/FileSty.h"
#include "core/files/Percorsi.h"
#include "core/files/SalvaDoc.h"
#include "core/messages/ScriptedPrompts.h"
#include "support/FileProva.h"
#include "support/FinestreTest.h"

using namespace vuded;

namespace {

const std::string kArrPlay = "\xF0\x42\x30\x39\x4E\x0A\xF7";

constexpr auto& Dump = DumpDati7;

struct Voce {
  std::string nome;  // 10 characters
  int stile = 3;
  int fonte = 0;
  int programUtente = 0;  // tracks 0..n-1 use user programs, the others internal ones
};

// An arrangement file: "KORG", 28 header bytes, 64 names, 64 records of 131 bytes. Unlisted
// entries are "Arr NN" on internal style 3.
std::string FileArr(const std::vector<std::pair<int, Voce>>& voci) {
  std::string f = "KORG";
  for (int k = 4; k < 32; ++k) f.push_back(static_cast<char>(k));
  std::string nomi, record;
  for (int i = 0; i < 64; ++i) {
    Voce v{"Arr " + std::to_string((i / 8 + 1) * 10 + i % 8 + 1) + "    "};
    for (const auto& [j, w] : voci)
      if (j == i) v = w;
    nomi += v.nome;
    std::string r(131, '\0');
    r.replace(0, 10, v.nome);
    r[10] = static_cast<char>(v.stile);
    r[11] = static_cast<char>(v.fonte);
    r[14] = static_cast<char>(0x5A);
    for (int t = 0; t < 8; ++t) {
      const bool utente = t < v.programUtente;
      r[static_cast<std::size_t>(34 + 8 * t)] = static_cast<char>(utente ? 70 + t : 5 + t);
      r[static_cast<std::size_t>(35 + 8 * t)] = static_cast<char>(utente ? 1 : 0);
    }
    record += r;
  }
  return f + nomi + record;
}

// Entries: 0 internal style 3, 1 user style 1 with all tracks on user programs, 2 empty (its
// record names a user style, which must not count), 3 user style 0 with KBD2 internal, 4 style 80,
// 5 style 6 with style source 1 (named when selected, not listed in the styles box).
std::string FileCanzone() {
  return FileArr({{0, {"Piano Pop ", 3, 0, 0}},
                  {1, {"User Sty 1", 49, 0, 8}},
                  {2, {std::string(10, ' '), 48, 0, 0}},
                  {3, {"User Sty 0", 48, 0, 7}},
                  {4, {"Far Style ", 80, 0, 0}},
                  {5, {"Src Style ", 6, 1, 0}}});
}

// A style file with two styles of 16 and 8 bytes (120 bytes).
std::string FileStili() {
  std::string f = "KORG";
  f += std::string("\x00\x00\x04", 3);
  f.resize(32, '\0');
  f += "My Style 0My Style 1" + std::string(20, ' ');
  const std::string dir = std::string("\x00\x00\x00\x00\x10\x00", 6) + std::string("\x00\x00\x00\x00\x08\x00", 6) +
                          std::string(12, '\0');
  f += dir;
  f += "My Style 0" + std::string("\x01\x02\x03\x04\x05\x06", 6) + "ABCDEFGH";
  return f;
}

// The style dump of FileStili: its directory and its data.
std::string DumpStili() { return Dump('\x65', FileStili().substr(72)); }

std::string RecordDi(const std::string& file, int i) { return file.substr(static_cast<std::size_t>(672 + 131 * i), 131); }

}  // namespace

class TstFrmArrU : public QObject, BancoProva {
  Q_OBJECT

  // Writes dir/song.arr (and song.sty when given) and opens it through File > Open Arr.
  frmArrU* Apri(const std::string& arr, const std::string& sty = {}, bool solaLettura = false,
                const std::string& nome = "song") {
    ScriviFileAtomico(Percorso(nome + ".arr"), arr);
    if (!sty.empty()) ScriviFileAtomico(Percorso(nome + ".sty"), sty);
    return ApriArrU(Percorso(nome + ".arr"), solaLettura);
  }

  // A click on line i and the tick of the selection's timer.
  static void Clicca(frmArrU* w, int i) {
    QListWidget* lista = w->Lista();
    lista->scrollToItem(lista->item(i));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(i)).center());
    QVERIFY(w->TimerSelezione->isActive());
    QTRY_VERIFY(!w->TimerSelezione->isActive());
  }

 private slots:
  void init() {
    if (!Prepara()) return;
    UltimoStile("");
    MostraFinestra();
  }

  void cleanup() {
    ImpostaGuastoScrittura({});
    Chiudi();
  }

  void apreDaOpenArr() {
    sys_->config.DirPcg = Percorso("pcg");
    DialogoApriFinto dialogo;
    dialogo.risposta = {Percorso("song.arr"), 1, false};
    ScriviFileAtomico(Percorso("song.arr"), FileCanzone());
    ScriviFileAtomico(Percorso("song.sty"), FileStili());
    frmMain_mnuOpenArrU_Click(*main_, dialogo);
    QCOMPARE(dialogo.visto.Titolo, std::string("Vuded21 - i5 Plinvar v 2.1 - Open File"));
    QCOMPARE(dialogo.visto.DirIniziale, Percorso("pcg"));  // no arrangement folder yet
    QCOMPARE(dialogo.visto.IndiceFiltro, 1);

    QMdiSubWindow* cornice = sys_->fin.FormArrU[1];
    QVERIFY(cornice);
    auto* w = qobject_cast<frmArrU*>(cornice->widget());
    QVERIFY(w);
    const std::string path = Percorso("song");
    QCOMPARE(w->windowTitle(), QStringLiteral("File Arrangement song.arr (1)"));
    QVERIFY(sys_->fin.slot.ArrUSlotUsed[0] && !sys_->fin.slot.ArrUSlotUsed[1]);
    QCOMPARE(sys_->fin.NumWinArr, std::int16_t{1});
    QCOMPARE(sys_->config.DirArr, dir_->path().toStdString());

    const WinImage& img = w->Tag();
    QCOMPARE(img.Lunghezza(), std::size_t{92541});
    QCOMPARE(img.Kind(), 3);
    QCOMPARE(img.Byte(3), 2);
    QCOMPARE(img.Byte(9), 2);
    QCOMPARE(img.LenStili(), 120L);
    QCOMPARE(img.NumFinestra(), 1);
    QCOMPARE(img.StatoRiapertura(), 1);
    QVERIFY(!img.ReadOnly());
    QCOMPARE(img.Titolo(), path);
    QCOMPARE(img.FileArr(), FileCanzone());
    QCOMPARE(img.Sub(24542, 121), FileStili() + " ");

    QListWidget* lista = w->Lista();
    QCOMPARE(lista->count(), 64);
    QCOMPARE(lista->item(0)->text(), QStringLiteral("11  Piano Pop "));
    QCOMPARE(lista->item(1)->text(), QStringLiteral("12 +User Sty 1"));
    QCOMPARE(lista->item(2)->text(), QStringLiteral("13            "));
    QCOMPARE(lista->item(3)->text(), QStringLiteral("14 +User Sty 0"));
    QCOMPARE(lista->item(63)->text(), QStringLiteral("88  Arr 88    "));
    // The internal style named once (style 80 has no name), then the file's style names.
    const QString stile3 = QString::fromStdString(sys_->nomi.StyleNames[3]);
    QCOMPARE(w->ComboStili->count(), 3);
    QCOMPARE(w->ComboStili->itemText(0), stile3);
    QCOMPARE(w->ComboStili->itemText(1), QStringLiteral("My Style 0"));
    QCOMPARE(w->ComboStili->itemText(2), QStringLiteral("My Style 1"));
    QCOMPARE(w->TestoID->text(), QString());  // not in the database: no ID
    QVERIFY(w->CommLS->isEnabled());
    QVERIFY(!w->CommEdit()->isEnabled());

    const ArrWinRec& rec = sys_->config.ArrWinTab[1];
    QCOMPARE(rec.Path, path);
    QCOMPARE(rec.OpenFlag, 1);
    QCOMPARE(rec.ReadOnly, 0);
    QCOMPARE(rec.IDArr, 0);
    QCOMPARE(TrimDestro(sys_->config.RecentFiles[0]), path + ".arr");
    QCOMPARE(sys_->config.RecentFiles[0].size(), std::size_t{250});
    QVERIFY(main_->mnuSep16->isVisible());
    QVERIFY(main_->mnuRecentFile[0]->isVisible());
    QVERIFY(!main_->mnuRecentFile[1]->isVisible());

    // The automatic loading ends at once with its options off: nothing is sent.
    QVERIFY(sys_->fin.AutoLoadArrU);
    QTRY_VERIFY(!sys_->fin.AutoLoadArrU);
    QVERIFY(!sys_->fin.AttivaDopoLoad);
    QCOMPARE(main_->mdiArea->activeSubWindow(), cornice);
    QCOMPARE(Inviati(), std::string());
    QVERIFY(ui_->boxes.empty());
  }

  // A click on a user-style arrangement: its dump and ARR PLAY on the selection's tick; then, when
  // the option is on and the instrument does not hold this file's styles, the style dump and ARR
  // PLAY on Load Styles' tick, and this file becomes the last style file sent.
  void clickConStiliUtente_data() {
    QTest::addColumn<bool>("opzione");
    QTest::addColumn<QString>("ultimo");
    QTest::addColumn<bool>("stili");
    QTest::newRow("option off") << false << "other" << false;
    QTest::newRow("none sent yet") << true << "" << true;
    QTest::newRow("this file sent last") << true << "song" << false;
    QTest::newRow("another file sent last") << true << "other" << true;
  }
  void clickConStiliUtente() {
    QFETCH(bool, opzione);
    QFETCH(QString, ultimo);
    QFETCH(bool, stili);
    UltimoStile(ultimo.toStdString());
    frmArrU* w = Apri(FileCanzone(), FileStili());
    QVERIFY(w);
    QTRY_VERIFY(!sys_->fin.AutoLoadArrU);
    main_->mnuCaricaStiliArr->setChecked(opzione);

    QListWidget* lista = w->Lista();
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(1)).center());
    QCOMPARE(ui_->stato, std::string("Loading Arrangement"));
    QCOMPARE(main_->EtichettaArrInviato->text(), QStringLiteral("User Sty 1"));
    QCOMPARE(Inviati(), std::string());
    // The ticks, one at a time.
    QVERIFY(w->TimerSelezione->isActive());
    w->TimerSelezione_Timer();
    QCOMPARE(Inviati(), Dump('\x64', RecordDi(FileCanzone(), 1)) + kArrPlay);
    QCOMPARE(w->ComboStili->currentText(), QStringLiteral("My Style 1"));
    QCOMPARE(w->TestoSorgentePcg->text(), QStringLiteral("User"));
    QCOMPARE(w->TestoID->text(), QString());  // no database ID
    QCOMPARE(main_->EtichettaModo->text(), QStringLiteral("Mode: ARR PLAY"));

    QCOMPARE(w->TimerLoadStyles->isActive(), stili);
    if (stili) {
      QCOMPARE(ui_->stato, std::string("Loading Styles"));
      w->TimerLoadStyles_Timer();
      QCOMPARE(Inviati(), DumpStili() + kArrPlay);
      QCOMPARE(LeggiUltimoSty(sys_->msg), std::string("song"));
      QCOMPARE(main_->EtichettaUltimoStile->text(), QStringLiteral("song.sty"));
    } else {
      QCOMPARE(LeggiUltimoSty(sys_->msg), ultimo.toStdString());
    }
    QCOMPARE(ui_->stato, std::string());

    // The file's other user style: its styles are on the instrument now, or not wanted.
    Clicca(w, 3);
    QVERIFY(!w->TimerLoadStyles->isActive());
    QCOMPARE(Inviati(), Dump('\x64', RecordDi(FileCanzone(), 3)) + kArrPlay);
    QCOMPARE(w->ComboStili->currentText(), QStringLiteral("My Style 0"));
    QCOMPARE(w->TestoSorgentePcg->text(), QStringLiteral("Internal"));  // KBD2 decides
    QVERIFY(ui_->boxes.empty());
  }

  // Within a run the style file sent last is told apart by its whole path, length and time: a
  // same-named file of another folder has its styles sent (other/song after user/song), and so
  // has the same file once saved again; the same file unchanged has not. The window caption shows
  // a Latin-1 file name as such.
  void stiliDiUnAltroFileConLoStessoNome() {
    QVERIFY(QDir(dir_->path()).mkpath("user"));
    QVERIFY(QDir(dir_->path()).mkpath("other"));
    auto stili = [this](frmArrU* w, int i) -> bool {
      Clicca(w, i);
      if (!QTest::qWaitFor([w] { return !w->TimerLoadStyles->isActive(); })) return false;
      return Inviati().find(DumpStili()) != std::string::npos;
    };
    // Each file opened with the style option off (its opening sends nothing of its own), then
    // the option on for the clicks.
    auto apri = [this](const std::string& nome) -> frmArrU* {
      main_->mnuCaricaStiliArr->setChecked(false);
      sys_->config.OptCaricaStiliArr = false;
      frmArrU* w = Apri(FileCanzone(), FileStili(), false, nome);
      if (!w || !QTest::qWaitFor([this] { return !sys_->fin.AutoLoadArrU; })) return nullptr;
      QTest::qWait(50);
      Inviati();
      main_->mnuCaricaStiliArr->setChecked(true);
      sys_->config.OptCaricaStiliArr = true;
      return w;
    };
    frmArrU* user = apri("user/song");
    QVERIFY(user);
    QVERIFY(stili(user, 1));
    QCOMPARE(LeggiUltimoSty(sys_->msg), std::string("song"));
    QVERIFY(!stili(user, 3));

    frmArrU* other = apri("other/song");
    QVERIFY(other);
    QVERIFY(stili(other, 1));
    QVERIFY(!stili(other, 3));
    QVERIFY(stili(user, 1));

    // user/song.sty saved again since it was sent.
    struct utimbuf tempo {1000000, 1000000};
    QCOMPARE(::utime(Percorso("user/song.sty").c_str(), &tempo), 0);
    QVERIFY(stili(user, 3));
    QVERIFY(!stili(user, 1));
    QVERIFY(ui_->boxes.empty());

    // A file name of Latin-1 bytes, as the file system holds it.
    const std::string caffe = dir_->path().toStdString() + "/Caff\xE8.arr";
    ScriviFileAtomico(caffe, FileCanzone());
    DialogoApriFinto dialogo;
    dialogo.risposta = {caffe, 1, false};
    frmMain_mnuOpenArrU_Click(*main_, dialogo);
    QMdiSubWindow* s = sys_->fin.FormArrU[static_cast<std::size_t>(sys_->fin.SlotArrU)];
    QVERIFY(s);
    QCOMPARE(s->widget()->windowTitle(), QString::fromUtf8("File Arrangement Caffè.arr (3)"));
  }

  // Internal styles never send a style dump; an empty entry sends nothing and empties the boxes;
  // a file with a database ID shows the arrangement's ID.
  void clickStileInternoEVoceVuota() {
    frmArrU* w = Apri(FileCanzone(), FileStili());
    QVERIFY(w);
    QTRY_VERIFY(!sys_->fin.AutoLoadArrU);
    main_->mnuCaricaStiliArr->setChecked(true);
    sys_->config.ArrWinTab[1].IDArr = 7;

    Clicca(w, 0);
    QCOMPARE(Inviati(), Dump('\x64', RecordDi(FileCanzone(), 0)) + kArrPlay);
    QVERIFY(!w->TimerLoadStyles->isActive());
    QCOMPARE(w->ComboStili->currentText(), QString::fromStdString(sys_->nomi.StyleNames[3]));
    QCOMPARE(w->TestoSorgentePcg->text(), QStringLiteral("Internal"));
    QCOMPARE(w->TestoID->text(), QStringLiteral(" 7 11"));
    QVERIFY(w->CommEdit()->isEnabled());

    Clicca(w, 4);
    QCOMPARE(w->ComboStili->currentText(), QString());  // style 80 has no name
    Clicca(w, 5);
    QCOMPARE(w->ComboStili->currentText(), QString::fromStdString(sys_->nomi.StyleNames[6]));
    Inviati();

    Clicca(w, 2);
    QCOMPARE(Inviati(), std::string());
    QCOMPARE(w->TestoID->text(), QString());
    QCOMPARE(w->TestoSorgentePcg->text(), QString());
    QCOMPARE(w->ComboStili->currentText(), QString());
    QVERIFY(!w->CommEdit()->isEnabled());
    QCOMPARE(ui_->stato, std::string());
  }

  // A file without a database ID shows none, whatever the window before it in the same slot
  // showed. With automatic adding on, songs/A gets ID 4 when it opens; other/B, of another folder,
  // then takes A's slot: neither its opening, nor a click, nor its reopening at the next start
  // shows A's ID. Find 412 opens A, which shows its own, and B still shows none.
  void nessunIDDaUnAltroFile() {
    QVERIFY(QDir(dir_->path()).mkpath("songs"));
    QVERIFY(QDir(dir_->path()).mkpath("other"));
    const std::string songs = Percorso("songs");
    ScriviFileAtomico(PathSistema(kNomeFileDB), RecordDBArrProva({{"Z", 3}}, songs));
    ScriviFileAtomico(Percorso("songs/A.arr"), FileArr({}));
    ScriviFileAtomico(Percorso("other/B.arr"), FileArr({}));
    main_->mnuAddi5DBArr->trigger();
    QVERIFY(sys_->config.OptAggDBArr);

    frmArrU* a = ApriArrU(Percorso("songs/A.arr"));
    QVERIFY(a);
    QTRY_VERIFY(!sys_->fin.AutoLoadArrU);
    QCOMPARE(LeggiFile(PathSistema(kNomeFileDB)), RecordDBArrProva({{"A", 4}, {"Z", 3}}, songs));
    QCOMPARE(a->TestoID->text(), QStringLiteral(" 4"));
    Clicca(a, 1);
    QCOMPARE(a->TestoID->text(), QStringLiteral(" 4 12"));
    QPointer<QMdiSubWindow> cornice = sys_->fin.FormArrU[1];
    QVERIFY(cornice->close());
    QTRY_VERIFY(!cornice);

    frmArrU* b = ApriArrU(Percorso("other/B.arr"));
    QVERIFY(b);
    QCOMPARE(b->Tag().NumFinestra(), 1);  // A's slot
    QCOMPARE(b->TestoID->text(), QString());
    QTRY_VERIFY(!sys_->fin.AutoLoadArrU);
    QCOMPARE(b->TestoID->text(), QString());
    Clicca(b, 1);
    QCOMPARE(b->TestoID->text(), QString());
    QCOMPARE(LeggiFile(PathSistema(kNomeFileDB)), RecordDBArrProva({{"A", 4}, {"Z", 3}}, songs));
    QVERIFY(ui_->boxes.empty());

    // B open at exit, reopened at the next start.
    sys_->avvio.AppInChiusura = true;
    cornice = sys_->fin.FormArrU[1];
    QVERIFY(cornice->close());
    sys_->avvio.AppInChiusura = false;
    QTRY_VERIFY(!cornice);
    main_->TimerRiapriArrU_Timer();
    b = In<frmArrU>(sys_->fin.FormArrU[1]);
    QVERIFY(b);
    QCOMPARE(b->Tag().Titolo(), Percorso("other/B"));
    QCOMPARE(b->TestoID->text(), QString());
    QTRY_VERIFY(!sys_->fin.AutoLoadArrU);
    Clicca(b, 1);
    QCOMPARE(b->TestoID->text(), QString());

    // Find 412, typed in the find window.
    main_->mnuWFindID->setEnabled(true);
    main_->mnuWFindID->trigger();
    auto* find = In<frmFindID>(sys_->fin.FormFindID);
    QVERIFY(find);
    find->TestoID->setFocus();
    QTest::keyClicks(find->TestoID, "412");
    QTest::mouseClick(find->CommOK, Qt::LeftButton);
    QTRY_VERIFY(!find->TimerRicerca->isActive());
    a = In<frmArrU>(sys_->fin.FormArrU[2]);
    QVERIFY(a);
    QCOMPARE(a->Tag().Titolo(), Percorso("songs/A"));
    QTRY_VERIFY(!a->TimerFindID->isActive());
    QTRY_VERIFY(!a->TimerSelezione->isActive());
    QCOMPARE(a->Lista()->currentRow(), 1);
    QCOMPARE(a->TestoID->text(), QStringLiteral(" 4 12"));
    QCOMPARE(b->TestoID->text(), QString());
    QVERIFY(ui_->boxes.empty());
  }

  // Add i5DBArr that gives the file no ID leaves the ID box empty, also right after a file that
  // got ID 4 from the same button in the same slot: a file of another folder (with the database
  // there, missing and declined, or unreadable), and a file whose database is gone since it opened.
  void addSenzaID_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("database");  // what the database file is when Add is clicked
    QTest::addColumn<QString>("primaDiAdd");  // the ID box before Add
    QTest::newRow("another folder") << "other/B" << "songs" << "";
    QTest::newRow("another folder, no database, declined") << "other/B" << "none" << "";
    QTest::newRow("another folder, database unreadable") << "other/B" << "folder" << "";
    QTest::newRow("its database gone, declined") << "songs/A" << "none" << " 4";
  }
  void addSenzaID() {
    QFETCH(QString, file);
    QFETCH(QString, database);
    QFETCH(QString, primaDiAdd);
    QVERIFY(QDir(dir_->path()).mkpath("songs"));
    QVERIFY(QDir(dir_->path()).mkpath("other"));
    const std::string db = PathSistema(kNomeFileDB);
    ScriviFileAtomico(db, RecordDBArrProva({{"Z", 3}}, Percorso("songs")));
    ScriviFileAtomico(Percorso("songs/A.arr"), FileArr({}));
    ScriviFileAtomico(Percorso("other/B.arr"), FileArr({}));
    QVERIFY(!sys_->config.OptAggDBArr);

    // A given ID 4 by its button, then closed.
    frmArrU* a = ApriArrU(Percorso("songs/A.arr"));
    QVERIFY(a);
    QTRY_VERIFY(!sys_->fin.AutoLoadArrU);
    QCOMPARE(a->TestoID->text(), QString());
    QTest::mouseClick(a->CommAdd_, Qt::LeftButton);
    QTRY_VERIFY(!a->TimerAddDBArr->isActive());
    QCOMPARE(a->TestoID->text(), QStringLiteral(" 4"));
    QPointer<QMdiSubWindow> cornice = sys_->fin.FormArrU[1];
    QVERIFY(cornice->close());
    QTRY_VERIFY(!cornice);

    frmArrU* w = ApriArrU(Percorso(file.toStdString() + ".arr"));
    QVERIFY(w);
    QCOMPARE(w->Tag().NumFinestra(), 1);
    QTRY_VERIFY(!sys_->fin.AutoLoadArrU);
    QCOMPARE(w->TestoID->text(), primaDiAdd);
    QVERIFY(QFile::remove(QString::fromStdString(db)));
    if (database == "songs") ScriviFileAtomico(db, RecordDBArrProva({{"A", 4}, {"Z", 3}}, Percorso("songs")));
    if (database == "folder") QVERIFY(QDir().mkpath(QString::fromStdString(db)));
    if (database == "none") ui_->risposte = {RispostaNo};  // no new database
    ui_->boxes.clear();
    QTest::mouseClick(w->CommAdd_, Qt::LeftButton);
    QTRY_VERIFY(!w->TimerAddDBArr->isActive());
    QCOMPARE(w->TestoID->text(), QString());
    Clicca(w, 1);
    QCOMPARE(w->TestoID->text(), QString());
    QCOMPARE(sys_->config.ArrWinTab[1].IDArr, 0);
    if (database == "none") {
      QCOMPARE(ui_->Testi(), std::vector<std::string>{
                                 "Choose the directory of the opened file as working directory of i5DBArr ?"});
      QVERIFY(!QFile::exists(QString::fromStdString(db)));
    }
  }

  // A user-style arrangement without the style side file: one notice at opening, and no style is
  // ever sent from the blank style part.
  void senzaFileStili() {
    frmArrU* w = Apri(FileCanzone());
    QVERIFY(w);
    QCOMPARE(ui_->Testi(), std::vector<std::string>{"File song.sty not found"});
    QCOMPARE(ui_->boxes[0].titolo, std::string("File Arrangement song.arr (1)"));
    QCOMPARE(w->Tag().Byte(9), 0);
    QVERIFY(!w->CommLS->isEnabled());
    QCOMPARE(w->ComboStili->count(), 1);
    QTRY_VERIFY(!sys_->fin.AutoLoadArrU);
    main_->mnuCaricaStiliArr->setChecked(true);
    Clicca(w, 1);
    QCOMPARE(Inviati(), Dump('\x64', RecordDi(FileCanzone(), 1)) + kArrPlay);
    QVERIFY(!w->TimerLoadStyles->isActive());
  }

  // Files copied from the instrument's floppies are named in upper case: the window, its style
  // and program side files, its saves, the recent-file entry and the reopening use them as named.
  void nomiMaiuscoli() {
    ScriviFileAtomico(Percorso("SONG.PCG"), std::string("KORG") + std::string(kLenFilePcg - 4, '\0'));
    sys_->config.OptVisualizzaPrograms = true;
    ScriviFileAtomico(Percorso("SONG.ARR"), FileCanzone());
    ScriviFileAtomico(Percorso("SONG.STY"), FileStili());
    DialogoApriFinto dialogo;
    dialogo.risposta = {Percorso("SONG.ARR"), 1, false};
    frmMain_mnuOpenArrU_Click(*main_, dialogo);
    QVERIFY(sys_->fin.FormArrU[1]);
    auto* w = qobject_cast<frmArrU*>(sys_->fin.FormArrU[1]->widget());
    QCOMPARE(w->Tag().Titolo(), Percorso("SONG"));
    QCOMPARE(w->Tag().Byte(9), 2);
    QCOMPARE(w->ComboStili->count(), 3);
    QCOMPARE(w->ComboStili->itemText(2), QStringLiteral("My Style 1"));
    QCOMPARE(TrimDestro(sys_->config.RecentFiles[0]), Percorso("SONG.ARR"));
    QVERIFY(sys_->fin.slot.PcgUSlotUsed[0]);  // SONG.PCG
    QVERIFY(ui_->boxes.empty());

    // The window's save writes back to both files; File > Save too. No lower-case twin appears.
    auto Rinomina = [](const std::string& nome) {
      std::string arr = FileCanzone();
      arr.replace(kOffNomiArr, kLenNome, nome);
      arr.replace(kOffNomeRec0, kLenNome, nome);
      return arr;
    };
    w->Tag().SetFileArr(Rinomina("Saved Arr "));
    w->Tag().SetArrModificati(true);
    w->Tag().SetStiliModificati(true);
    QCOMPARE(SalvaFileArr(w->Tag(), sys_->file, sys_->msg), int(Salvato));
    QVERIFY(LeggiFile(Percorso("SONG.ARR")) == Rinomina("Saved Arr "));
    QCOMPARE(LeggiFile(Percorso("SONG.STY")), FileStili() + std::string(8, ' '));  // rounded to 16
    w->Tag().SetFileArr(Rinomina("Saved Two "));
    w->Tag().SetArrModificati(true);
    ImpostazioniSalva imp{sys_->avvio.PathArrA, sys_->avvio.PathArrB, sys_->config.DirArr,
                          sys_->config.DirPcg, sys_->config.FiltroSalva};
    QCOMPARE(SalvaDoc(w->Tag(), sys_->msg, imp), int(Salvato));
    QVERIFY(LeggiFile(Percorso("SONG.ARR")) == Rinomina("Saved Two "));
    for (const char* gemello : {"SONG.arr", "SONG.sty"}) QVERIFY(!EsisteFile(Percorso(gemello)));

    // Reopened from its saved record at the next start, styles and all.
    QTRY_VERIFY(!sys_->fin.AutoLoadArrU);
    sys_->avvio.AppInChiusura = true;
    QVERIFY(sys_->fin.FormArrU[1]->close());
    sys_->avvio.AppInChiusura = false;
    QTRY_VERIFY(!sys_->fin.FormArrU[1]);
    main_->TimerRiapriArrU_Timer();
    QVERIFY(sys_->fin.FormArrU[1]);
    auto* riaperta = qobject_cast<frmArrU*>(sys_->fin.FormArrU[1]->widget());
    QCOMPARE(riaperta->Tag().NomeArr(0), std::string("Saved Two "));
    QCOMPARE(riaperta->ComboStili->count(), 3);
    QVERIFY(ui_->boxes.empty());
  }

  // One file, one window: a second Open of it is refused, also while its window is minimized.
  void giaAperto() {
    QVERIFY(Apri(FileCanzone(), FileStili()));
    for (int stato : {1, 2}) {
      sys_->config.ArrWinTab[1].OpenFlag = stato;
      ui_->boxes.clear();
      QVERIFY(!Apri(FileCanzone(), FileStili()));
      QCOMPARE(ui_->Testi(), std::vector<std::string>{"File already open"});
      QCOMPARE(ui_->boxes[0].titolo, std::string("Opening song.arr"));
      QVERIFY(!sys_->fin.slot.ArrUSlotUsed[1]);
      QCOMPARE(sys_->fin.NumWinArr, std::int16_t{1});
    }
    // A missing file.
    DialogoApriFinto dialogo;
    dialogo.risposta = {Percorso("gone.arr"), 1, false};
    ui_->boxes.clear();
    frmMain_mnuOpenArrU_Click(*main_, dialogo);
    QCOMPARE(ui_->Testi(), std::vector<std::string>{"File not found"});
    QCOMPARE(ui_->boxes[0].titolo, std::string("Opening gone.arr"));
    QVERIFY(!sys_->fin.slot.ArrUSlotUsed[1]);
  }

  // Read-only follows the window's own flag: the Open dialog's box, or the saved record of a
  // reopened window; never the choice made for another window.
  void solaLettura() {
    frmArrU* w = Apri(FileCanzone(), FileStili(), true);
    QVERIFY(w);
    QVERIFY(w->Tag().ReadOnly());
    QCOMPARE(sys_->config.ArrWinTab[1].ReadOnly, 1);
    QVERIFY(w->windowTitle().endsWith(QStringLiteral(" - Read Only File")));
    w->Lista()->setFocus();
    QTest::keyClick(w->Lista(), Qt::Key_Delete);
    QCOMPARE(ui_->Testi(), std::vector<std::string>{"Read Only File"});

    // Another file opened read-write after it: Delete is allowed there.
    frmArrU* w2 = Apri(FileArr({}), {}, false, "other");
    QVERIFY(w2);
    sys_->fin.RdOnlyArr = true;
    ui_->boxes.clear();
    w2->ListaArr_KeyDown(46, 0);
    QVERIFY(ui_->boxes.empty());
    QVERIFY(sys_->fin.FormArrU[2]->close());

    // Reopened from its saved record at the next start: read-only again, whatever the last Open.
    sys_->avvio.AppInChiusura = true;
    QVERIFY(sys_->fin.FormArrU[1]->close());
    QCOMPARE(sys_->config.ArrWinTab[1].OpenFlag, 1);
    sys_->avvio.AppInChiusura = false;
    sys_->fin.RdOnlyArr = false;
    QTRY_VERIFY(!sys_->fin.FormArrU[1]);
    main_->TimerRiapriArrU_Timer();
    QVERIFY(sys_->fin.FormArrU[1]);
    auto* riaperta = qobject_cast<frmArrU*>(sys_->fin.FormArrU[1]->widget());
    QVERIFY(riaperta->Tag().ReadOnly());
    QCOMPARE(riaperta->Tag().Titolo(), Percorso("song"));
  }

  // Opened for the find window: the entry is selected and clicked on the next ticks; no automatic
  // loading; with the program option on that first selection opens the program file only.
  void perFindID() {
    ScriviFileAtomico(Percorso("song.arr"), FileCanzone());
    ScriviFileAtomico(Percorso("song.pcg"), std::string("KORG") + std::string(kLenFilePcg - 4, '\0'));
    QCOMPARE(CaricaFileArr(Percorso("song.arr"), sys_->file, sys_->msg), int(ArrCaricato));
    sys_->file.DirCorrente = dir_->path().toStdString();
    sys_->file.NomeFileArr = "song";
    sys_->fin.SlotArrU = 1;
    sys_->fin.slot.ArrUSlotUsed[0] = 1;
    sys_->fin.SelDaFindID = true;
    sys_->fin.IndiceFindID = 3;
    sys_->fin.AutoLoadArrU = true;
    main_->mnuVisualizzaPrograms->setChecked(true);
    EditorFinto& editor = NuovoEditorFinto(KindArrU);
    editor.aperto = true;
    auto* w = qobject_cast<frmArrU*>(frmArrU::Mostra(*main_, editor)->widget());
    QVERIFY(w);
    QCOMPARE(w->ApertaDaFindID(), 14);
    QVERIFY(w->Lista()->item(3)->isSelected());
    QVERIFY(w->TimerFindID->isActive());
    QVERIFY(!w->TimerCaricaArr->isActive());
    QCOMPARE(Inviati(), std::string());
    QTRY_VERIFY(!w->TimerFindID->isActive());
    QTRY_VERIFY(!w->TimerSelezione->isActive());
    QCOMPARE(Inviati(), Dump('\x64', RecordDi(FileCanzone(), 3)) + kArrPlay);
    QCOMPARE(w->ApertaDaFindID(), 0);
    QCOMPARE(sys_->file.PathLavoro, Percorso("song"));
    QVERIFY(sys_->fin.slot.PcgUSlotUsed[0]);  // the program file's window
    QVERIFY(editor.chiamate.empty());

    // The next selection follows the editor again.
    Clicca(w, 0);
    QCOMPARE(editor.chiamate, (std::vector<std::string>{"EstraiArr 0 Piano Pop ", "VisualizzaArr"}));
  }

  // The editor: a selection asks about its changes first; an empty entry closes it after asking;
  // closing the window closes the editor on its arrangement first, and stays open when the
  // editor does.
  void editor() {
    ScriviFileAtomico(Percorso("song.arr"), FileCanzone());
    QCOMPARE(CaricaFileArr(Percorso("song.arr"), sys_->file, sys_->msg), int(ArrCaricato));
    sys_->file.DirCorrente = dir_->path().toStdString();
    sys_->file.NomeFileArr = "song";
    sys_->fin.SlotArrU = 1;
    sys_->fin.slot.ArrUSlotUsed[0] = 1;
    EditorFinto& editor = NuovoEditorFinto(KindArrU);
    editor.aperto = true;
    editor.modificato = true;
    editor.numSorgente = 1;
    QPointer<QMdiSubWindow> cornice = frmArrU::Mostra(*main_, editor);
    auto* w = qobject_cast<frmArrU*>(cornice->widget());
    ui_->boxes.clear();

    ui_->risposte = {RispostaSi};
    Clicca(w, 0);
    QCOMPARE(ui_->boxes.back().titolo, std::string("Edit Arrangement"));
    QCOMPARE(ui_->boxes.back().pulsanti, Pulsanti::SiNo);
    QCOMPARE(editor.chiamate, (std::vector<std::string>{"AggFileArr", "EstraiArr 0 Piano Pop ", "VisualizzaArr"}));
    QVERIFY(!w->CommEdit()->isEnabled());

    editor.chiamate.clear();
    ui_->risposte = {RispostaNo};
    Clicca(w, 2);
    QCOMPARE(editor.chiamate, (std::vector<std::string>{"SetEditArrModificato 0", "ChiudiEditArr"}));
    QVERIFY(!editor.aperto);

    editor.aperto = true;
    editor.chiude = false;
    w->Tag().SetArrModificati(true);
    ui_->boxes.clear();
    QVERIFY(!cornice->close());
    QVERIFY(ui_->boxes.empty());  // no save question while the editor stays
    editor.chiude = true;
    ui_->risposte = {RispostaNo};
    QVERIFY(cornice->close());
    QTRY_VERIFY(!cornice);
  }

  // Closing with changed arrangements: Cancel keeps the window, a failed save keeps it with its
  // changes, No closes without writing, Yes writes the file.
  void chiusura_data() {
    QTest::addColumn<int>("risposta");
    QTest::addColumn<bool>("guasto");
    QTest::addColumn<bool>("chiusa");
    QTest::addColumn<bool>("scritta");
    QTest::newRow("yes") << int(RispostaSi) << false << true << true;
    QTest::newRow("no") << int(RispostaNo) << false << true << false;
    QTest::newRow("cancel") << int(RispostaAnnulla) << false << false << false;
    QTest::newRow("yes, save fails") << int(RispostaSi) << true << false << false;
  }
  void chiusura() {
    QFETCH(int, risposta);
    QFETCH(bool, guasto);
    QFETCH(bool, chiusa);
    QFETCH(bool, scritta);
    frmArrU* w = Apri(FileCanzone(), FileStili());
    QVERIFY(w);
    QPointer<QMdiSubWindow> cornice = sys_->fin.FormArrU[1];
    w->Tag().Scrivi(WinImage::PosNomeArr(0), "Saved Arr ");
    w->Tag().SetArrModificati(true);
    if (guasto) ImpostaGuastoScrittura([](const std::string&, std::size_t) { return int(ErrPermessoNegato); });
    ui_->risposte = {risposta};
    QCOMPARE(cornice->close(), chiusa);
    QCOMPARE(ui_->boxes[0].pulsanti, Pulsanti::SiNoAnnulla);
    QCOMPARE(ui_->boxes[0].titolo, std::string("File Arrangement song.arr (1)"));
    QCOMPARE(ui_->boxes[0].testo, std::string("The file has changed\r\nSave changes ?"));
    if (guasto) QCOMPARE(ui_->boxes.back().testo, std::string("Disk writing error"));
    ImpostaGuastoScrittura({});
    QCOMPARE(LeggiFile(Percorso("song.arr")).substr(32, 10), std::string(scritta ? "Saved Arr " : "Piano Pop "));
    if (chiusa) {
      QTRY_VERIFY(!cornice);
      QVERIFY(!sys_->fin.slot.ArrUSlotUsed[0]);
      QCOMPARE(sys_->config.ArrWinTab[1].OpenFlag, 0);
      QCOMPARE(sys_->fin.NumWinArr, std::int16_t{0});
      QVERIFY(main_->mnuOpenArrU->isEnabled());
    } else {
      QVERIFY(cornice);
      QVERIFY(w->Tag().ArrModificati());
      QVERIFY(sys_->fin.slot.ArrUSlotUsed[0]);
    }
  }
};

QTEST_MAIN(TstFrmArrU)
#include "tst_frmarru.moc"
