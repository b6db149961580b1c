#include "programs/frmPcgUN.h"

#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

#include "core/files/Finestre.h"
#include "core/files/Percorsi.h"
#include "core/messages/ResourceStrings.h"
#include "programs/FinestraPcg.h"
#include "programs/ListaPcg.h"
#include "shell/FinestraPrincipale.h"
#include "shell/FinestraStrumento.h"
#include "shell/Sistema.h"

namespace vuded {

namespace {

constexpr int kTestoSenzaNome = 81;   // "Untitled"
constexpr int kStatoProgram = 4;      // "Loading Program"
constexpr int kStatoNienteDaInviare = 9;  // "No program to send"
constexpr int kDomandaSalva = 1;      // "The file has changed" / "Save changes ?"
constexpr int kTastoCanc = 46;        // Delete
constexpr int kErrSolaLettura = 17;   // "Read Only File"
constexpr int kNumSlot = 16;

bool KindFile(int k) { return k == KindPcgU || k == KindPcgNew; }
bool SlotValido(int s) { return s >= 1 && s <= kNumSlot; }

QTimer* NuovoTimer(QObject* genitore, const char* nome) {
  auto* t = new QTimer(genitore);
  t->setObjectName(nome);
  return t;
}

}  // namespace

QMdiSubWindow* frmPcgUN::Mostra(FinestraPrincipale& main, int kind, FabbricaDialogoSalva dialogo) {
  Sistema& sys = main.sys;
  const int slot = sys.fin.SlotPcgU;
  if (!KindFile(kind) || !SlotValido(slot)) return nullptr;
  Finestra& istanza = (kind == KindPcgU ? sys.fin.FormPcgU : sys.fin.FormPcgNew)[static_cast<std::size_t>(slot)];
  if (istanza) {
    main.AttivaFiglio(istanza);
    return istanza;
  }
  // The path the window will hold: the openers refuse longer ones, so this guards only records
  // that did not come through them. The slot is given back and the window was never counted.
  if (kind == KindPcgU &&
      !ControllaPercorso(sys.msg, kTitoloApp, sys.file.DirFilePcg + "/" + sys.file.NomeFilePcg)) {
    sys.fin.slot.PcgUSlotUsed[static_cast<std::size_t>(slot - 1)] = 0;
    --sys.fin.NumWinPcg;
    return nullptr;
  }
  return InserisciStrumento(main, new frmPcgUN(sys, main, kind, std::move(dialogo)), &istanza);
}

frmPcgUN::frmPcgUN(Sistema& sys, FinestraPrincipale& main, int kind, FabbricaDialogoSalva dialogo, QWidget* parent)
    : FinestraPcg(sys, main, "frmPcgUN", parent),
      CommLoad(new QPushButton("&Load Pcg/c", this)),
      CommSongPlay(new QPushButton("&SONG PLAY", this)),
      kind_(kind),
      dialogo_(std::move(dialogo)),
      passiLoad_(*(TimerInvio[0] = NuovoTimer(this, "TimerInvio_0")), [this] { CommLoad_Click(); }),
      passiClick_(*(TimerInvio[1] = NuovoTimer(this, "TimerInvio_1")), [this] { ListaPcg_Click(); }) {
  CommLoad->setObjectName("CommLoad");
  CommSongPlay->setObjectName("CommSongPlay");
  setTabOrder(CommSongPlay, CommClose);  // Close stays the last stop of Tab
  ListaPcg->installEventFilter(this);  // the Delete key
  connect(CommLoad, &QPushButton::clicked, this, [this] { CommLoad_Click(); });
  connect(CommSongPlay, &QPushButton::clicked, this, [this] { CommSongPlay_Click(); });
}

frmPcgUN::~frmPcgUN() = default;

void frmPcgUN::Form_Load() {
  // While the window fills its controls, a channel set in the list is no user's choice.
  PcgUNLoading = true;
  Disponi(true, {CommLoad, CommSongPlay});

  StatoFinestre& fin = sys_.fin;
  StatoFile& f = sys_.file;
  const int slot = fin.SlotPcgU;
  int top = 0;
  int left = 0;

  // The document and its lines; a file window takes its channel, place and read-only
  // choice from the slot's saved record (on the slot's first use: channel 1, the top left, the
  // choice made in the Open dialog).
  if (kind_ == KindPcgU) {
    const std::string path = f.DirFilePcg + "/" + f.NomeFilePcg;
    PcgWinRec& record = sys_.config.PcgWinTab[static_cast<std::size_t>(slot)];
    PcgWinRec PcgWinCur = record;
    PcgWinCur.Path = path;
    if (PcgWinCur.OpenState == 0) {
      PcgWinCur.OpenState = 1;
      PcgWinCur.Channel = 0;
      PcgWinCur.Top = 0;
      PcgWinCur.Left = 0;
      PcgWinCur.ReadOnly = fin.RdOnlyPcg ? 1 : 0;
    }
    tag_ = WinImage::PcgU(path, f.BufFilePcg, PcgWinCur.ReadOnly == 1, slot, PcgWinCur.Channel,
                          PcgWinCur.OpenState);
    top = PcgWinCur.Top;
    left = PcgWinCur.Left;
    record = PcgWinCur;
  } else {
    tag_ = WinImage::PcgNew(sys_.msg.Testo(kTestoSenzaNome), f.BufFilePcg, slot, 0);
  }
  RiempiListaPcg(ListaPcg, RighePcg(tag_));

  // The caption, the channel and the place.
  AggiornaCaption();
  ListaCanali->setCurrentRow(tag_.CanaleMidi());
  Posiziona(top, left);
  PcgUNLoading = false;
  main_.Notifica(EventoFinestra::Caricata, *this);
}

void frmPcgUN::ListaPcg_Click() {
  const int idx = ListaPcg->currentRow();
  // A call from the tick that ends before the work: the timer is armed again for the next click,
  // and the status line says that nothing went out.
  const bool dalTimer = !passiClick_.Armato();
  auto senzaInvio = [this, dalTimer] {
    if (!dalTimer) return;
    passiClick_.timer().setInterval(DuePassi::kIntervallo);
    sys_.msg.AvvisoBarraStato(kStatoNienteDaInviare);
  };
  if (idx < 0 || idx >= kNumProgramBanca) {
    senzaInvio();
    return;
  }

  // The arrangement editor waits for a program: it takes this one (and sends it itself).
  if (sys_.editArr.PickProgram) {
    if (dalTimer) {
      passiClick_.timer().setInterval(DuePassi::kIntervallo);
      sys_.msg.MsgBarraStato(0);
    }
    sys_.Editor().AssegnaProgram(idx, tag_);
    return;
  }

  // The menus follow the selection; an empty slot sends nothing.
  main_.Notifica(EventoFinestra::Selezione, *this);
  const std::string riga = RigaListaPcg(ListaPcg, idx);
  if (RigaVuota(riga)) {
    senzaInvio();
    return;
  }

  // First phase: the status text and the program's name.
  const bool primaFase = passiClick_.PrimaFase([this, &riga] {
    sys_.msg.MsgBarraStato(kStatoProgram);
    main_.MostraProgramInviato(NomeDaRiga(riga));
  });
  if (primaFase) return;

  // Second phase, on the line selected now: the audition, or this one program as a dump
  // followed by the program selection.
  Invio& invio = sys_.invio;
  invio.VisMsgEx("");
  bool inviato = false;
  switch (SceltaClickPcg(tag_, idx, riga, sys_.config.OptChangeProgram)) {
    case InvioClickPcg::Audizione: inviato = invio.InviaProgramChange(tag_, idx); break;
    case InvioClickPcg::DumpUno: inviato = invio.InviaPrograms(1, tag_, idx, 1); break;
    case InvioClickPcg::Niente: break;
  }
  if (inviato) {
    invio.VisMsgEx(sys_.midi.st.MidiHdr);
    sys_.msg.MsgBarraStato(0);
  } else {
    // The line selected at the tick holds no program (or one the instrument cannot take).
    sys_.msg.AvvisoBarraStato(kStatoNienteDaInviare);
  }
}

void frmPcgUN::CommLoad_Click() {
  if (passiLoad_.PrimaFase([this] { sys_.msg.MsgBarraStato(kStatoProgram); })) return;
  sys_.invio.VisMsgEx("");
  // Programs 0 to the last named one in one dump; a file with no program sends nothing at all.
  const int n = ProgrammiDaCaricare(RigheListaPcg(ListaPcg));
  if (n == 0 || !sys_.invio.InviaPrograms(1, tag_, 0, n)) {
    sys_.msg.AvvisoBarraStato(kStatoNienteDaInviare);
    return;
  }
  sys_.msg.MsgBarraStato(0);
}

void frmPcgUN::CommSongPlay_Click() {
  Invio& invio = sys_.invio;
  invio.VisMsgEx("");
  invio.InviaModeSongPlay();
  invio.VisMsgEx(sys_.midi.st.MidiHdr);
}

void frmPcgUN::TimerInvio_Timer(int index) {
  if (index == 0) passiLoad_.Scatto();
  if (index == 1) passiClick_.Scatto();
}

void frmPcgUN::ListaCanali_Click() {
  if (PcgUNLoading) return;
  const int c = ListaCanali->currentRow();
  if (c < 0 || c > 15 || tag_.Vuota()) return;
  tag_.SetCanaleMidi(c);
  AggiornaCaption();
  const int slot = tag_.NumFinestra();
  sys_.fin.SlotPcgU = slot;
  if (kind_ == KindPcgU && SlotValido(slot)) sys_.config.PcgWinTab[static_cast<std::size_t>(slot)].Channel = c;
}

void frmPcgUN::ListaPcg_KeyDown(int keyCode) {
  if (keyCode != kTastoCanc) return;
  // Only this window's own read-only flag counts.
  if (tag_.ReadOnly())
    sys_.msg.MsgErrore(kErrSolaLettura, "", "");
  else
    main_.Comando(ComandoPrincipale::Taglia);
}

void frmPcgUN::ListaPcg_MouseUp(int button) {
  if (button != 2) return;
  main_.MostraMenuModifica(*this, QCursor::pos());
}

bool frmPcgUN::Form_QueryUnload() {
  if (!tag_.ProgramModificati()) return false;
  switch (sys_.msg.AvvisoSiNoAnnulla(kDomandaSalva, CaptionFinestra(tag_, sys_.msg))) {
    case RispostaSi: {
      ImpostazioniSalva imp{sys_.avvio.PathArrA, sys_.avvio.PathArrB, sys_.config.DirArr, sys_.config.DirPcg,
                            sys_.config.FiltroSalva};
      if (!tag_.SenzaTitolo()) {
        // A file of its own: the window closes whatever the save gave.
        SalvaDoc(tag_, sys_.msg, imp);
        return false;
      }
      // Untitled: Save As; cancelled or not written keeps the window open.
      std::unique_ptr<DialogoSalva> dialogo = dialogo_ ? dialogo_() : nullptr;
      if (!dialogo) return true;
      const bool resta = SalvaDocCome(tag_, sys_.file, sys_.msg, imp, *dialogo) == NonSalvato;
      AggiornaCaption();
      return resta;
    }
    case RispostaNo:
      return false;
    default:
      return true;
  }
}

void frmPcgUN::Form_Unload() {
  if (scaricata_) return;
  scaricata_ = true;
  StatoFinestre& fin = sys_.fin;
  const int n = tag_.NumFinestra();
  if (kind_ == KindPcgNew) {
    if (SlotValido(n)) fin.NewPcgSlotUsed[static_cast<std::size_t>(n)] = 0;
  } else if (SlotValido(n)) {
    fin.SlotPcgU = n;
    fin.slot.PcgUSlotUsed[static_cast<std::size_t>(n - 1)] = 0;
    PcgWinRec& record = sys_.config.PcgWinTab[static_cast<std::size_t>(n)];
    PcgWinRec PcgWinCur = record;
    const QWidget* cornice = CorniceDi(this) ? static_cast<const QWidget*>(CorniceDi(this)) : this;
    if (sys_.avvio.AppInChiusura) {
      // Reopened at the next start as it is now; a maximized window keeps its state.
      if (cornice->isMinimized())
        PcgWinCur.OpenState = 2;
      else if (!cornice->isMaximized())
        PcgWinCur.OpenState = 1;
      PcgWinCur.IsPcc = tag_.Sub(kPosFile, 4) == "KORG" ? 0 : 1;
    } else {
      PcgWinCur.OpenState = 0;
    }
    PosizioneInTwips(this, PcgWinCur.Top, PcgWinCur.Left);
    record = PcgWinCur;
  }
  // The frame is deleted later; the next opening of the slot builds a new window at once.
  if (SlotValido(n)) (kind_ == KindPcgU ? fin.FormPcgU : fin.FormPcgNew)[static_cast<std::size_t>(n)] = nullptr;
  --fin.NumWinPcg;
  // Open Pcg/c and New Pcg/c follow the slot given back; Window and Close the counters.
  main_.Notifica(EventoFinestra::Scaricata, *this);
}

void frmPcgUN::closeEvent(QCloseEvent* e) {
  if (!scaricata_ && Form_QueryUnload()) {
    e->ignore();
    return;
  }
  Form_Unload();
  e->accept();
}

bool frmPcgUN::eventFilter(QObject* oggetto, QEvent* evento) {
  if (oggetto == ListaPcg && evento->type() == QEvent::KeyPress) {
    auto* tasto = static_cast<QKeyEvent*>(evento);
    if (tasto->key() == Qt::Key_Delete) {
      ListaPcg_KeyDown(kTastoCanc);
      return true;
    }
  }
  if (TastoDestroPcg(ListaPcg, oggetto, evento, [this](int b) { ListaPcg_MouseUp(b); })) return true;
  return QWidget::eventFilter(oggetto, evento);
}

}  // namespace vuded
