/*
 * Builds the global-parameter window: two tabs of combos, sliders and radio buttons, plus the set
 * list, GLOBAL and Close. Each control is linked to the matching operation of logica_, which works
 * on st_, sends through sys.invio and keeps values in sys.config.MatGlobalParam. After most
 * changes the window calls Aggiorna, which copies st_ back into the controls with their signals
 * blocked, so showing the state never runs an operation again. Form_Load runs Apertura and counts
 * the window among the tools; Form_Unload runs Chiusura once, saves the place and uncounts the
 * window.
 */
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
  // Grid layout: note name in row 0 (left empty for Master Tune), value label in row 1, slider
  // over rows 2..4 in column 0, and the end labels at the top and bottom of column 1.
  if (!nota.isEmpty()) g->addWidget(new QLabel(nota), 0, 0, 1, 2, Qt::AlignHCenter);
  valore->setAlignment(Qt::AlignHCenter);
  // The width fits "-50", so the label keeps its size as the value changes.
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
  c->setObjectName(QString("ComboParametri_%1").arg(k));
  for (const std::string& v : VociCombo(k)) c->addItem(QString::fromStdString(v));
  // No item is selected until Aggiorna sets the state's index.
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
  for (int k = 0; k < kNumComboParametri; ++k) ComboParametri[static_cast<std::size_t>(k)] = ComboParametro(k);
  // combo(k) is the widget of parameter k: 0 transpose, kComboCanale channel, 1-2 curves, 3-6
  // scales, 7-8 pedals.
  auto combo = [this](int k) { return ComboParametri[static_cast<std::size_t>(k)]; };

  // First tab: master tune, key transpose, damper, pedals, scales, curves, global channel.
  auto* pagina1 = new QWidget;
  CursoreMasterTune = Cursore("CursoreMasterTune");
  EtichettaMasterTune = new QLabel("0");
  EtichettaMasterTune->setObjectName("EtichettaMasterTune");
  auto* riqMT = new QGroupBox("Master Tune");
  auto* colMT = new QVBoxLayout(riqMT);
  colMT->addWidget(ColonnaCursore(QString(), CursoreMasterTune, EtichettaMasterTune), 0, Qt::AlignHCenter);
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
  SceltaDamperMeno = new QRadioButton("-");
  SceltaDamperMeno->setObjectName("SceltaDamperMeno");
  SceltaDamperPiu = new QRadioButton("+");
  SceltaDamperPiu->setObjectName("SceltaDamperPiu");
  rigaDamper->addWidget(SceltaDamperMeno);
  rigaDamper->addWidget(SceltaDamperPiu);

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

  // Master Tune spans three rows on the left; the other groups fill two columns of three.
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
  // One label per user-scale slider, left to right.
  static const char* const kNote[kNumScalaUtente] = {"C",  "C#", "D",  "D#", "E",  "F",
                                                     "F#", "G",  "G#", "A",  "A#", "B"};
  for (int j = 0; j < kNumScalaUtente; ++j) {
    const std::size_t k = static_cast<std::size_t>(j);
    CursoriScalaUtente[k] = Cursore(QString("CursoriScalaUtente_%1").arg(j));
    EtichetteScalaUtente[k] = new QLabel("0");
    EtichetteScalaUtente[k]->setObjectName(QString("EtichetteScalaUtente_%1").arg(j));
    riga2->addWidget(ColonnaCursore(kNote[j], CursoriScalaUtente[k], EtichetteScalaUtente[k]));
  }
  colonna2->addLayout(riga2);
  CommResetUS = new QPushButton("Reset");
  CommResetUS->setObjectName("CommResetUS");
  colonna2->addWidget(CommResetUS, 0, Qt::AlignLeft);
  colonna2->addStretch(1);

  SchedeParametri = new QTabWidget;
  SchedeParametri->setObjectName("SchedeParametri");
  SchedeParametri->addTab(pagina1, "Master Tune, Scale, Key, Velocity");
  SchedeParametri->addTab(pagina2, "User Scale");

  // The sets, GLOBAL and Close.
  ListaSet = new QListWidget;
  ListaSet->setObjectName("ListaSet");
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
  tutto->addWidget(SchedeParametri, 1);
  tutto->setSizeConstraint(QLayout::SetMinimumSize);

  // Every control runs its change operation, then the window shows the state again.
  for (int k = 0; k < kNumComboParametri; ++k) {
    // Each combo passes its own index k with the new row.
    connect(combo(k), &QComboBox::currentIndexChanged, this, [this, k](int i) {
      logica_.ComboParametri_Click(k, i);
      Aggiorna();
    });
  }
  connect(CursoreMasterTune, &CursoreVerticale::valueChanged, this, [this](int v) {
    logica_.CursoreMasterTune_Change(v);
    Aggiorna();
  });
  for (int j = 0; j < kNumScalaUtente; ++j) {
    connect(CursoriScalaUtente[static_cast<std::size_t>(j)], &CursoreVerticale::valueChanged, this, [this, j](int v) {
      logica_.CursoriScalaUtente_Change(j, v);
      Aggiorna();
    });
  }
  // Only the button being turned on acts, so a switch runs SceltaDamper_Click once; "-" passes
  // true.
  connect(SceltaDamperMeno, &QRadioButton::toggled, this, [this](bool on) {
    if (!on) return;
    logica_.SceltaDamper_Click(true);
    Aggiorna();
  });
  connect(SceltaDamperPiu, &QRadioButton::toggled, this, [this](bool on) {
    if (!on) return;
    logica_.SceltaDamper_Click(false);
    Aggiorna();
  });
  connect(ListaSet, &QListWidget::currentRowChanged, this, [this](int riga) {
    logica_.ListaSet_Click(riga);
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
  // GLOBAL runs its operation without a refresh; Close goes through ChiudiFinestra.
  connect(CommGlobal, &QPushButton::clicked, this, [this] { logica_.CommGlobal_Click(); });
  connect(CommClose, &QPushButton::clicked, this, [this] { ChiudiFinestra(this); });
}

void frmGlobalParam::Aggiorna() {
  // The blockers keep these writes from running the handlers again; each combo and user-scale
  // slider gets its own blocker inside its loop.
  const QSignalBlocker b0(ListaSet), b1(CursoreMasterTune), b2(SceltaDamperMeno), b3(SceltaDamperPiu);
  ListaSet->setCurrentRow(st_.ListaSet);
  CursoreMasterTune->setValue(st_.CursoreMasterTune);
  EtichettaMasterTune->setText(QString::fromStdString(st_.EtichettaMasterTune));
  for (int k = 0; k < kNumComboParametri; ++k) {
    QComboBox* c = ComboParametri[static_cast<std::size_t>(k)];
    const QSignalBlocker b(c);
    c->setCurrentIndex(st_.ComboParametri[static_cast<std::size_t>(k)]);
  }
  // Damper 1 checks "-" and 0 checks "+", matching the toggled handlers.
  SceltaDamperMeno->setChecked(st_.Damper == 1);
  SceltaDamperPiu->setChecked(st_.Damper == 0);
  for (int j = 0; j < kNumScalaUtente; ++j) {
    const std::size_t k = static_cast<std::size_t>(j);
    const QSignalBlocker b(CursoriScalaUtente[k]);
    CursoriScalaUtente[k]->setValue(st_.CursoriScalaUtente[k]);
    EtichetteScalaUtente[k]->setText(QString::fromStdString(st_.EtichetteScalaUtente[k]));
  }
}

void frmGlobalParam::Form_Load() {
  const ToolPosRec pos = sys_.config.WinPosTool[KindGlobalParam];
  tag_ = WinImage::Tool(KindGlobalParam);
  setWindowTitle("Global Parameters");
  // The Close text comes from the message table when the window loads.
  CommClose->setText(QString::fromStdString(sys_.msg.Testo(kIdChiudi)));
  logica_.Apertura();
  Aggiorna();
  // caricata_ lets Form_Unload skip a window whose load never ran.
  caricata_ = true;
  ++sys_.fin.NumWinTool;
  main_.Notifica(EventoFinestra::Caricata, *this);
  PosizionaStrumento(main_, this, pos.Top, pos.Left);
}

void frmGlobalParam::Form_Unload() {
  // Runs once, and only after a load.
  if (scaricata_ || !caricata_) return;
  scaricata_ = true;
  logica_.Chiusura();
  ToolPosRec& pos = sys_.config.WinPosTool[KindGlobalParam];
  // The current place is stored back in twips for the next opening.
  PosizioneInTwips(this, pos.Top, pos.Left);
  --sys_.fin.NumWinTool;
  main_.Notifica(EventoFinestra::Scaricata, *this);
}

void frmGlobalParam::closeEvent(QCloseEvent* e) {
  // Closing from the frame runs the unload before the close is accepted.
  Form_Unload();
  e->accept();
}

}  // namespace vuded
