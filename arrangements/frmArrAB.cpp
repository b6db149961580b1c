/*
 * Runs the window on bank A or B. Mostra opens one window per bank, or brings that bank's open
 * window to the front. Form_Load builds the bank image from sys.file.BufFileArr and fills the
 * 64-line list and the style combo from it. A selection runs in two phases through passiClick_ on
 * TimerSelezione: the first shows a loading status and the arrangement's name; the later phase
 * sends the record as a one-record dump followed by ARR PLAY, and lets an open editor follow.
 * Closing first closes an editor on this bank, then asks about unsaved changes; unloading saves
 * the window's position and lowers the count of arrangement windows.
 */
#include "arrangements/frmArrAB.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <cmath>

#include "arrangements/FinestraListaArr.h"
#include "arrangements/ListaArr.h"
#include "arrangements/ListaColonne.h"
#include "core/files/Finestre.h"
#include "core/files/SalvaDoc.h"
#include "shell/FinestraPrincipale.h"
#include "shell/Sistema.h"
#include "shell/TestoLatin1.h"
#include "shell/Twips.h"

namespace vuded {

namespace {

constexpr int kCodiceStatoArr = 3;  // "Loading Arrangement"
constexpr int kDomandaSalva = 1;    // "The file has changed" / "Save changes ?"
constexpr int kTestoChiudi = 8;     // "&Close"

}  // namespace

QMdiSubWindow* frmArrAB::Mostra(FinestraPrincipale& main, EditorLink& editor) {
  Sistema& sys = main.sys;
  const int bank = sys.fin.CurBankAB;
  // Any other value of CurBankAB opens nothing; the FormArrAB index below relies on this check.
  if (bank != KindArrA && bank != KindArrB) return nullptr;
  Finestra& istanza = sys.fin.FormArrAB[static_cast<std::size_t>(bank)];
  if (QMdiSubWindow* aperta = AttivaSeAperta(main, istanza)) return aperta;
  auto* finestra = new frmArrAB(sys, main, editor);
  // Form_Load is handed over as a callback rather than called here, so it runs only after the
  // frame has been inserted.
  return InserisciFinestraArr(main, istanza, finestra, [finestra] { finestra->Form_Load(); });
}

frmArrAB::frmArrAB(Sistema& sys, FinestraPrincipale& main, EditorLink& editor, QWidget* parent)
    : QWidget(parent),
      ListaArr(new ListaColonne(kColonneListaArr, this)),
      ComboStili(new QComboBox(this)),
      TestoID(new QLineEdit(this)),
      CommArrPlay(new QPushButton("&ARR PLAY", this)),
      CommEdit_(new QPushButton("&Edit", this)),
      CommClose(new QPushButton(this)),
      sys_(sys),
      main_(main),
      editor_(editor),
      passiClick_(*(TimerSelezione = TimerFinestra(this, "TimerSelezione")), [this] { ListaArr_Click(); }) {
  setObjectName("frmArrAB");
  ListaArr->setObjectName("ListaArr");
  ComboStili->setObjectName("ComboStili");
  TestoID->setObjectName("TestoID");
  CommArrPlay->setObjectName("CommArrPlay");
  CommEdit_->setObjectName("CommEdit");
  CommClose->setObjectName("CommClose");
  EtichettaID = new QLabel("ID", this);
  EtichettaStile = new QLabel("Style", this);

  PreparaListaArr(ListaArr, ComboStili, TestoID);
  CollegaClickListaArr(ListaArr, this, [this] { ListaArr_Click(); }, [this] { ListaArr_DblClick(); });
  connect(CommArrPlay, &QPushButton::clicked, this, [this] { CommArrPlay_Click(); });
  connect(CommEdit_, &QPushButton::clicked, this, [this] { CommEdit_Click(); });
  connect(CommClose, &QPushButton::clicked, this, [this] { CommClose_Click(); });
}

frmArrAB::~frmArrAB() = default;

QListWidget* frmArrAB::Lista() { return ListaArr; }

void frmArrAB::Disponi() {
  DimensionaListaArr(TestoID, ComboStili);
  auto* riga = new QHBoxLayout;
  riga->addWidget(CommArrPlay);
  riga->addWidget(CommEdit_);
  riga->addSpacing(TwipsAPixel(200));
  riga->addWidget(EtichettaID);
  riga->addWidget(TestoID);
  riga->addWidget(EtichettaStile);
  riga->addWidget(ComboStili);
  riga->addStretch(1);
  riga->addWidget(CommClose);

  ColonnaListaArr(this, ListaArr, {riga});
}

void frmArrAB::CaricaLista() {
  // Blocking signals keeps the clear and the 64 additions from reaching the click handlers, which
  // send arrangements.
  QSignalBlocker blocco(ListaArr);
  ListaArr->clear();
  ComboStili->clear();
  const auto& stili = sys_.nomi.StyleNames;
  for (int i = 0; i < kNumArrangement; ++i) {
    ListaArr->addItem(Latin1(vuded::RigaLista(i, tag_.NomeArr(i))));
    // A style index outside StyleNames adds no entry, so the combo can hold fewer than 64 items,
    // and repeats when arrangements share a style.
    const int s = StileInterno(tag_.RecArr(i));
    if (s >= 0 && static_cast<std::size_t>(s) < stili.size())
      ComboStili->addItem(Latin1(stili[static_cast<std::size_t>(s)]));
  }
  // No style is shown until an arrangement is selected.
  ComboStili->setEditText(QString());
}

void frmArrAB::Form_Load() {
  const int bank = sys_.fin.CurBankAB;

  // Controls.
  CommEdit_->setEnabled(false);
  CarattereListaArr(ListaArr);
  Disponi();
  CommClose->setText(QString::fromStdString(sys_.msg.Testo(kTestoChiudi)));

  // Saved position: on first use the window opens at the top left.
  WinPosRec& pos = sys_.config.WinPosAB[static_cast<std::size_t>(bank)];
  // A local copy is edited and written back. OpenFlag 0 means the window has no saved position
  // yet; the flag also goes to BancaArr below.
  WinPosRec WinPosABCur = pos;
  if (WinPosABCur.OpenFlag == 0) {
    WinPosABCur.OpenFlag = 1;
    WinPosABCur.Top = 0;
    WinPosABCur.Left = 0;
  }
  pos = WinPosABCur;

  // The document, then the list and the styles from it.
  tag_ = WinImage::BancaArr(bank, sys_.file.BufFileArr, WinPosABCur.OpenFlag);
  CaricaLista();

  PosizionaFinestraArr(main_, this, WinPosABCur.Top, WinPosABCur.Left);
  setWindowTitle(TestoMisto(CaptionFinestra(tag_, sys_.msg)));

  // Balanced by the decrement in Form_Unload.
  ++sys_.fin.NumWinArr;
  main_.Notifica(EventoFinestra::Caricata, *this);
  TestoID->setText(QString::fromStdString(StrNumero(bank)));

  // Opened for the find window: select its entry (the selection runs as a click does).
  if (sys_.fin.SelDaFindID && sys_.fin.IndiceFindID >= 0 && sys_.fin.IndiceFindID < kNumArrangement)
    ListaArr->setCurrentRow(sys_.fin.IndiceFindID);
}

// The main window has set its menus for this window; nothing of its own.
void frmArrAB::Form_Activate() {}

void frmArrAB::ListaArr_Click() {
  StatoFinestre& fin = sys_.fin;
  // The flag is cleared before the nested call at 386, so that call takes the normal two-phase
  // path. The signal blocker stops setCurrentRow from starting a click of its own.
  if (fin.SelDaFindID) {
    fin.SelDaFindID = false;
    if (fin.IndiceFindID >= 0 && fin.IndiceFindID < kNumArrangement) {
      {
        QSignalBlocker blocco(ListaArr);
        ListaArr->setCurrentRow(fin.IndiceFindID, QItemSelectionModel::Select);
      }
      ListaArr_Click();  // selecting the entry is a click on it
    }
    return;
  }

  // A true result means this call was the first phase, which only shows the status and the name;
  // the sending happens when passiClick_ completes on TimerSelezione's tick.
  const bool primaFase = passiClick_.PrimaFase([this] {
    sys_.msg.MsgBarraStato(kCodiceStatoArr, "");
    const QListWidgetItem* riga = ListaArr->currentItem();
    main_.MostraArrInviato(riga ? NomeDaRiga(DaLatin1(riga->text())) : std::string());
  });
  if (primaFase) return;

  // Later bank actions then target the window that was clicked last.
  fin.CurBankAB = tag_.Kind();
  const int idx = ListaArr->currentRow();
  // With no valid current row, only the status bar is cleared and nothing is sent.
  if (idx < 0 || idx >= kNumArrangement) {
    sys_.msg.MsgBarraStato(0, "");
    return;
  }

  // Edit stays disabled while an editor is already open.
  CommEdit_->setEnabled(!editor_.EditArrAperto());
  TestoID->setText(QString::fromStdString(IDArrangement(fin.CurBankAB, idx)));
  ComboStili->setEditText(NomeStileInterno(sys_.nomi.StyleNames, tag_.RecArr(idx)));

  main_.Notifica(EventoFinestra::Selezione, *this);

  Invio& invio = sys_.invio;
  invio.VisMsgEx("");
  // The dump covers exactly one record: positions r through r + kLenRecArr - 1 of the image.
  const int r = WinImage::PosRecArr(idx);
  invio.InviaArr(tag_, r, r + kLenRecArr - 1);
  // The MIDI header message comes back after the dump and before the mode change.
  invio.VisMsgEx(sys_.midi.st.MidiHdr);
  invio.InviaModeArrPlay();

  // The open editor follows (its changes saved first; a refused write-back keeps them there).
  SeguiSelezioneEditor(editor_, sys_.msg, tag_, idx);

  sys_.msg.MsgBarraStato(0, "");
}

void frmArrAB::TimerSelezione_Timer() { passiClick_.Scatto(); }

void frmArrAB::ListaArr_DblClick() {
  if (CommEdit_->isEnabled()) CommEdit_Click();
}

void frmArrAB::ListaArr_MouseUp(int button, int /*shift*/, int /*x*/, int /*y*/) {
  // Only the right button (2) opens the edit menu.
  if (button != 2) return;
  main_.MostraMenuModifica(*this, QCursor::pos());
}

void frmArrAB::CommArrPlay_Click() { InviaArrPlayMonitor(sys_); }

void frmArrAB::CommEdit_Click() { ApriEditorSuListaArr(editor_, sys_.msg, tag_, ListaArr, CommEdit_); }

void frmArrAB::CommClose_Click() { ChiudiFinestraArr(this); }

bool frmArrAB::Form_QueryUnload() {
  // True cancels the close. A refusal from the editor still leads to the save question below,
  // because annulla only adds up.
  bool annulla = false;
  // The editor on an arrangement of this window closes first (it may ask about its changes).
  if (editor_.EditArrAperto() && editor_.KindSorgenteRecArr() == tag_.Kind() &&
      !editor_.ChiudiEditArr())
    annulla = true;
  // Changed arrangements: save them, discard them, or stay open. A save that did not succeed
  // keeps the window open with its changes.
  if (tag_.ArrModificati()) {
    switch (sys_.msg.AvvisoSiNoAnnulla(kDomandaSalva, CaptionFinestra(tag_, sys_.msg))) {
      case RispostaSi: {
        ImpostazioniSalva imp{sys_.avvio.PathArrA, sys_.avvio.PathArrB, sys_.config.DirArr,
                              sys_.config.DirPcg, sys_.config.FiltroSalva};
        if (SalvaDoc(tag_, sys_.msg, imp) != Salvato) annulla = true;
        break;
      }
      case RispostaNo:
        break;
      // Cancel, and any answer other than Yes or No, keeps the window open.
      default:
        annulla = true;
        break;
    }
  }
  return annulla;
}

void frmArrAB::Form_Unload() {
  const int kind = tag_.Kind();
  // Any kind other than B is saved in A's slot.
  const int bank = kind == KindArrB ? KindArrB : KindArrA;
  WinPosRec& pos = sys_.config.WinPosAB[static_cast<std::size_t>(bank)];
  WinPosRec WinPosABCur = pos;
  PosizioneFinestraArr(this, WinPosABCur.Top, WinPosABCur.Left);
  // While the whole application is closing, OpenFlag keeps its value; when only this window
  // closes, it is cleared.
  if (!sys_.avvio.AppInChiusura) WinPosABCur.OpenFlag = 0;
  pos = WinPosABCur;
  --sys_.fin.NumWinArr;
  main_.Notifica(EventoFinestra::Scaricata, *this);
}

void frmArrAB::closeEvent(QCloseEvent* e) {
  // The query runs first; Form_Unload runs only when the close is not cancelled.
  EventoChiusuraArr(e, [this] { return Form_QueryUnload(); }, [this] { Form_Unload(); });
}

bool frmArrAB::eventFilter(QObject* oggetto, QEvent* evento) {
  // A right-button release on the list is consumed here and handled as ListaArr_MouseUp.
  if (TastoDestroListaArr(ListaArr, oggetto, evento,
                          [this](int b, int s, int x, int y) { ListaArr_MouseUp(b, s, x, y); }))
    return true;
  return QWidget::eventFilter(oggetto, evento);
}

std::string frmArrAB::RigaLista(int i) const { return TestoRigaListaArr(ListaArr, i); }

void frmArrAB::SetRigaLista(int i, const std::string& riga) { SetTestoRigaListaArr(ListaArr, i, riga); }

}  // namespace vuded
