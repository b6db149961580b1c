#include "programs/frmGlobalParam.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "shell/CursoreVerticale.h"
#include "shell/FinestraPrincipale.h"
#include "shell/FinestraStrumento.h"
#include "shell/Sistema.h"
#include "shell/Twips.h"

namespace vuded {

namespace {

constexpr int kIdChiudi = 8;  // "&Chiudi" / "&Close"
constexpr int kAltCursore = 1800;  // twips

CursoreVerticale* Cursore(const QString& nome) {
  auto* s = new CursoreVerticale(-50, 50, 10);
  s->setObjectName(nome);
  s->setFixedHeight(TwipsAPixel(kAltCursore));
  return s;
}

// A slider between its end labels "50" and "-50", with its value label above.
QWidget* ColonnaCursore(const QString& nota, CursoreVerticale* s, QLabel* valore) {
  auto* w = new QWidget;
  auto* g = new QGridLayout(w);
  g->setContentsMargins(0, 0, 0, 0);
  g->setVerticalSpacing(2);
  if (!nota.isEmpty()) g->addWidget(new QLabel(nota), 0, 0, 1, 2, Qt::AlignHCenter);
  valore->setAlignment(Qt::AlignHCenter);
  valore->setMinimumWidth(valore->fontMetrics().horizontalAdvance("-50") + 6);
  g->addWidget(valore, 1, 0, 1, 2, Qt::AlignHCenter);
  g->addWidget(s, 2, 0, 3, 1);
  g->addWidget(new QLabel("50"), 2, 1, Qt::AlignTop);
  g->addWidget(new QLabel("-50"), 4, 1, Qt::AlignBottom);
  w->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  return w;
}

QComboBox* ComboParametro(int k) {
  auto* c = new QComboBox;
  c->setObjectName(QString("Combo1_%1").arg(k));
  for (const std::string& v : VociCombo(k)) c->addItem(QString::fromStdString(v));
  c->setCurrentIndex(-1);
  c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  return c;
}

}  // namespace

QMdiSubWindow* frmGlobalParam::Mostra(FinestraPrincipale& main) {
  return MostraStrumento<frmGlobalParam>(main, main.sys.fin.FormGlobalParam);
}

frmGlobalParam::frmGlobalParam(Sistema& sys, FinestraPrincipale& main, QWidget* parent)
    : QWidget(parent), sys_(sys), main_(main), logica_(st_, sys.invio, sys.config.MatGlobalParam) {
  setObjectName("frmGlobalParam");
  CreaControlli();
}

frmGlobalParam::~frmGlobalParam() = default;

void frmGlobalParam::CreaControlli() {
  for (int k = 0; k < kNumCombo; ++k) Combo1[static_cast<std::size_t>(k)] = ComboParametro(k);
  auto combo = [this](int k) { return Combo1[static_cast<std::size_t>(k)]; };

  // First tab: master tune, key transpose, damper, pedals, scales, curves, global channel.
  auto* pagina1 = new QWidget;
  VScrollMT = Cursore("VScrollMT");
  LabelMT = new QLabel("0");
  LabelMT->setObjectName("LabelMT");
  auto* riqMT = new QGroupBox("Master Tune");
  auto* colMT = new QVBoxLayout(riqMT);
  colMT->addWidget(ColonnaCursore(QString(), VScrollMT, LabelMT), 0, Qt::AlignHCenter);
  CommResetMT = new QPushButton("Reset");
  CommResetMT->setObjectName("CommResetMT");
  colMT->addStretch(1);
  colMT->addWidget(CommResetMT);

  auto* riqTrasp = new QGroupBox;
  auto* formTrasp = new QFormLayout(riqTrasp);
  formTrasp->addRow("Key Transpose", combo(0));
  formTrasp->addRow("Global Channel", combo(kComboCanale));

  auto* riqDamper = new QGroupBox("Damper Polarity");
  auto* rigaDamper = new QHBoxLayout(riqDamper);
  Option1 = new QRadioButton("-");
  Option1->setObjectName("Option1");
  Option2 = new QRadioButton("+");
  Option2->setObjectName("Option2");
  rigaDamper->addWidget(Option1);
  rigaDamper->addWidget(Option2);

  auto* riqCurve = new QGroupBox("Curve");
  auto* formCurve = new QFormLayout(riqCurve);
  formCurve->addRow("Velocity", combo(1));
  formCurve->addRow("After Touch", combo(2));

  auto* riqPedali = new QGroupBox("Assignable Pedal");
  auto* formPedali = new QFormLayout(riqPedali);
  formPedali->addRow("1", combo(7));
  formPedali->addRow("2", combo(8));

  auto* riqMain = new QGroupBox("Main Scale");
  auto* formMain = new QFormLayout(riqMain);
  formMain->addRow("Type", combo(3));
  formMain->addRow("Key", combo(4));

  auto* riqSub = new QGroupBox("Sub Scale");
  auto* formSub = new QFormLayout(riqSub);
  formSub->addRow("Type", combo(5));
  formSub->addRow("Key", combo(6));

  auto* griglia1 = new QGridLayout(pagina1);
  griglia1->addWidget(riqMT, 0, 0, 3, 1);
  griglia1->addWidget(riqTrasp, 0, 1);
  griglia1->addWidget(riqDamper, 1, 1);
  griglia1->addWidget(riqCurve, 2, 1);
  griglia1->addWidget(riqPedali, 0, 2);
  griglia1->addWidget(riqMain, 1, 2);
  griglia1->addWidget(riqSub, 2, 2);

  // Second tab: the twelve notes of the user scale.
  auto* pagina2 = new QWidget;
  auto* colonna2 = new QVBoxLayout(pagina2);
  auto* riga2 = new QHBoxLayout;
  static const char* const kNote[kNumScalaUtente] = {"C",  "C#", "D",  "D#", "E",  "F",
                                                     "F#", "G",  "G#", "A",  "A#", "B"};
  for (int j = 0; j < kNumScalaUtente; ++j) {
    const std::size_t k = static_cast<std::size_t>(j);
    VScroll1[k] = Cursore(QString("VScroll1_%1").arg(j));
    Label1[k] = new QLabel("0");
    Label1[k]->setObjectName(QString("Label1_%1").arg(j));
    riga2->addWidget(ColonnaCursore(kNote[j], VScroll1[k], Label1[k]));
  }
  colonna2->addLayout(riga2);
  CommResetUS = new QPushButton("Reset");
  CommResetUS->setObjectName("CommResetUS");
  colonna2->addWidget(CommResetUS, 0, Qt::AlignLeft);
  colonna2->addStretch(1);

  SSTab1 = new QTabWidget;
  SSTab1->setObjectName("SSTab1");
  SSTab1->addTab(pagina1, "Master Tune, Scale, Key, Velocity");
  SSTab1->addTab(pagina2, "User Scale");

  // The sets, GLOBAL and Close.
  ListaSet = new QListWidget;
  ListaSet->setObjectName("List1");
  for (const std::string& n : NomiSet()) ListaSet->addItem(QString::fromStdString(n));
  ListaSet->setFixedWidth(ListaSet->fontMetrics().horizontalAdvance("DEFAULT") + 40);
  CommGlobal = new QPushButton("GLOBAL");
  CommGlobal->setObjectName("CommGlobal");
  CommClose = new QPushButton;
  CommClose->setObjectName("CommClose");
  auto* sinistra = new QVBoxLayout;
  sinistra->addWidget(ListaSet, 1);
  sinistra->addWidget(CommGlobal);
  sinistra->addWidget(CommClose);

  auto* tutto = new QHBoxLayout(this);
  tutto->addLayout(sinistra);
  tutto->addWidget(SSTab1, 1);
  tutto->setSizeConstraint(QLayout::SetMinimumSize);

  // Every control runs its change operation, then the window shows the state again.
  for (int k = 0; k < kNumCombo; ++k) {
    connect(combo(k), &QComboBox::currentIndexChanged, this, [this, k](int i) {
      logica_.Combo1_Click(k, i);
      Aggiorna();
    });
  }
  connect(VScrollMT, &CursoreVerticale::valueChanged, this, [this](int v) {
    logica_.VScrollMT_Change(v);
    Aggiorna();
  });
  for (int j = 0; j < kNumScalaUtente; ++j) {
    connect(VScroll1[static_cast<std::size_t>(j)], &CursoreVerticale::valueChanged, this, [this, j](int v) {
      logica_.VScroll1_Change(j, v);
      Aggiorna();
    });
  }
  connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
    if (!on) return;
    logica_.Option_Click(true);
    Aggiorna();
  });
  connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
    if (!on) return;
    logica_.Option_Click(false);
    Aggiorna();
  });
  connect(ListaSet, &QListWidget::currentRowChanged, this, [this](int riga) {
    logica_.List1_Click(riga);
    Aggiorna();
  });
  connect(CommResetMT, &QPushButton::clicked, this, [this] {
    logica_.CommResetMT_Click();
    Aggiorna();
  });
  connect(CommResetUS, &QPushButton::clicked, this, [this] {
    logica_.CommResetUS_Click();
    Aggiorna();
  });
  connect(CommGlobal, &QPushButton::clicked, this, [this] { logica_.CommGlobal_Click(); });
  connect(CommClose, &QPushButton::clicked, this, [this] { ChiudiFinestra(this); });
}

void frmGlobalParam::Aggiorna() {
  const QSignalBlocker b0(ListaSet), b1(VScrollMT), b2(Option1), b3(Option2);
  ListaSet->setCurrentRow(st_.List1);
  VScrollMT->setValue(st_.VScrollMT);
  LabelMT->setText(QString::fromStdString(st_.LabelMT));
  for (int k = 0; k < kNumCombo; ++k) {
    QComboBox* c = Combo1[static_cast<std::size_t>(k)];
    const QSignalBlocker b(c);
    c->setCurrentIndex(st_.Combo1[static_cast<std::size_t>(k)]);
  }
  Option1->setChecked(st_.Damper == 1);
  Option2->setChecked(st_.Damper == 0);
  for (int j = 0; j < kNumScalaUtente; ++j) {
    const std::size_t k = static_cast<std::size_t>(j);
    const QSignalBlocker b(VScroll1[k]);
    VScroll1[k]->setValue(st_.VScroll1[k]);
    Label1[k]->setText(QString::fromStdString(st_.Label1[k]));
  }
}

void frmGlobalParam::Form_Load() {
  const ToolPosRec pos = sys_.config.WinPosTool[KindGlobalParam];
  tag_ = WinImage::Tool(KindGlobalParam);
  setWindowTitle("Global Parameters");
  CommClose->setText(QString::fromStdString(sys_.msg.Testo(kIdChiudi)));
  logica_.Apertura();
  Aggiorna();
  caricata_ = true;
  ++sys_.fin.NumWinTool;
  main_.Notifica(EventoFinestra::Caricata, *this);
  PosizionaStrumento(main_, this, pos.Top, pos.Left);
}

void frmGlobalParam::Form_Unload() {
  if (scaricata_ || !caricata_) return;
  scaricata_ = true;
  logica_.Chiusura();
  ToolPosRec& pos = sys_.config.WinPosTool[KindGlobalParam];
  PosizioneInTwips(this, pos.Top, pos.Left);
  --sys_.fin.NumWinTool;
  main_.Notifica(EventoFinestra::Scaricata, *this);
}

void frmGlobalParam::closeEvent(QCloseEvent* e) {
  Form_Unload();
  e->accept();
}

}  // namespace vuded
