#include "programs/frmDrum.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/files/Finestre.h"
#include "programs/FinestraPcg.h"
#include "programs/ListaPcg.h"
#include "shell/FinestraPrincipale.h"
#include "shell/Sistema.h"
#include "shell/TestoLatin1.h"
#include "shell/Twips.h"

namespace vuded {

namespace {

constexpr int kTestoChiudi = 8;  // "&Close"
constexpr int kMargine = 90;     // twips

bool KindDrumPerc(int k) { return k == KindDrum || k == KindPerc; }

}  // namespace

QMdiSubWindow* frmDrum::Mostra(FinestraPrincipale& main) {
  Sistema& sys = main.sys;
  const int k = sys.fin.KindPcgWin;
  if (!KindDrumPerc(k)) return nullptr;
  Finestra& istanza = sys.fin.FormDrum[static_cast<std::size_t>(k)];
  if (istanza) {
    main.AttivaFiglio(istanza);
    return istanza;
  }
  auto* finestra = new frmDrum(sys, main);
  return InserisciFinestraPcg(main, &istanza, finestra, [finestra] { finestra->Form_Load(); });
}

frmDrum::frmDrum(Sistema& sys, FinestraPrincipale& main, QWidget* parent)
    : QWidget(parent),
      List1_(new QListWidget(this)),
      List2(new QListWidget(this)),
      Label1(new QLabel(this)),
      CommClose(new QPushButton(this)),
      sys_(sys),
      main_(main) {
  setObjectName("frmDrum");
  List1_->setObjectName("List1");
  List2->setObjectName("List2");
  Label1->setObjectName("Label1");
  CommClose->setObjectName("CommClose");
  CollegaClickPcg(List1_, this, [this] { List1_Click(); });
  connect(List2, &QListWidget::currentRowChanged, this, [this] { List2_Click(); });
  connect(CommClose, &QPushButton::clicked, this, [this] { CommClose_Click(); });
}

frmDrum::~frmDrum() = default;

void frmDrum::Disponi() {
  PreparaListaPcg(List1_, false);
  PreparaCanali(List2, Label1);
  auto* destra = new QVBoxLayout;
  destra->addWidget(Label1);
  destra->addWidget(List2);
  destra->addStretch(1);
  destra->addWidget(CommClose);
  auto* riga = new QHBoxLayout(this);
  const int m = TwipsAPixel(kMargine);
  riga->setContentsMargins(m, m, m, m);
  riga->addWidget(List1_, 1);
  riga->addLayout(destra);
}

void frmDrum::Form_Load() {
  const int k = sys_.fin.KindPcgWin;
  Disponi();
  CommClose->setText(QString::fromStdString(sys_.msg.Testo(kTestoChiudi)));

  // The saved record: a window opened for the first time is placed at the top left and marked for
  // reopening until the user closes it.
  WinPosRec& record = sys_.config.WinPosBank[static_cast<std::size_t>(k)];
  if (record.OpenFlag == 0) {
    record.OpenFlag = 1;
    record.Top = 0;
    record.Left = 0;
  }
  const int canale = record.Channel;
  tag_ = WinImage::Drum(k, sys_.nomi.DrumKitNames, canale);
  setWindowTitle(TestoMisto(CaptionFinestra(tag_, sys_.msg)));
  List2->setCurrentRow(tag_.CanaleMidi());
  RiempiListaPcg(List1_, RighePcg(tag_));
  PosizionaFinestraPcg(main_, this, record.Top, record.Left);
  main_.Notifica(EventoFinestra::Caricata, *this);
}

void frmDrum::List1_Click() {
  const int idx = List1_->currentRow();
  if (idx < 0 || idx >= kNumKitDrum) return;

  // The arrangement editor waits for a program: it takes this kit (and sends it itself).
  if (sys_.editArr.PickProgram) {
    sys_.Editor().AssegnaProgram(idx, tag_);
    return;
  }

  Invio& invio = sys_.invio;
  invio.VisMsgEx("");
  if (invio.InviaProgramChange(tag_, idx)) invio.VisMsgEx(sys_.midi.st.MidiHdr);
}

void frmDrum::List2_Click() {
  const int c = List2->currentRow();
  if (c < 0 || c > 15 || tag_.Vuota()) return;
  tag_.SetCanaleMidi(c);
  sys_.config.WinPosBank[static_cast<std::size_t>(tag_.Kind())].Channel = c;
  setWindowTitle(TestoMisto(CaptionFinestra(tag_, sys_.msg)));
}

void frmDrum::CommClose_Click() { ChiudiFinestraPcg(this); }

void frmDrum::Form_Unload() {
  if (scaricata_) return;
  scaricata_ = true;
  const int k = tag_.Kind();
  if (!KindDrumPerc(k)) return;
  WinPosRec& record = sys_.config.WinPosBank[static_cast<std::size_t>(k)];
  const QWidget* cornice = CorniceDi(this) ? static_cast<const QWidget*>(CorniceDi(this)) : this;
  record.Top = PixelATwips(cornice->y());
  record.Left = PixelATwips(cornice->x());
  // Closed by the user: not reopened at the next start. Closed by the exit: reopened.
  if (!sys_.avvio.AppInChiusura) record.OpenFlag = 0;
  // The frame is deleted later; the next opening builds a new window at once.
  sys_.fin.FormDrum[static_cast<std::size_t>(k)] = nullptr;
  --sys_.fin.NumWinPcg;
  main_.Notifica(EventoFinestra::Scaricata, *this);
}

void frmDrum::closeEvent(QCloseEvent* e) {
  Form_Unload();
  e->accept();
}

}  // namespace vuded
