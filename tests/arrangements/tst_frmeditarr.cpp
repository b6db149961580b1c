// The arrangement editor end to end: opened from a bank window through the real editor link, each
// track's controls in its frame, the controls writing the record and sending parameter changes
// (bytes read back from the capture output), filling without sending, the name's highlight, the
// Edit menu, mute and solo, the questions about its changes (on a new selection, on Edit while
// open, on closing), a read-only source, and program picks.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/ApriFile.h"
#include "shell/Sistema.h"
#include "app/frmMain.h"
#include "arrangements/frmArrAB.h"
#include "arrangements/frmArrU.h"
#include "arrangements/frmEditArr.h"
#include "core/files/FileLayer.h"
#include "core/messages/ScriptedPrompts.h"
#include "support/FileProva.h"
#include "support/FinestreTest.h"

using namespace vuded;

namespace {

using ByteRec = std::map<int, int>;  // position in the record (1-based) -> byte

// The record of "Pop Ballad" (entry 9): tempo 120, split C4, chord scan low, effect 1 "Live Stage"
// at 30; every track: program 5 + t of bank A, volume 100, centre, sends C 5 / D 3, output INT.
ByteRec Ballad() {
  ByteRec b{{15, 0x5A}, {17, 60}, {22, 0x01}, {103, 6}, {105, 30}};
  for (int t = 0; t < 8; ++t) {
    const int p = 35 + 8 * t;
    b[p] = 5 + t;
    b[p + 2] = 100;
    b[p + 3] = 15;
    b[p + 4] = 0x35;
    b[p + 6] = 0x01;
  }
  return b;
}

// An arrangement or bank file: "KORG", 28 header bytes, 64 names, 64 records of 131 bytes. Entry
// i is "Arr NN" on style 5; entry 9 is "Pop Ballad" with the bytes given.
std::string FileArr(const ByteRec& byte9 = Ballad()) {
  return FileArrDaRecord(IntestazioneArrProgressiva(), [&byte9](int i) {
    std::string r = Nome10(i == 9 ? "Pop Ballad" : "Arr " + CodiceVoce(i));
    r.resize(131, '\0');
    r[10] = 5;
    if (i == 9)
      for (auto [pos, v] : byte9) r[static_cast<std::size_t>(pos - 1)] = static_cast<char>(v);
    return r;
  });
}

// Parameter changes as hexadecimal text: "pp vv hh" triples separated by "|", each wrapped in the
// message's header and end.
std::string Param(const QString& triple) {
  std::string out;
  for (const QString& t : triple.split('|', Qt::SkipEmptyParts)) {
    if (!out.empty()) out += ' ';
    out += "F0 42 30 3C 41 " + t.trimmed().toStdString() + " F7";
  }
  return out;
}

void Scegli(QComboBox* cb, int k) {
  cb->setCurrentIndex(k);
  emit cb->activated(k);
}

QColor Sfondo(const QWidget* w) { return w->palette().color(QPalette::Base); }
QColor ColorePulsante(const QWidget* w) { return w->palette().color(QPalette::Button); }

const QColor kCiano(0, 255, 255);
const QColor kGiallo(255, 255, 0);

// The label showing a slider's value: EtichetteValori 25 the tempo, 0 the split note, 24 and 23
// the effect values, index - 1 for the volume and pan sliders.
int LabelDi(TipoControllo t, int i) {
  if (t == TipoControllo::CursoreVerticale) return i == 0 ? 25 : i - 1;
  if (t == TipoControllo::CursoreOrizzontale) return i == 2 ? 0 : 24 - i;
  return -1;
}

const char* const kTracce[] = {"Drum", "Percussion", "Bass", "ACC1", "ACC2", "ACC3", "KBD1", "KBD2"};

// The caption of the innermost frame holding w.
QString Riquadro(const QWidget* w) {
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (const auto* g = qobject_cast<const QGroupBox*>(p)) return g->title();
  return QString();
}

// ComboParametri indexes of each track: the sends (7, 8 + 6t) and the PLAY/MUTE/SOLO selector
// (11 + 6t) on every track, the octave (9 + 6t) from Bass to KBD2, the output (10 + 6t) from Drum
// to ACC3, the wrap-around (12 + 6t) from Bass to ACC3.
const std::vector<int> kComboTraccia[8] = {
    {7, 8, 10, 11},           // Drum
    {13, 14, 16, 17},         // Percussion
    {19, 20, 21, 22, 23, 24}, // Bass
    {25, 26, 27, 28, 29, 30}, // ACC1
    {31, 32, 33, 34, 35, 36}, // ACC2
    {37, 38, 39, 40, 41, 42}, // ACC3
    {43, 44, 45, 47},         // KBD1
    {49, 50, 51, 53},         // KBD2
};
// The global combo boxes: Keyboard Assign, Init. Var., Effect 1 Type, Transpose, Fill 1, Fill 2,
// MDrumKit, Effect 2 Type, DDrumMap.
const std::vector<int> kComboGlobali = {0, 1, 2, 3, 4, 5, 6, 9, 55};

}  // namespace

class TstFrmEditArr : public QObject, BancoProva {
  Q_OBJECT

  // The bytes sent since the last call, as hexadecimal text.
  frmArrAB* ApriBanca(int bank, const std::string& file = FileArr()) {
    ScriviFileAtomico(bank == 1 ? sys_->avvio.PathArrA : sys_->avvio.PathArrB, file);
    bank == 1 ? main_->mnuWArrA_Click() : main_->mnuWArrB_Click();
    return In<frmArrAB>(sys_->fin.FormArrAB[static_cast<std::size_t>(bank)]);
  }

  // A click on line i of an arrangement window, then the tick of its timer.
  template <class W>
  static void Clicca(W* w, int i) {
    QListWidget* lista = w->Lista();
    lista->scrollToItem(lista->item(i));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(i)).center());
    QTRY_VERIFY(!w->TimerSelezione->isActive());
  }

  frmEditArr* Editor() const { return In<frmEditArr>(sys_->fin.FormEditArr); }

  // Entry i selected and the Edit button pressed; the bytes sent meanwhile are dropped.
  template <class W>
  frmEditArr* ApriEditor(W* w, int i) {
    Clicca(w, i);
    QTest::mouseClick(w->CommEdit(), Qt::LeftButton);
    InviatiHex();
    return Editor();
  }

  static void Imposta(frmEditArr* e, TipoControllo tipo, int indice, int valore) {
    const auto i = static_cast<std::size_t>(indice);
    switch (tipo) {
      case TipoControllo::Combo: Scegli(e->ComboParametri[i], valore); break;
      case TipoControllo::Casella:
        if (e->CaselleParametri[i]->isChecked() != (valore != 0)) e->CaselleParametri[i]->click();
        break;
      case TipoControllo::CursoreOrizzontale: e->CursoriOrizzontali[i]->setValue(valore); break;
      case TipoControllo::CursoreVerticale: e->CursoriVerticali[i]->setValue(valore); break;
      case TipoControllo::Testo: break;
    }
  }

  const RecArr& Rec() const { return sys_->editArr.RecArr; }

 private slots:
  void init() {
    if (!Prepara()) return;
    BancheNelDir();
    sys_->config.TabValoriFX[1][0] = 100;  // "Hall" on effect 1
    MostraFinestra();
  }

  void cleanup() { Chiudi(); }

  // Opening: the record shown, the caption, nothing sent, nothing changed.
  void apertura() {
    frmArrAB* w = ApriBanca(1);
    frmEditArr* e = ApriEditor(w, 9);
    QVERIFY(e);
    QCOMPARE(InviatiHex(), std::string());
    QCOMPARE(e->windowTitle(), QStringLiteral("Edit Arrangement  Arrangement A.arr / Pop Ballad"));
    QCOMPARE(e->Tag().Kind(), int(KindEditArr));
    QVERIFY(sys_->editArr.EditArrAperto);
    QVERIFY(!sys_->editArr.EditArrModificato);
    QCOMPARE(sys_->editArr.SelTrackField, kNessunCampo);
    QCOMPARE(e->CampiTesto[0]->text(), QStringLiteral("Pop Ballad"));
    QCOMPARE(e->CampiTesto[1]->text(), QString::fromStdString(sys_->nomi.StyleNames[5]));
    QCOMPARE(e->EtichetteValori[25]->text(), QStringLiteral("120"));
    QCOMPARE(e->EtichetteValori[0]->text(), QStringLiteral("C4"));
    QCOMPARE(e->ComboParametri[2]->currentText(), QStringLiteral("Live Stage"));
    QCOMPARE(e->EtichetteValori[24]->text(), QStringLiteral("30"));
    // Effect 1 has a type: its value slider enabled and its label shown; effect 2 "No Effect".
    QVERIFY(e->CursoriOrizzontali[0]->isEnabled());
    QVERIFY(!e->EtichetteValori[24]->isHidden());
    QCOMPARE(e->ComboParametri[9]->currentText(), QStringLiteral("No Effect"));
    QVERIFY(!e->CursoriOrizzontali[1]->isEnabled());
    QVERIFY(e->EtichetteValori[23]->isHidden());
    QVERIFY(e->CaselleParametri[4]->isChecked());
    QCOMPARE(e->CampiTesto[9]->text(), QString::fromStdString(sys_->nomi.ProgramNames[0].substr(80, 10)));
    QCOMPARE(e->CampiTesto[10]->text(), QStringLiteral("A 21"));
    QCOMPARE(e->EtichetteValori[2]->text(), QStringLiteral("CNT"));
    QCOMPARE(e->ComboParametri[7]->currentText(), QStringLiteral(" 5"));
    QCOMPARE(e->ComboParametri[8]->currentText(), QStringLiteral(" 3"));
    QVERIFY(!w->CommEdit()->isEnabled());
  }

  // Every control in its place: the global ones outside the track frames, each track's controls
  // in its own frame on its tab, and no control a track does not have.
  void controlliDiOgniTraccia() {
    frmEditArr* e = ApriEditor(ApriBanca(1), 9);
    QVERIFY(e);
    QCOMPARE(e->SchedeEditor->tabText(0), QStringLiteral("General, Drum, Percussion, Bass"));
    QCOMPARE(e->SchedeEditor->tabText(1), QStringLiteral("ACC1, ACC2, ACC3, KBD1, KBD2"));
    auto traccia = [](const QWidget* w) {
      for (int t = 0; t < 8; ++t)
        if (Riquadro(w) == kTracce[t]) return t;
      return -1;
    };
    auto pagina = [e](const QWidget* w) { return e->SchedeEditor->widget(0)->isAncestorOf(w) ? 0 : 1; };
    std::map<std::size_t, int> combo;  // index -> track, -1 global
    for (int i : kComboGlobali) combo[static_cast<std::size_t>(i)] = -1;
    for (int t = 0; t < 8; ++t)
      for (int i : kComboTraccia[t]) combo[static_cast<std::size_t>(i)] = t;
    for (std::size_t i = 0; i < e->ComboParametri.size(); ++i) {
      const auto it = combo.find(i);
      QVERIFY2((e->ComboParametri[i] != nullptr) == (it != combo.end()),
               qPrintable(QString("ComboParametri %1").arg(i)));
      if (it == combo.end()) continue;
      QCOMPARE(traccia(e->ComboParametri[i]), it->second);
      if (it->second >= 0) QCOMPARE(pagina(e->ComboParametri[i]), it->second < 3 ? 0 : 1);
    }
    // Sliders: tempo; volume and pan of each track. Mute and solo, program name and label.
    QCOMPARE(traccia(e->CursoriVerticali[0]), -1);
    for (int t = 0; t < 8; ++t) {
      const auto u = static_cast<std::size_t>(t);
      for (QWidget* w : std::initializer_list<QWidget*>{
               e->CursoriVerticali[2 + 2 * u], e->CursoriVerticali[3 + 2 * u], e->PulsantiMuteSolo[2 * u],
               e->PulsantiMuteSolo[2 * u + 1], e->CampiTesto[3 + 2 * u], e->CampiTesto[4 + 2 * u]}) {
        QVERIFY(w);
        QCOMPARE(traccia(w), t);
        QCOMPARE(pagina(w), t < 3 ? 0 : 1);
      }
      QCOMPARE(e->PulsantiMuteSolo[2 * u]->text(), QStringLiteral("M"));
      QCOMPARE(e->PulsantiMuteSolo[2 * u + 1]->text(), QStringLiteral("S"));
    }
    for (std::size_t i = 0; i < 3; ++i) QCOMPARE(traccia(e->CursoriOrizzontali[i]), -1);
    for (std::size_t k = 0; k < 9; ++k)
      QCOMPARE(Riquadro(e->CaselleParametri[k]), QString(k < 4 ? "Switches" : "Chord Scanning Type"));
  }

  // (control, value) -> record bytes and the parameter changes sent.
  void controlli_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("indice");
    QTest::addColumn<int>("valore");
    QTest::addColumn<QList<int>>("posizioni");
    QTest::addColumn<QList<int>>("byte");
    QTest::addColumn<QString>("inviati");
    QTest::addColumn<QString>("etichetta");
    const int C = int(TipoControllo::Combo), K = int(TipoControllo::Casella);
    const int H = int(TipoControllo::CursoreOrizzontale), V = int(TipoControllo::CursoreVerticale);
    QTest::newRow("tempo 200") << V << 0 << 200 << QList<int>{15} << QList<int>{170} << "00 48 01" << "200";
    QTest::newRow("split C4#") << H << 2 << 61 << QList<int>{17} << QList<int>{61} << "02 3D 00" << "C4#";
    QTest::newRow("transpose -1") << C << 3 << 12 << QList<int>{19} << QList<int>{255} << "03 7F 7F" << "";
    QTest::newRow("transpose +11") << C << 3 << 0 << QList<int>{19} << QList<int>{11} << "03 0B 00" << "";
    QTest::newRow("fill 1 DOWN") << C << 4 << 12 << QList<int>{31} << QList<int>{12} << "04 0C 00" << "";
    QTest::newRow("keyboard assign") << C << 0 << 2 << QList<int>{16} << QList<int>{2} << "" << "";
    QTest::newRow("DDrumMap") << C << 55 << 5 << QList<int>{24, 25, 26} << QList<int>{5, 5, 5} << "" << "";
    QTest::newRow("chord scan high") << K << 5 << 1 << QList<int>{22} << QList<int>{3} << "" << "";
    QTest::newRow("drum volume") << V << 2 << 127 << QList<int>{37} << QList<int>{127} << "0B 7F 00" << "127";
    QTest::newRow("drum pan OFF") << V << 3 << 1 << QList<int>{38} << QList<int>{255} << "0C 7F 7F" << "OFF";
    QTest::newRow("bass pan L15") << V << 7 << 2 << QList<int>{54} << QList<int>{0} << "20 00 00" << "L15";
    QTest::newRow("bass D send 9") << C << 20 << 1 << QList<int>{55} << QList<int>{0x95} << "22 09 00" << "";
    QTest::newRow("bass octave -1") << C << 21 << 3 << QList<int>{56} << QList<int>{255} << "24 7F 7F" << "";
    QTest::newRow("bass wrap ORG") << C << 24 << 12 << QList<int>{58} << QList<int>{255} << "26 7F 7F" << "";
    QTest::newRow("drum out EXT") << C << 10 << 2 << QList<int>{41} << QList<int>{2} << "11 02 00" << "";
    QTest::newRow("drum MUTE") << C << 11 << 1 << QList<int>{41} << QList<int>{5} << "11 05 00" << "";
    QTest::newRow("KBD1 MUTE") << C << 47 << 1 << QList<int>{89} << QList<int>{5} << "" << "";
    QTest::newRow("effect 1 Hall") << C << 2 << 46 << QList<int>{103, 105} << QList<int>{1, 100}
                                   << "06 01 00 | 07 64 00" << "";
    QTest::newRow("effect 2 value") << H << 1 << 77 << QList<int>{107} << QList<int>{77} << "09 4D 00" << "";
    QTest::newRow("fill 2 UP") << C << 5 << 11 << QList<int>{33} << QList<int>{11} << "05 0B 00" << "";
    QTest::newRow("percussion volume") << V << 4 << 64 << QList<int>{45} << QList<int>{64} << "15 40 00" << "64";
    QTest::newRow("percussion pan R15") << V << 5 << 32 << QList<int>{46} << QList<int>{30} << "16 1E 00" << "R15";
    QTest::newRow("percussion C send 0") << C << 13 << 10 << QList<int>{47} << QList<int>{0x30} << "17 00 00" << "";
    QTest::newRow("percussion out BOTH") << C << 16 << 3 << QList<int>{49} << QList<int>{3} << "1B 03 00" << "";
    QTest::newRow("ACC3 wrap 1") << C << 42 << 11 << QList<int>{82} << QList<int>{0} << "44 00 00" << "";
    QTest::newRow("KBD1 octave +2") << C << 45 << 0 << QList<int>{88} << QList<int>{2} << "4C 02 00" << "";
    QTest::newRow("KBD2 SOLO") << C << 53 << 2 << QList<int>{97} << QList<int>{9} << "" << "";
  }
  void controlli() {
    QFETCH(int, tipo);
    QFETCH(int, indice);
    QFETCH(int, valore);
    QFETCH(QList<int>, posizioni);
    QFETCH(QList<int>, byte);
    QFETCH(QString, inviati);
    QFETCH(QString, etichetta);
    frmEditArr* e = ApriEditor(ApriBanca(1), 9);
    QVERIFY(e);
    const auto t = static_cast<TipoControllo>(tipo);

    Imposta(e, t, indice, valore);
    QCOMPARE(InviatiHex(), Param(inviati));
    for (int k = 0; k < posizioni.size(); ++k) QCOMPARE(Rec().Byte(posizioni[k]), byte[k]);
    QVERIFY(sys_->editArr.EditArrModificato);
    if (!etichetta.isEmpty())
      QCOMPARE(e->EtichetteValori[static_cast<std::size_t>(LabelDi(t, indice))]->text(), etichetta);
  }

  // Bytes out of range: neutral values shown, nothing sent while filling, and only the byte the
  // user changed differs in the record written back.
  void fuoriScalaNonTornaIndietro() {
    ByteRec b = Ballad();
    for (auto [pos, v] : ByteRec{{15, 5}, {17, 20}, {19, 100}, {31, 13}, {37, 200}, {38, 99}, {39, 0xEE},
                                  {41, 0xFF}, {103, 60}, {105, 150}})
      b[pos] = v;
    frmArrAB* w = ApriBanca(1, FileArr(b));
    const std::string prima = w->Tag().RecArr(9);
    frmEditArr* e = ApriEditor(w, 9);
    QVERIFY(e);
    QCOMPARE(InviatiHex(), std::string());
    QVERIFY(!sys_->editArr.EditArrModificato);
    QCOMPARE(e->EtichetteValori[25]->text(), QStringLiteral("40"));
    QCOMPARE(e->EtichetteValori[0]->text(), QStringLiteral("C4"));
    QCOMPARE(e->EtichetteValori[1]->text(), QStringLiteral("100"));
    QCOMPARE(e->EtichetteValori[2]->text(), QStringLiteral("CNT"));
    QCOMPARE(e->ComboParametri[2]->currentText(), QStringLiteral("No Effect"));
    QVERIFY(!e->CursoriOrizzontali[0]->isEnabled());

    e->CursoriVerticali[0]->setValue(100);
    QCOMPARE(InviatiHex(), Param("00 64 00"));
    ui_->risposte = {RispostaSi};
    QVERIFY(sys_->fin.FormEditArr->close());
    std::string atteso = prima;
    atteso[14] = 70;
    QCOMPARE(w->Tag().RecArr(9), atteso);
    QCOMPARE(InviatiHex(), std::string());
  }

  // A new selection in the bank window while the editor holds changes: the question, then Yes
  // writes them back, No drops them; the editor shows the new arrangement either way.
  void domandaSuNuovaSelezione_data() {
    QTest::addColumn<int>("risposta");
    QTest::newRow("yes") << int(RispostaSi);
    QTest::newRow("no") << int(RispostaNo);
  }
  void domandaSuNuovaSelezione() {
    QFETCH(int, risposta);
    frmArrAB* w = ApriBanca(1);
    frmEditArr* e = ApriEditor(w, 9);
    e->CursoriVerticali[0]->setValue(200);
    QCOMPARE(InviatiHex(), Param("00 48 01"));

    ui_->risposte = {risposta};
    Clicca(w, 2);
    QCOMPARE(ui_->boxes.size(), std::size_t{1});
    QCOMPARE(ui_->boxes[0].titolo, std::string("Edit Arrangement  Arrangement A.arr / Pop Ballad"));
    QCOMPARE(ui_->boxes[0].pulsanti, Pulsanti::SiNo);
    const bool si = risposta == RispostaSi;
    QCOMPARE(static_cast<unsigned char>(w->Tag().RecArr(9)[14]), si ? 170 : 0x5A);
    QCOMPARE(w->Tag().ArrModificati(), si);
    // Only the new arrangement's dump and ARR PLAY went out.
    const std::string inviati = InviatiHex();
    QCOMPARE(inviati.substr(0, 14), std::string("F0 42 30 3C 64"));
    QCOMPARE(inviati.size(), std::size_t{163 * 3 - 1});

    QCOMPARE(Editor(), e);
    QCOMPARE(e->CampiTesto[0]->text(), QStringLiteral("Arr 13"));
    QVERIFY(!e->CursoriOrizzontali[0]->isEnabled());  // "Arr 13" has no effect
    QVERIFY(e->EtichetteValori[24]->isHidden());
    QCOMPARE(e->windowTitle(), QStringLiteral("Edit Arrangement  Arrangement A.arr / Arr 13    "));
    QCOMPARE(Rec().IndiceSorgente(), 2);
    QVERIFY(!sys_->editArr.EditArrModificato);
  }

  // Edit in another bank window while the editor is open: the same question and write-back as a
  // selection, then the editor on the new arrangement.
  void editConEditorAperto() {
    frmArrAB* b = ApriBanca(2);
    Clicca(b, 3);
    QVERIFY(b->CommEdit()->isEnabled());
    frmArrAB* a = ApriBanca(1);
    frmEditArr* e = ApriEditor(a, 9);
    QVERIFY(e);
    e->CampiTesto[0]->setFocus();
    e->CampiTesto[0]->selectAll();
    QTest::keyClicks(e->CampiTesto[0], "New Name");
    QCOMPARE(e->windowTitle(), QStringLiteral("Edit Arrangement  Arrangement A.arr / New Name"));
    QCOMPARE(Sfondo(e->CampiTesto[0]), kCiano);

    ui_->risposte = {RispostaSi};
    QTest::mouseClick(b->CommEdit(), Qt::LeftButton);
    QCOMPARE(ui_->boxes.size(), std::size_t{1});
    QCOMPARE(ui_->boxes[0].titolo, std::string("Edit Arrangement  Arrangement A.arr / New Name"));
    QCOMPARE(a->Tag().NomeArr(9), std::string("New Name  "));
    QCOMPARE(a->Lista()->item(9)->text(), QStringLiteral("22  New Name  "));
    QCOMPARE(Editor(), e);
    QCOMPARE(e->windowTitle(), QStringLiteral("Edit Arrangement  Arrangement B.arr / Arr 14    "));
    QCOMPARE(e->CampiTesto[0]->text(), QStringLiteral("Arr 14"));
    QCOMPARE(Rec().KindSorgente(), int(KindArrB));
    QVERIFY(!sys_->editArr.EditArrModificato);
    QVERIFY(!b->CommEdit()->isEnabled());
    QCOMPARE(InviatiHex(), std::string());
  }

  // The name field is highlighted (cyan, black text) while it has the focus, and gets its normal
  // colours back as soon as the focus moves on.
  void evidenziazioneNome() {
    frmEditArr* e = ApriEditor(ApriBanca(1), 9);
    QVERIFY(e);
    const QColor normale = Sfondo(e->CampiTesto[0]);
    QVERIFY(normale != kCiano);
    QTest::mouseClick(e->CampiTesto[0], Qt::LeftButton);
    QCOMPARE(Sfondo(e->CampiTesto[0]), kCiano);
    QCOMPARE(e->CampiTesto[0]->palette().color(QPalette::Text), QColor(Qt::black));
    QTest::mouseClick(e->ComboParametri[1]->lineEdit(), Qt::LeftButton);
    QCOMPARE(Sfondo(e->CampiTesto[0]), normale);
  }

  // The Edit menu with the editor: once it is active, Cut, Copy, Paste, Save and Save As are off;
  // while it is open, a named line clicked in a user arrangement window offers neither Copy nor
  // Cut (the editor holds that arrangement).
  void menuModificaConEditor() {
    ScriviFileAtomico(Percorso("song.arr"), FileArr());
    DialogoApriFinto dialogo;
    dialogo.risposta = {Percorso("song.arr"), 1, false};
    frmMain_mnuOpenArrU_Click(*main_, dialogo);
    auto* u = qobject_cast<frmArrU*>(sys_->fin.FormArrU[1]->widget());
    QVERIFY(u);
    Clicca(u, 2);
    QVERIFY(main_->mnuCopia->isEnabled());
    QVERIFY(main_->mnuTaglia->isEnabled());

    frmArrAB* w = ApriBanca(1);
    Clicca(w, 9);
    QVERIFY(main_->mnuCopia->isEnabled());
    QTest::mouseClick(w->CommEdit(), Qt::LeftButton);
    QVERIFY(Editor());
    QCOMPARE(main_->mdiArea->activeSubWindow(), static_cast<QMdiSubWindow*>(sys_->fin.FormEditArr));
    for (QAction* a :
         {main_->mnuTaglia, main_->mnuCopia, main_->mnuIncolla, main_->mnuSalva, main_->mnuSalvaAs})
      QVERIFY2(!a->isEnabled(), qPrintable(a->text()));

    Clicca(u, 3);
    QCOMPARE(Rec().KindSorgente(), int(KindArrU));
    QVERIFY(!main_->mnuCopia->isEnabled());
    QVERIFY(!main_->mnuTaglia->isEnabled());
    QVERIFY(!main_->mnuIncolla->isEnabled());
  }

  // Closing with changes: Cancel keeps the editor, No drops the changes, Yes writes them back.
  void chiusura_data() {
    QTest::addColumn<int>("risposta");
    QTest::newRow("cancel") << int(RispostaAnnulla);
    QTest::newRow("no") << int(RispostaNo);
    QTest::newRow("yes") << int(RispostaSi);
  }
  void chiusura() {
    QFETCH(int, risposta);
    frmArrAB* w = ApriBanca(1);
    frmEditArr* e = ApriEditor(w, 9);
    QTest::mouseClick(e->CampiTesto[13], Qt::LeftButton);
    e->CursoriVerticali[0]->setValue(200);
    QPointer<QMdiSubWindow> cornice = sys_->fin.FormEditArr;
    cornice->move(30, 15);
    ui_->risposte = {risposta};
    const bool chiusa = cornice->close();
    QCOMPARE(ui_->boxes.back().pulsanti, Pulsanti::SiNoAnnulla);
    QCOMPARE(ui_->boxes.back().titolo, std::string("Edit Arrangement  Arrangement A.arr / Pop Ballad"));
    QCOMPARE(chiusa, risposta != RispostaAnnulla);
    QCOMPARE(sys_->editArr.EditArrAperto, !chiusa);
    QCOMPARE(sys_->editArr.EditArrAnnullato, !chiusa);
    QCOMPARE(static_cast<unsigned char>(w->Tag().RecArr(9)[14]), risposta == RispostaSi ? 170 : 0x5A);
    if (chiusa) {
      QVERIFY(!sys_->editArr.PickProgram);
      QCOMPARE(sys_->config.WinPosTool[KindEditArr].Top, PixelATwips(15));
      QCOMPARE(sys_->config.WinPosTool[KindEditArr].Left, PixelATwips(30));
      QTRY_VERIFY(!cornice);
    }
  }

  // Exit with the editor open on a bank's arrangement: the editor asks once, then the program
  // closes (the bank window closes the editor first when it comes first).
  void uscitaConEditorAperto() {
    frmArrAB* w = ApriBanca(1);
    frmEditArr* e = ApriEditor(w, 9);
    e->CursoriVerticali[0]->setValue(200);
    main_->mdiArea->setActiveSubWindow(sys_->fin.FormArrAB[1]);
    ui_->boxes.clear();
    ui_->risposte = {RispostaNo};
    QVERIFY(main_->close());
    QCOMPARE(ui_->boxes.size(), std::size_t{1});
    QVERIFY(!sys_->editArr.EditArrAperto);
  }

  // The mute and solo states outlive the editor: reopened, the buttons show them and the first
  // click does what the button shows. Solo mutes the other tracks; solo off unmutes all.
  void muteSolo() {
    frmArrAB* w = ApriBanca(1);
    frmEditArr* e = ApriEditor(w, 9);
    QTest::mouseClick(e->PulsantiMuteSolo[4], Qt::LeftButton);
    QCOMPARE(InviatiHex(), Param("23 01 00"));
    QCOMPARE(ColorePulsante(e->PulsantiMuteSolo[4]), kGiallo);
    QVERIFY(sys_->fin.FormEditArr->close());
    QTRY_VERIFY(!sys_->fin.FormEditArr);

    e = ApriEditor(w, 9);
    const QColor normale = ColorePulsante(e->PulsantiMuteSolo[0]);
    QCOMPARE(ColorePulsante(e->PulsantiMuteSolo[4]), kGiallo);
    QTest::mouseClick(e->PulsantiMuteSolo[4], Qt::LeftButton);
    QCOMPARE(InviatiHex(), Param("23 00 00"));
    QCOMPARE(ColorePulsante(e->PulsantiMuteSolo[4]), normale);

    QTest::mouseClick(e->PulsantiMuteSolo[9], Qt::LeftButton);  // solo ACC2
    QCOMPARE(InviatiHex(), Param("0F 01 00|19 01 00|23 01 00|2D 01 00|37 00 00|41 01 00|4B 01 00|55 01 00"));
    for (int i = 0; i < 16; ++i) {
      const QColor atteso = i == 9 ? kCiano : (i % 2 == 0 && i != 8 ? kGiallo : normale);
      QCOMPARE(ColorePulsante(e->PulsantiMuteSolo[static_cast<std::size_t>(i)]), atteso);
    }
    QTest::mouseClick(e->PulsantiMuteSolo[9], Qt::LeftButton);
    QCOMPARE(InviatiHex(), Param("0F 00 00|19 00 00|23 00 00|2D 00 00|37 00 00|41 00 00|4B 00 00|55 00 00"));
    for (QPushButton* b : e->PulsantiMuteSolo) QCOMPARE(ColorePulsante(b), normale);
    QVERIFY(!sys_->editArr.EditArrModificato);
  }

  // "No Effect" disables the value; the type typed back in restores the value remembered for it.
  // A changed effect value is still to be saved after the editor was closed and opened again.
  void effetti() {
    frmArrAB* w = ApriBanca(1);
    frmEditArr* e = ApriEditor(w, 9);
    Scegli(e->ComboParametri[2], 47);
    QCOMPARE(InviatiHex(), Param("06 00 00"));
    QVERIFY(!e->CursoriOrizzontali[0]->isEnabled());
    QVERIFY(e->EtichetteValori[24]->isHidden());

    e->ComboParametri[2]->lineEdit()->selectAll();
    QTest::keyClicks(e->ComboParametri[2]->lineEdit(), "hall");
    QCOMPARE(InviatiHex(), Param("06 01 00|07 64 00"));
    QCOMPARE(e->ComboParametri[2]->currentIndex(), 46);
    QVERIFY(e->CursoriOrizzontali[0]->isEnabled());
    QVERIFY(!e->EtichetteValori[24]->isHidden());
    QCOMPARE(e->EtichetteValori[24]->text(), QStringLiteral("FX"));
    QCOMPARE(e->CursoriOrizzontali[0]->value(), 100);

    e->CursoriOrizzontali[0]->setValue(40);
    QCOMPARE(InviatiHex(), Param("07 28 00"));
    QCOMPARE(sys_->config.TabValoriFX[1][0], 40);
    QVERIFY(sys_->config.FXTabModificata);
    ui_->risposte = {RispostaNo};
    QVERIFY(sys_->fin.FormEditArr->close());
    QTRY_VERIFY(!sys_->fin.FormEditArr);
    QVERIFY(ApriEditor(w, 9));
    QVERIFY(sys_->config.FXTabModificata);
  }

  // A click on a program field starts pick mode; a program of bank E picked into ACC1 through the
  // link is stored, shown and sent; moving a slider ends pick mode and moves the open keyboard's
  // split too.
  void pickProgram() {
    frmEditArr* e = ApriEditor(ApriBanca(1), 9);
    const QColor normale = Sfondo(e->CampiTesto[9]);
    e->SchedeEditor->setCurrentIndex(1);
    QTest::mouseClick(e->CampiTesto[11], Qt::LeftButton);
    QTest::mouseClick(e->CampiTesto[9], Qt::LeftButton);
    QVERIFY(sys_->editArr.PickProgram);
    QCOMPARE(sys_->editArr.SelTrackField, 9);
    QCOMPARE(Sfondo(e->CampiTesto[9]), kCiano);
    QCOMPARE(Sfondo(e->CampiTesto[11]), normale);
    QTest::mouseClick(e->CampiTesto[10], Qt::LeftButton);  // the label: nothing
    QCOMPARE(sys_->editArr.SelTrackField, 9);

    const WinImage bancaE = WinImage::BancaPcg(9, sys_->nomi.ProgramNames[4], 0, 1);
    QVERIFY(sys_->linkEditArr->AssegnaProgram(5, bancaE));
    QCOMPARE(InviatiHex(), Param("28 45 02"));
    QCOMPARE(Rec().Byte(59), 69);
    QCOMPARE(Rec().Byte(60), 3);
    QCOMPARE(e->CampiTesto[9]->text(), QString::fromStdString(sys_->nomi.ProgramNames[4].substr(50, 10)));
    QCOMPARE(e->CampiTesto[10]->text(), QStringLiteral("E  16"));
    QVERIFY(sys_->editArr.EditArrModificato);

    std::vector<int> tastiera;
    sys_->fin.TastieraAperta = true;
    sys_->fin.SplitTastiera = [&](int nota) { tastiera.push_back(nota); };
    e->CursoriOrizzontali[2]->setValue(72);
    QCOMPARE(tastiera, std::vector<int>{72});
    QCOMPARE(InviatiHex(), Param("02 48 00"));
    QCOMPARE(e->EtichetteValori[0]->text(), QStringLiteral("C5"));
    QVERIFY(!sys_->editArr.PickProgram);
    QCOMPARE(sys_->editArr.SelTrackField, kNessunCampo);
    QCOMPARE(Sfondo(e->CampiTesto[9]), normale);
    QVERIFY(!sys_->linkEditArr->AssegnaProgram(6, bancaE));
    QCOMPARE(InviatiHex(), std::string());
  }

  // A tab switch has no effect: the focus it moves onto the new page's first program field, like
  // Tab onto a program field, starts no pick mode (the next click in a program list would replace
  // that track's program). Only a click on a program field does.
  void cambioSchedaSenzaPick() {
    frmEditArr* e = ApriEditor(ApriBanca(1), 9);
    QVERIFY(e);
    QVERIFY(QTest::qWaitForWindowActive(main_.get()));
    e->ComboParametri[1]->setFocus(Qt::MouseFocusReason);
    for (int pagina : {1, 0, 1}) {
      e->SchedeEditor->setCurrentIndex(pagina);
      QCoreApplication::processEvents();
      QVERIFY(!sys_->editArr.PickProgram);
      QCOMPARE(sys_->editArr.SelTrackField, kNessunCampo);
    }
    e->CampiTesto[11]->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(e->CampiTesto[11]));
    QVERIFY(!sys_->editArr.PickProgram);
    QCOMPARE(sys_->editArr.SelTrackField, kNessunCampo);
    QTest::mouseClick(e->CampiTesto[9], Qt::LeftButton);
    QVERIFY(sys_->editArr.PickProgram);
    QCOMPARE(sys_->editArr.SelTrackField, 9);
    QCOMPARE(InviatiHex(), std::string());
  }

  // In a main window of 800 x 600 the editor keeps its natural size, never below its layout's
  // minimum (no control squeezed), and the MDI area scrolls to the parts it cannot show: the Bass
  // frame with its M and S buttons. Window > Cascade does not shrink it either.
  void finestraPrincipale800x600() {
    main_->showNormal();
    main_->resize(800, 600);
    QCoreApplication::processEvents();
    frmEditArr* e = ApriEditor(ApriBanca(1), 9);
    QVERIFY(e);
    QMdiSubWindow* cornice = sys_->fin.FormEditArr;
    QMdiArea* area = main_->mdiArea;
    auto nonSchiacciato = [&] {
      QVERIFY(cornice->width() >= cornice->minimumSizeHint().width());
      QVERIFY(cornice->height() >= cornice->minimumSizeHint().height());
      QVERIFY(e->width() >= e->minimumSizeHint().width());
      QVERIFY(e->height() >= e->minimumSizeHint().height());
      for (QWidget* w : e->findChildren<QWidget*>()) {
        if (!w->isVisible() || qobject_cast<QComboBox*>(w->parentWidget()) || !(qobject_cast<QLineEdit*>(w) || qobject_cast<QSlider*>(w) ||
                                 qobject_cast<QPushButton*>(w) || qobject_cast<QComboBox*>(w)))
          continue;
        // The least a layout gives a control: its own minimum size when it has one, else its hint.
        const QSize minimo(w->minimumWidth() > 0 ? w->minimumWidth() : w->minimumSizeHint().width(),
                           w->minimumHeight() > 0 ? w->minimumHeight() : w->minimumSizeHint().height());
        QVERIFY2(w->height() >= minimo.height() && w->width() >= minimo.width(),
                 qPrintable(QString("%1 %2: %3x%4, its minimum %5x%6")
                                .arg(w->metaObject()->className(), w->objectName())
                                .arg(w->width()).arg(w->height())
                                .arg(minimo.width()).arg(minimo.height())));
      }
    };
    nonSchiacciato();
    // Wider than the area (and, with larger fonts, taller too): a scroll bar for each direction
    // the editor reaches past the area in.
    QVERIFY2(cornice->width() > area->viewport()->width(), "the editor fits: nothing to scroll");
    QTRY_VERIFY(area->horizontalScrollBar()->isVisible());
    QVERIFY(area->horizontalScrollBar()->maximum() > 0);
    if (cornice->height() > area->viewport()->height()) QTRY_VERIFY(area->verticalScrollBar()->isVisible());
    // Scrolled to the end, the bottom right corner of the Bass frame's S button shows.
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    QCoreApplication::processEvents();
    QPushButton* soloBass = e->PulsantiMuteSolo[5];
    QVERIFY(soloBass->isVisible());
    const QPoint angolo = soloBass->mapTo(area->viewport(), soloBass->rect().bottomRight());
    QVERIFY2(area->viewport()->rect().contains(angolo), qPrintable(QString("%1,%2").arg(angolo.x()).arg(angolo.y())));

    main_->mnuWCascade_Click();
    QCoreApplication::processEvents();
    nonSchiacciato();
  }

  // The editor on a read-only user file: writing back is refused with "Read Only File", and the
  // changes stay in the editor (on a new selection in either window, on an empty entry, and when
  // closing with Yes).
  void solaLetturaTieneLeModifiche() {
    std::string file = FileArr();
    file.replace(32 + 10 * 20, 10, std::string(10, ' '));  // entry 20 empty
    file.replace(672 + 131 * 20, 10, std::string(10, ' '));
    ScriviFileAtomico(Percorso("song.arr"), file);
    DialogoApriFinto dialogo;
    dialogo.risposta = {Percorso("song.arr"), 1, true};
    frmMain_mnuOpenArrU_Click(*main_, dialogo);
    QMdiSubWindow* s = sys_->fin.FormArrU[1];
    QVERIFY(s);
    auto* u = qobject_cast<frmArrU*>(s->widget());
    QVERIFY(u->Tag().ReadOnly());
    frmEditArr* e = ApriEditor(u, 9);
    QVERIFY(e);
    QCOMPARE(e->windowTitle(), QStringLiteral("Edit Arrangement  song.arr / Pop Ballad"));
    e->CursoriVerticali[0]->setValue(200);
    const std::string immagine = u->Tag().Testo();

    frmArrAB* a = ApriBanca(1);
    ui_->boxes.clear();
    ui_->risposte = {RispostaSi};
    Clicca(a, 2);
    QCOMPARE(ui_->Testi().back(), std::string("Read Only File"));
    QCOMPARE(ui_->boxes.back().titolo, std::string("Edit Arrangement  song.arr / Pop Ballad"));
    QCOMPARE(u->Tag().Testo(), immagine);
    QCOMPARE(e->CampiTesto[0]->text(), QStringLiteral("Pop Ballad"));
    QCOMPARE(Rec().KindSorgente(), int(KindArrU));
    QCOMPARE(Rec().Byte(15), 170);
    QVERIFY(sys_->editArr.EditArrModificato);

    for (int voce : {2, 20}) {
      ui_->risposte = {RispostaSi};
      Clicca(u, voce);
      QCOMPARE(ui_->Testi().back(), std::string("Read Only File"));
      QCOMPARE(Editor(), e);
      QCOMPARE(e->CampiTesto[0]->text(), QStringLiteral("Pop Ballad"));
      QCOMPARE(Rec().Byte(15), 170);
      QVERIFY(sys_->editArr.EditArrModificato);
    }
    QCOMPARE(u->Tag().Testo(), immagine);

    ui_->risposte = {RispostaSi};
    QVERIFY(!sys_->fin.FormEditArr->close());
    QCOMPARE(ui_->Testi().back(), std::string("Read Only File"));
    QVERIFY(sys_->editArr.EditArrAperto);
    QCOMPARE(u->Tag().Testo(), immagine);
    ui_->risposte = {RispostaNo};
    QVERIFY(sys_->fin.FormEditArr->close());
  }
};

QTEST_MAIN(TstFrmEditArr)
#include "tst_frmeditarr.moc"
