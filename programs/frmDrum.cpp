/*
 * The drum and percussion window: Mostra opens the window of the kind in sys.fin.KindPcgWin, and
 * Form_Load builds its image from the kit names and the bank record's channel, then fills the
 * list. A click on a kit either hands it to a waiting arrangement editor or sends its program
 * change. Form_Unload closes the record, clears the FormDrum slot, uncounts the window and
 * notifies the main window.
 */
#include "programs/frmDrum.h"

#include <QCloseEvent>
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

// Only the drum and percussion kinds have this window.
bool KindDrumPerc(int k) { return k == KindDrum || k == KindPerc; }

}  // namespace

QMdiSubWindow* frmDrum::Mostra(FinestraPrincipale& main) {
  const int k = main.sys.fin.KindPcgWin;
  if (!KindDrumPerc(k)) return nullptr;
  // The open window of kind k is kept at FormDrum[k].
  return MostraStrumento<frmDrum>(main, main.sys.fin.FormDrum[static_cast<std::size_t>(k)]);
}

frmDrum::frmDrum(Sistema& sys, FinestraPrincipale& main, QWidget* parent)
    : FinestraPcg(sys, main, "frmDrum", parent) {}

frmDrum::~frmDrum() = default;

void frmDrum::Form_Load() {
  const int k = sys_.fin.KindPcgWin;
  Disponi(false);
  const WinPosRec& record = ApriRecordBanca(k);
  tag_ = WinImage::Drum(k, sys_.nomi.DrumKitNames, record.Channel);
  AggiornaCaption();
  ListaCanali->setCurrentRow(tag_.CanaleMidi());
  RiempiListaPcg(ListaPcg, RighePcg(tag_));
  Posiziona(record.Top, record.Left);
  main_.Notifica(EventoFinestra::Caricata, *this);
}

void frmDrum::ListaPcg_Click() {
  const int idx = ListaPcg->currentRow();
  // Rows outside the 16 kits are ignored.
  if (idx < 0 || idx >= kNumKitDrum) return;

  // The arrangement editor waits for a program: it takes this kit (and sends it itself).
  if (sys_.editArr.PickProgram) {
    sys_.Editor().AssegnaProgram(idx, tag_);
    return;
  }

  Invio& invio = sys_.invio;
  invio.VisMsgEx("");
  // The port's header is shown only when the send reports success.
  if (invio.InviaProgramChange(tag_, idx)) invio.VisMsgEx(sys_.midi.st.MidiHdr);
}

void frmDrum::ListaCanali_Click() {
  const int c = ListaCanali->currentRow();
  if (c < 0 || c > 15 || tag_.Vuota()) return;
  CanaleBanca(c);
}

void frmDrum::Form_Unload() {
  // scaricata_ makes the unload run once, whether it comes from closeEvent or elsewhere.
  if (scaricata_) return;
  scaricata_ = true;
  const int k = tag_.Kind();
  if (!KindDrumPerc(k)) return;
  ChiudiRecordBanca(k);
  // The frame is deleted later; the next opening builds a new window at once.
  sys_.fin.FormDrum[static_cast<std::size_t>(k)] = nullptr;
  --sys_.fin.NumWinPcg;
  main_.Notifica(EventoFinestra::Scaricata, *this);
}

bool frmDrum::eventFilter(QObject* oggetto, QEvent* evento) {
  // Right-button events on the kit list are taken by an empty handler.
  if (TastoDestroPcg(ListaPcg, oggetto, evento, [](int) {})) return true;
  return QWidget::eventFilter(oggetto, evento);
}

void frmDrum::closeEvent(QCloseEvent* e) {
  Form_Unload();
  e->accept();
}

}  // namespace vuded
