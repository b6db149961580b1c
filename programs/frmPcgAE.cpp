/*
 * Builds, loads and runs the window on one bank A to E. Mostra checks the kind left in
 * sys.fin.KindPcgWin before building the window. Form_Load then opens that bank's saved record and
 * builds the window image from it, then fills the controls. Clicks go to the arrangement editor or
 * to Invio. Form_Unload runs once, from the close, and stores the reopen flag back and uncounts
 * the window.
 */
#include "programs/frmPcgAE.h"

#include <QCloseEvent>
#include <QCursor>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>

#include "core/files/Finestre.h"
#include "programs/FinestraPcg.h"
#include "programs/ListaPcg.h"
#include "shell/FinestraPrincipale.h"
#include "shell/FinestraStrumento.h"
#include "shell/Sistema.h"

namespace vuded {

namespace {

// Inclusive range; both Mostra and Form_Unload rely on it.
bool KindBanca(int k) { return k >= KindPcgA && k <= KindPcgE; }

}  // namespace

QMdiSubWindow* frmPcgAE::Mostra(FinestraPrincipale& main) {
  if (!KindBanca(main.sys.fin.KindPcgWin)) return nullptr;
  return InserisciStrumento(main, new frmPcgAE(main.sys, main));
}

frmPcgAE::frmPcgAE(Sistema& sys, FinestraPrincipale& main, QWidget* parent)
    : FinestraPcg(sys, main, "frmPcgAE", parent) {}

frmPcgAE::~frmPcgAE() = default;

void frmPcgAE::Form_Load() {
  // Keeps ListaCanali_Click from treating the row set during the load as a channel change.
  ListLoading = true;
  const int k = sys_.fin.KindPcgWin;

  Disponi(true);

  // The bank's saved record, and the window's image on the saved channel.
  const WinPosRec& record = ApriRecordBanca(k);
  // Bank names are indexed from the first bank: KindPcgA gives 0, KindPcgE gives 4.
  tag_ = WinImage::BancaPcg(k, sys_.nomi.ProgramNames[static_cast<std::size_t>(k - KindPcgA)],
                            record.Channel, record.OpenFlag);

  // The caption, the channel and the lines, then the place.
  AggiornaCaption();
  ListaCanali->setCurrentRow(tag_.CanaleMidi());
  RiempiListaPcg(ListaPcg, RighePcg(tag_));
  Posiziona(record.Top, record.Left);

  ListLoading = false;
  main_.Notifica(EventoFinestra::Caricata, *this);
}

void frmPcgAE::ListaPcg_Click() {
  const int idx = ListaPcg->currentRow();
  // Catches no selection (-1).
  if (idx < 0 || idx >= kNumProgramBanca) return;

  // The arrangement editor waits for a program: it takes this one (and sends it itself).
  if (sys_.editArr.PickProgram) {
    sys_.Editor().AssegnaProgram(idx, tag_);
    return;
  }

  main_.Notifica(EventoFinestra::Selezione, *this);
  main_.MostraProgramInviato(NomeDaRiga(RigaListaPcg(ListaPcg, idx)));
  Invio& invio = sys_.invio;
  invio.VisMsgEx("");
  // The header is echoed to the monitor only when the program change actually went out.
  if (invio.InviaProgramChange(tag_, idx)) invio.VisMsgEx(sys_.midi.st.MidiHdr);
}

void frmPcgAE::ListaPcg_MouseUp(int button) {
  if (button != 2) return;
  main_.MostraMenuModifica(*this, QCursor::pos());
}

void frmPcgAE::ListaCanali_Click() {
  if (ListLoading) return;
  const int c = ListaCanali->currentRow();
  // MIDI channels 0 to 15 as list rows.
  if (c < 0 || c > 15) return;
  CanaleBanca(c);
}

void frmPcgAE::Form_Unload() {
  // Guards against a second unload.
  if (scaricata_) return;
  scaricata_ = true;
  const int k = tag_.Kind();
  // Any other kind leaves NumWinPcg and the main window untouched.
  if (!KindBanca(k)) return;
  tag_.SetStatoRiapertura(ChiudiRecordBanca(k).OpenFlag);
  --sys_.fin.NumWinPcg;
  // The View item comes back; Window and Close follow the counters.
  main_.Notifica(EventoFinestra::Scaricata, *this);
}

void frmPcgAE::closeEvent(QCloseEvent* e) {
  Form_Unload();
  e->accept();
}

bool frmPcgAE::eventFilter(QObject* oggetto, QEvent* evento) {
  if (TastoDestroPcg(ListaPcg, oggetto, evento, [this](int b) { ListaPcg_MouseUp(b); })) return true;
  return QWidget::eventFilter(oggetto, evento);
}

}  // namespace vuded
