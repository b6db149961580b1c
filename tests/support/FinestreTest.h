#pragma once
// Shared scaffolding of the window suites: a temporary system folder, the MIDI output captured
// to a file there, scripted prompts, the Sistema in English with the name tables, the main window;
// and a fake arrangement editor that records what the windows ask of it.
//
// A suite derives from BancoProva (after QObject) and calls from init():
//   if (!Prepara()) return;  ...its own set-up...;  MostraFinestra();
// and Chiudi() from cleanup().
#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/Istanza.h"
#include "shell/NomiStrumento.h"
#include "shell/Sistema.h"
#include "app/ApriFile.h"
#include "app/frmMain.h"
#include "arrangements/EditorLink.h"
#include "arrangements/frmArrU.h"
#include "core/files/CartellaSistema.h"
#include "core/files/FileLayer.h"
#include "core/files/WinImage.h"
#include "core/messages/ScriptedPrompts.h"
#include "support/ByteProva.h"

namespace vuded {

// An editor that records what the window asks of it. kindSorgente: the kind of window its
// record came from.
struct EditorFinto : EditorLink {
  explicit EditorFinto(int kind = 0) : kindSorgente(kind) {}
  bool aperto = false;
  bool modificato = false;
  int kindSorgente = 0;
  int numSorgente = 0;
  bool chiude = true;
  std::vector<std::string> chiamate;
  bool EditArrAperto() const override { return aperto; }
  bool EditArrModificato() const override { return modificato; }
  void SetEditArrModificato(bool m) override {
    chiamate.push_back("SetEditArrModificato " + std::to_string(m));
    modificato = m;
  }
  std::string CaptionEditArr() const override { return "Edit Arrangement"; }
  int KindSorgenteRecArr() const override { return kindSorgente; }
  int NumFinestraSorgenteRecArr() const override { return numSorgente; }
  void EstraiArr(const WinImage& image, int idx) override {
    chiamate.push_back("EstraiArr " + std::to_string(idx) + " " + image.NomeArr(idx));
  }
  void VisualizzaArr() override { chiamate.push_back("VisualizzaArr"); }
  int AggFileArr() override {
    chiamate.push_back("AggFileArr");
    return 0;
  }
  void MostraEditArr() override {
    chiamate.push_back("MostraEditArr");
    aperto = true;
  }
  bool ChiudiEditArr() override {
    chiamate.push_back("ChiudiEditArr");
    if (chiude) aperto = false;
    return chiude;
  }
};

// An open-file dialog that gives risposta, or is cancelled; it keeps what it was asked.
struct DialogoApriFinto : DialogoApri {
  RisultatoApri risposta;
  bool annulla = false;
  OpzioniApri visto;
  bool Scegli(const OpzioniApri& in, RisultatoApri& out) override {
    visto = in;
    if (annulla) return false;
    out = risposta;
    return true;
  }
};

class BancoProva {
 protected:
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<ScriptedPrompts> ui_;
  std::unique_ptr<Sistema> sys_;
  std::unique_ptr<frmMain> main_;
  std::unique_ptr<EditorFinto> editorFinto_;
  std::string cattura_;
  std::size_t letti_ = 0;

  // Everything up to the main window, the MIDI output open. False when a step failed (the
  // failure is recorded in the running test).
  bool Prepara() {
    [this] {
      dir_ = std::make_unique<QTemporaryDir>();
      QVERIFY(dir_->isValid());
      qputenv("VUDED21_SYSDIR", dir_->path().toUtf8());
      cattura_ = Percorso("midi.out");
      letti_ = 0;
      qputenv("VUDED21_MIDI_OUT", QByteArray("capture:") + QByteArray::fromStdString(cattura_));
      ui_ = std::make_unique<ScriptedPrompts>();
      sys_ = std::make_unique<Sistema>(*ui_);
      sys_->msg.ImpostaLingua(2);
      sys_->nomi = CostruisciNomiStrumento();
      QCOMPARE(sys_->midi.ApriMidiOut(), 0);
    }();
    return !QTest::currentTestFailed();
  }

  // The bank files A and B in the temporary folder.
  void BancheNelDir() {
    sys_->avvio.PathArrA = Percorso("i5ArrA");
    sys_->avvio.PathArrB = Percorso("i5ArrB");
  }
  // ... holding the bytes given.
  void BancheNelDir(const std::string& fileA, const std::string& fileB) {
    BancheNelDir();
    ScriviFileAtomico(sys_->avvio.PathArrA, fileA);
    ScriviFileAtomico(sys_->avvio.PathArrB, fileB);
  }

  // The instance file with the last style file sent ("" none).
  void UltimoStile(const std::string& nome) {
    RecIstanza rec = InitRecIstanza();
    rec.LastStyle = nome + std::string(24 - nome.size(), ' ');
    ScriviFileAtomico(PathSistema(kNomeFileIstanza), CodificaRecIstanza(rec));
  }

  // The main window, shown; at the size given when there is one.
  void MostraFinestra(QSize dimensioni = {}) {
    main_ = std::make_unique<frmMain>(*sys_);
    main_->show();
    if (dimensioni.isValid()) main_->resize(dimensioni);
  }

  // Whether the child window lies whole in the main window's area.
  bool NellArea(const QWidget* s) const { return main_->mdiArea->viewport()->rect().contains(s->geometry()); }
  // Its size beside the area's ("WxH in WxH"), for a failure message.
  QString MisureNellArea(const QWidget* s) const {
    const QRect area = main_->mdiArea->viewport()->rect();
    return QStringLiteral("%1x%2 in %3x%4").arg(s->width()).arg(s->height()).arg(area.width()).arg(area.height());
  }

  // The data of a test run in both languages: the column "lingua", Italian (1) and English (2).
  static void DatiLingue() {
    QTest::addColumn<int>("lingua");
    QTest::newRow("Italian") << 1;
    QTest::newRow("English") << 2;
  }
  // The language of the row under test (returned), the main window at 800 x 600.
  int LinguaDellaRiga() {
    QFETCH(int, lingua);
    sys_->msg.ImpostaLingua(lingua);
    main_->resize(800, 600);
    QTest::qWait(20);
    return lingua;
  }

  // Answers the next file dialog, once it is open, with path (empty: Cancel); visto is set then.
  static void RispondiDialogoFile(const std::string& path, bool* visto) {
    auto scegli = std::make_shared<std::function<void()>>();
    *scegli = [path, visto, scegli] {
      auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dlg) {
        QTimer::singleShot(20, *scegli);
        return;
      }
      *visto = true;
      if (path.empty()) {
        QMetaObject::invokeMethod(dlg, "reject", Qt::QueuedConnection);
        return;
      }
      dlg->selectFile(QString::fromStdString(path));
      QMetaObject::invokeMethod(dlg, "accept", Qt::QueuedConnection);
    };
    QTimer::singleShot(0, *scegli);
  }

  // A fake editor for a window under test; it lives until the windows have closed in Chiudi(), so
  // a window's own closing never reaches a destroyed fake.
  EditorFinto& NuovoEditorFinto(int kind = 0) {
    editorFinto_ = std::make_unique<EditorFinto>(kind);
    return *editorFinto_;
  }

  void Chiudi() {
    main_.reset();
    editorFinto_.reset();
    sys_.reset();
    ui_.reset();
    dir_.reset();
  }

  std::string Percorso(const std::string& nome) const {
    return dir_->filePath(QString::fromStdString(nome)).toStdString();
  }

  // The window of kind W in the child window s (null when there is none).
  template <class W>
  static W* In(QMdiSubWindow* s) {
    return s ? qobject_cast<W*>(s->widget()) : nullptr;
  }

  // path opened through File > Open Arr (the first filter); the window of the slot it took.
  frmArrU* ApriArrU(const std::string& path, bool solaLettura = false) {
    DialogoApriFinto dialogo;
    dialogo.risposta = {path, 1, solaLettura};
    frmMain_mnuOpenArrU_Click(*main_, dialogo);
    return In<frmArrU>(sys_->fin.FormArrU[static_cast<std::size_t>(sys_->fin.SlotArrU)]);
  }

  // The bytes sent since the last call, as hexadecimal text.
  std::string InviatiHex() { return Esadecimale(Inviati()); }

  // The bytes sent since the last call.
  std::string Inviati() {
    sys_->midi.Svuota();
    const std::string tutto = LunghezzaFile(cattura_) < 0 ? std::string() : LeggiFile(cattura_);
    const std::string nuovi = tutto.substr(letti_);
    letti_ = tutto.size();
    return nuovi;
  }
};


}  // namespace vuded
