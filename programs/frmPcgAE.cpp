#include "programs/frmPcgAE.h"

#include <QCloseEvent>
#include <QCursor>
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

bool KindBanca(int k) { return k >= KindPcgA && k <= KindPcgE; }

}  // namespace

QMdiSubWindow* frmPcgAE::Mostra(FinestraPrincipale& main) {
  if (!KindBanca(main.sys.fin.KindPcgWin)) return nullptr;
  auto* finestra = new frmPcgAE(main.sys, main);
  return InserisciFinestraPcg(main, nullptr, finestra, [finestra] { finestra->Form_Load(); });
}

frmPcgAE::frmPcgAE(Sistema& sys, FinestraPrincipale& main, QWidget* parent)
    : QWidget(parent),
      List1_(new QListWidget(this)),
      List2(new QListWidget(this)),
      Label1(new QLabel(this)),
      CommClose(new QPushButton(this)),
      sys_(sys),
      main_(main) {
  setObjectName("frmPcgAE");
  List1_->setObjectName("List1");
  List2->setObjectName("List2");
  Label1->setObjectName("Label1");
  CommClose->setObjectName("CommClose");
  CollegaClickPcg(List1_, this, [this] { List1_Click(); });
  connect(List2, &QListWidget::currentRowChanged, this, [this] { List2_Click(); });
  connect(CommClose, &QPushButton::clicked, this, [this] { CommClose_Click(); });
}

frmPcgAE::~frmPcgAE() = default;

void frmPcgAE::Disponi() {
  PreparaListaPcg(List1_, true);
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

void frmPcgAE::Form_Load() {
  ListLoading = true;
  const int k = sys_.fin.KindPcgWin;

  // 2, 3. Controls.
  Disponi();
  CommClose->setText(QString::fromStdString(sys_.msg.Testo(kTestoChiudi)));

  // 4, 5. The image; the saved record: a bank opened for the first time is placed at the top
  // left and marked for reopening until the user closes it.
  WinPosRec& record = sys_.config.WinPosBank[static_cast<std::size_t>(k)];
  if (record.OpenFlag == 0) {
    record.OpenFlag = 1;
    record.Top = 0;
    record.Left = 0;
  }
  tag_ = WinImage::BancaPcg(k, sys_.nomi.ProgramNames[static_cast<std::size_t>(k - KindPcgA)],
                            record.Channel, record.OpenFlag);

  // 6, 7, 8. Caption, channel, lines.
  setWindowTitle(TestoMisto(CaptionFinestra(tag_, sys_.msg)));
  List2->setCurrentRow(tag_.CanaleMidi());
  RiempiListaPcg(List1_, RighePcg(tag_));
  PosizionaFinestraPcg(main_, this, record.Top, record.Left);

  ListLoading = false;
  main_.Notifica(EventoFinestra::Caricata, *this);
}

void frmPcgAE::List1_Click() {
  const int idx = List1_->currentRow();
  if (idx < 0 || idx >= kNumProgramBanca) return;

  // The arrangement editor waits for a program: it takes this one (and sends it itself).
  if (sys_.editArr.PickProgram) {
    sys_.Editor().AssegnaProgram(idx, tag_);
    return;
  }

  main_.Notifica(EventoFinestra::Selezione, *this);
  main_.MostraProgramInviato(NomeRigaPcg(RigaListaPcg(List1_, idx)));
  Invio& invio = sys_.invio;
  invio.VisMsgEx("");
  if (invio.InviaProgramChange(tag_, idx)) invio.VisMsgEx(sys_.midi.st.MidiHdr);
}

void frmPcgAE::List1_MouseUp(int button) {
  if (button != 2) return;
  main_.MostraMenuModifica(*this, QCursor::pos());
}

void frmPcgAE::List2_Click() {
  if (ListLoading) return;
  const int c = List2->currentRow();
  if (c < 0 || c > 15) return;
  tag_.SetCanaleMidi(c);
  sys_.config.WinPosBank[static_cast<std::size_t>(tag_.Kind())].Channel = c;
  setWindowTitle(TestoMisto(CaptionFinestra(tag_, sys_.msg)));
}

void frmPcgAE::CommClose_Click() { ChiudiFinestraPcg(this); }

void frmPcgAE::Form_Unload() {
  if (scaricata_) return;
  scaricata_ = true;
  const int k = tag_.Kind();
  if (!KindBanca(k)) return;
  WinPosRec& record = sys_.config.WinPosBank[static_cast<std::size_t>(k)];
  const QWidget* cornice = CorniceDi(this) ? static_cast<const QWidget*>(CorniceDi(this)) : this;
  record.Top = PixelATwips(cornice->y());
  record.Left = PixelATwips(cornice->x());
  // Closed by the user: not reopened at the next start. Closed by the exit: reopened.
  if (!sys_.avvio.AppInChiusura) record.OpenFlag = 0;
  tag_.SetStatoRiapertura(record.OpenFlag);
  --sys_.fin.NumWinPcg;
  // The View item comes back; Window and Close follow the counters.
  main_.Notifica(EventoFinestra::Scaricata, *this);
}

void frmPcgAE::closeEvent(QCloseEvent* e) {
  Form_Unload();
  e->accept();
}

bool frmPcgAE::eventFilter(QObject* oggetto, QEvent* evento) {
  if (TastoDestroPcg(List1_, oggetto, evento, [this](int b) { List1_MouseUp(b); })) return true;
  return QWidget::eventFilter(oggetto, evento);
}

}  // namespace vuded
