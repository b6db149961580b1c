// Menu enabling: the one place where the main window's Edit, File, View and Window items follow
// the child windows. Every window kind has a row in kTabMenu: what the show procedure that opens
// it turns on, what its activation sets (Close, Save, Save As, and whether Cut/Copy/Paste follow
// its list), what its line selection does, its View item (off while it is open; the View menu
// and ApriFinestra find a kind's item here), and what its load and unload do. The windows only
// report (FinestraPrincipale::Notifica); the main window reads the row of the window's kind. The
// load of the main window sets the starting state (MDIForm_Load); File > Open Pcg/c also turns
// its item off when the last program slot is taken.
#include <QAction>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>

#include "app/frmMain.h"
#include "core/files/Finestre.h"
#include "core/files/Percorsi.h"
#include "shell/EditorLink.h"
#include "shell/FinestraFiglia.h"
#include "shell/TestoLatin1.h"

namespace vuded {

namespace {

// An item on the window's activation: enabled, disabled, or left as the last window left it.
enum class Voce : char { On, Off, Invariata };

// The clipboard kinds a window's Paste takes: arrangements (kinds 1..4), programs (5..9, 12, 13).
enum class Gruppo : char { Nessuno, Arr, Pcg };

// What a window's activation does to the menus.
enum class SuAttivazione : char {
  TagliaCopia,  // AggMenuTagliaCopia: the row's Close/Save/Save As, the clipboard items by its list
  Strumento,    // a tool window without a tag: Cut, Copy, Paste, Save and Save As off, the Edit
                // title off unless the database is usable
};

// What a new line selection in a window does to the menus.
enum class SuSelezione : char {
  Niente,
  TagliaCopia,          // AggMenuTagliaCopia
  TagliaCopiaEditor,    // AggMenuTagliaCopia, then Cut/Copy/Paste off while its editor is open
  TagliaCopiaModifica,  // AggMenuTagliaCopia, then the Edit title from its three items
  Banca,                // a bank (arrangements, programs): Copy on, Cut and Paste off, the Edit title on
  Database,             // the database editor: Cut (delete) on a selected entry row (2 and above)
};

// The file slots a window holds: its load and unload set the matching Open item (on while a
// slot is free).
enum class Slot : char { Nessuno, Arr, Pcg, PcgNew, ArrNew };

// What the show procedure (or View handler) that opens a window turns on before the window loads.
enum class Apertura : char {
  Niente,
  Finestre,            // the Window menu
  FinestreChiudi,      // the Window menu and Close
  FinestreChiudiSalva  // the Window menu, Close, Save and Save As
};

struct RigaMenu {
  int kind;
  // On activation (AggMenuTagliaCopia).
  Voce chiudi, salva, salvaAs;
  bool lista;      // Copy/Cut/Paste follow the current line of its list
  Gruppo gruppo;   // what its Paste takes
  bool commEdit;   // a named line enables its Edit button
  SuAttivazione attivazione;
  SuSelezione selezione;
  Apertura apertura;
  QAction* frmMain::*vista;  // its View (or Help, Edit) item: off while the window is open; null none
  bool vistaAllApertura;     // that item goes off already when the window is being opened
  bool contata;              // counts itself in NumWinArr/NumWinPcg/NumWinTool: its load and
                             // unload update the Window menu and Close (AggMenuFinestre)
  bool disabEditAlCarico;    // its load turns Cut, Copy and Paste off
  Slot slot;
};

using V = Voce;
using G = Gruppo;
using A = SuAttivazione;
using S = SuSelezione;
using P = Apertura;
using L = Slot;
constexpr V On = V::On, Off = V::Off, Inv = V::Invariata;

// The arrangement banks take no Paste (pasting arrangements goes into user and new files only);
// their Cut, offered from their activation until the next line click, empties the slot as in a
// user file (a bank has no style part). Paste is offered only on a writable document.
//
// Columns: kind | on activation: Close, Save, Save As, list, Paste takes, Edit button, rule |
// on selection | on opening | View item, off from the opening | counted | load: Cut/Copy/Paste off |
// slot. A bank's right-button menu offers Copy exactly when a line is selected.
// clang-format off
const RigaMenu kTabMenu[] = {
  {KindArrA,        On,  On,  Off, true,  G::Nessuno, true,  A::TagliaCopia, S::Banca,               P::FinestreChiudi,      &frmMain::mnuWArrA,       false, true,  false, L::Nessuno},
  {KindArrB,        On,  On,  Off, true,  G::Nessuno, true,  A::TagliaCopia, S::Banca,               P::FinestreChiudi,      &frmMain::mnuWArrB,       false, true,  false, L::Nessuno},
  {KindArrU,        On,  On,  On,  true,  G::Arr,     true,  A::TagliaCopia, S::TagliaCopiaEditor,   P::FinestreChiudiSalva, nullptr,                  false, true,  false, L::Arr},
  {KindArrNew,      On,  On,  On,  true,  G::Arr,     false, A::TagliaCopia, S::TagliaCopia,         P::FinestreChiudiSalva, nullptr,                  false, true,  false, L::ArrNew},
  {5,               On,  Off, Off, true,  G::Pcg,     false, A::TagliaCopia, S::Banca,               P::FinestreChiudi,      &frmMain::mnuWProgA,      true,  true,  false, L::Nessuno},
  {6,               On,  Off, Off, true,  G::Pcg,     false, A::TagliaCopia, S::Banca,               P::FinestreChiudi,      &frmMain::mnuWProgB,      true,  true,  false, L::Nessuno},
  {7,               On,  Off, Off, true,  G::Pcg,     false, A::TagliaCopia, S::Banca,               P::FinestreChiudi,      &frmMain::mnuWProgC,      true,  true,  false, L::Nessuno},
  {8,               On,  Off, Off, true,  G::Pcg,     false, A::TagliaCopia, S::Banca,               P::FinestreChiudi,      &frmMain::mnuWProgD,      true,  true,  false, L::Nessuno},
  {KindPcgE,        On,  Off, Off, true,  G::Pcg,     false, A::TagliaCopia, S::Banca,               P::FinestreChiudi,      &frmMain::mnuWProgE,      true,  true,  false, L::Nessuno},
  {KindDrum,        On,  Off, Off, false, G::Nessuno, false, A::TagliaCopia, S::Niente,              P::FinestreChiudi,      &frmMain::mnuWDrum,       true,  true,  false, L::Nessuno},
  {KindPerc,        On,  Off, Off, false, G::Nessuno, false, A::TagliaCopia, S::Niente,              P::FinestreChiudi,      &frmMain::mnuWPerc,       true,  true,  false, L::Nessuno},
  {KindPcgU,        On,  On,  On,  true,  G::Pcg,     false, A::TagliaCopia, S::TagliaCopiaModifica, P::FinestreChiudiSalva, nullptr,                  false, true,  true,  L::Pcg},
  {KindPcgNew,      On,  On,  On,  true,  G::Pcg,     false, A::TagliaCopia, S::TagliaCopiaModifica, P::FinestreChiudiSalva, nullptr,                  false, true,  true,  L::PcgNew},
  {KindFindID,      On,  Off, Off, false, G::Nessuno, false, A::TagliaCopia, S::Niente,              P::Finestre,            &frmMain::mnuWFindID,     false, true,  false, L::Nessuno},
  {KindEditDBArr,   On,  Off, Off, false, G::Nessuno, false, A::TagliaCopia, S::Database,            P::Niente,              &frmMain::mnuWEditDBArr,  false, true,  false, L::Nessuno},
  {KindEditArr,     Inv, Off, Off, false, G::Nessuno, false, A::TagliaCopia, S::Niente,              P::Niente,              nullptr,                  false, false, true,  L::Nessuno},
  {KindGlobalParam, On,  Off, Off, false, G::Nessuno, false, A::TagliaCopia, S::Niente,              P::Niente,              &frmMain::mnuGlobalParam, false, true,  false, L::Nessuno},
  {KindTastiera,    On,  Off, Off, false, G::Nessuno, false, A::TagliaCopia, S::Niente,              P::Niente,              &frmMain::mnuTastiera,    false, true,  false, L::Nessuno},
  {kKindMsgEx,      On,  Off, Off, false, G::Nessuno, false, A::Strumento,   S::Niente,              P::Finestre,            &frmMain::mnuMsgEx,       true,  true,  false, L::Nessuno},
  {kKindAbout,      On,  On,  On,  false, G::Nessuno, false, A::TagliaCopia, S::Niente,              P::Niente,              &frmMain::mnuInfo,        false, false, false, L::Nessuno},
};
// clang-format on

// A window of a kind without a row: Close, Save and Save As on, the clipboard items by its list.
const RigaMenu kRigaAltra = {0,         On,        On,      On,      true,  G::Nessuno, false, A::TagliaCopia,
                             S::Niente, P::Niente, nullptr, false,   false, false,      L::Nessuno};

const RigaMenu& Riga(int kind) {
  for (const RigaMenu& r : kTabMenu)
    if (r.kind == kind) return r;
  return kRigaAltra;
}

Gruppo GruppoAppunti(int kind) {
  if (kind >= KindArrA && kind <= KindArrNew) return Gruppo::Arr;
  if ((kind >= KindPcgA && kind <= KindPcgE) || kind == KindPcgU || kind == KindPcgNew) return Gruppo::Pcg;
  return Gruppo::Nessuno;
}

void Imposta(QAction* voce, Voce v) {
  if (v != Voce::Invariata) voce->setEnabled(v == Voce::On);
}

}  // namespace

void frmMain::AggMenuTagliaCopia() {
  const bool dbUsabile = mnuAggArr->isEnabled();
  if (!dbUsabile) mnuModifica->setEnabled(false);
  mnuIncolla->setEnabled(false);
  mnuCopia->setEnabled(false);
  mnuTaglia->setEnabled(false);
  FinestraFiglia* figlia = FigliaAttiva();
  if (!figlia) return;
  const WinImage& img = figlia->Tag();
  const int k = img.Kind();
  const RigaMenu& r = Riga(k);
  Imposta(mnuChiudi, r.chiudi);
  Imposta(mnuSalva, r.salva);
  Imposta(mnuSalvaAs, r.salvaAs);
  if (!r.lista) return;

  QListWidget* lista = figlia->Lista();
  if (!lista) return;
  const int i = lista->currentRow();
  QListWidgetItem* riga = i >= 0 ? lista->item(i) : nullptr;
  if (!riga || !riga->isSelected()) return;
  if (TrimDestro(DaLatin1(riga->text())).size() > 2) {
    // A named line: Copy, and Cut when the document is writable.
    if (!dbUsabile) mnuModifica->setEnabled(true);
    mnuCopia->setEnabled(true);
    if (img.Byte(2) == 0) mnuTaglia->setEnabled(true);
    if (r.commEdit)
      if (QPushButton* b = figlia->CommEdit()) b->setEnabled(true);
    return;
  }
  // An empty line: Paste when the clipboard holds the kind of entries the window takes and the
  // document is writable.
  if (sys.clip.ClipImage.Vuota()) return;
  sys.clip.ClipKind = sys.clip.ClipImage.Kind();
  if (r.gruppo != Gruppo::Nessuno && GruppoAppunti(sys.clip.ClipKind) == r.gruppo && img.Byte(2) == 0) {
    if (!dbUsabile) mnuModifica->setEnabled(true);
    mnuIncolla->setEnabled(true);
  }
}

void frmMain::AggMenuModifica() {
  if (mnuAggArr->isEnabled()) return;
  mnuModifica->setEnabled(mnuTaglia->isEnabled() || mnuCopia->isEnabled() || mnuIncolla->isEnabled());
}

void frmMain::AggMenuFinestre() {
  const StatoFinestre& fin = sys.fin;
  if (fin.NumWinPcg + fin.NumWinArr + fin.NumWinTool == 0) {
    mnuWindow->setEnabled(false);
    if (!mnuAggArr->isEnabled()) mnuModifica->setEnabled(false);
    mnuChiudi->setEnabled(false);
    mnuSalva->setEnabled(false);
    mnuSalvaAs->setEnabled(false);
  } else {
    mnuWindow->setEnabled(true);
    mnuChiudi->setEnabled(true);
  }
}

void frmMain::DisabEditMenu() {
  mnuTaglia->setEnabled(false);
  mnuCopia->setEnabled(false);
  mnuIncolla->setEnabled(false);
}

void frmMain::MenuApertura(int kind) {
  const RigaMenu& r = Riga(kind);
  if (r.apertura != Apertura::Niente) mnuWindow->setEnabled(true);
  if (r.apertura == Apertura::FinestreChiudi || r.apertura == Apertura::FinestreChiudiSalva)
    mnuChiudi->setEnabled(true);
  if (r.apertura == Apertura::FinestreChiudiSalva) {
    mnuSalva->setEnabled(true);
    mnuSalvaAs->setEnabled(true);
  }
  if (r.vista && r.vistaAllApertura) (this->*r.vista)->setEnabled(false);
}

void frmMain::MenuAttivazione(int kind, FinestraFiglia* f) {
  switch (Riga(kind).attivazione) {
    case SuAttivazione::TagliaCopia:
      AggMenuTagliaCopia();
      if (Riga(kind).selezione == SuSelezione::Database) MenuEditDBArr(f);
      break;
    case SuAttivazione::Strumento:
      // The monitor holds no document: Cut, Copy and Paste are not offered (its text box copies
      // its own selection to the system clipboard).
      DisabEditMenu();
      mnuSalva->setEnabled(false);
      mnuSalvaAs->setEnabled(false);
      if (!mnuAggArr->isEnabled()) mnuModifica->setEnabled(false);
      break;
  }
}

void frmMain::MenuEvento(EventoFinestra evento, int kind, FinestraFiglia* f) {
  const RigaMenu& r = Riga(kind);
  switch (evento) {
    case EventoFinestra::Caricata:
    case EventoFinestra::Scaricata: {
      const bool aperta = evento == EventoFinestra::Caricata;
      if (r.vista) (this->*r.vista)->setEnabled(!aperta);
      if (aperta && r.disabEditAlCarico) DisabEditMenu();
      if (r.slot == Slot::Arr) mnuOpenArrU->setEnabled(SlotLiberoArr(sys.fin.slot) != 0);
      if (r.slot == Slot::Pcg) mnuOpenPcgU->setEnabled(SlotLiberoPcg(sys.fin.slot) != 0);
      if (r.slot == Slot::PcgNew) mnuNewPcg->setEnabled(NumeroLibero(sys.fin.NewPcgSlotUsed) != 0);
      if (r.slot == Slot::ArrNew) mnuNewArr->setEnabled(NumeroLibero(sys.fin.NewArrSlotUsed) != 0);
      if (r.contata) AggMenuFinestre();
      break;
    }
    case EventoFinestra::Selezione:
      switch (r.selezione) {
        case SuSelezione::Niente:
          break;
        case SuSelezione::TagliaCopia:
          AggMenuTagliaCopia();
          break;
        case SuSelezione::TagliaCopiaEditor: {
          AggMenuTagliaCopia();
          EditorLink* editor = f ? f->Editor() : nullptr;
          if (editor && editor->EditArrAperto()) DisabEditMenu();
          break;
        }
        case SuSelezione::TagliaCopiaModifica:
          AggMenuTagliaCopia();
          AggMenuModifica();
          break;
        case SuSelezione::Banca:
          if (!mnuAggArr->isEnabled()) mnuModifica->setEnabled(true);
          mnuTaglia->setEnabled(false);
          mnuCopia->setEnabled(true);
          mnuIncolla->setEnabled(false);
          break;
        case SuSelezione::Database:
          MenuEditDBArr(f);
          break;
      }
      break;
    case EventoFinestra::DatabaseCreato:
      AbilitaMenuDBArr();
      break;
  }
}

void frmMain::MenuEditDBArr(FinestraFiglia* f) {
  QListWidget* lista = f ? f->Lista() : nullptr;
  const int i = lista ? lista->currentRow() : -1;
  const QListWidgetItem* riga = i >= 0 ? lista->item(i) : nullptr;
  const bool selezionata = riga && riga->isSelected();
  if (!mnuAggArr->isEnabled()) mnuModifica->setEnabled(selezionata);
  // Rows 0 and 1 are the bank files, never deleted.
  mnuTaglia->setEnabled(selezionata && i >= 2);
}

QAction* frmMain::VoceVista(int kind) const {
  const RigaMenu& r = Riga(kind);
  return r.vista ? this->*r.vista : nullptr;
}

void frmMain::AbilitaMenuDBArr() {
  mnuWEditDBArr->setEnabled(!sys.fin.FormEditDBArr);
  mnuAggArr->setEnabled(true);
  mnuWFindID->setEnabled(!sys.fin.FormFindID);
  mnuModifica->setEnabled(true);
}

void frmMain::Notifica(EventoFinestra evento, FinestraFiglia& finestra) {
  if (distrutta_) return;
  MenuEvento(evento, finestra.Tag().Kind(), &finestra);
}

void frmMain::NotificaSenzaTag(EventoFinestra evento, int kind) {
  if (distrutta_) return;
  MenuEvento(evento, kind, nullptr);
}

void frmMain::MostraMenuModifica(FinestraFiglia& finestra, const QPoint& globale) {
  if (Riga(finestra.Tag().Kind()).selezione == SuSelezione::Banca) {
    QListWidget* lista = finestra.Lista();
    mnuCopia->setEnabled(lista && !lista->selectedItems().isEmpty());
  }
  mnuModifica->popup(globale);
}

}  // namespace vuded
