#include "app/frmMain.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPair>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/ApriFile.h"
#include "app/DialogoSalvaQt.h"
#include "app/QtPrompts.h"
#include "app/frmAbout.h"
#include "app/frmHelp.h"
#include "shell/DuePassi.h"
#include "arrangements/LinkEditArr.h"
#include "arrangements/frmArrAB.h"
#include "arrangements/frmArrNew.h"
#include "arrangements/frmArrU.h"
#include "arrangements/ProgressoDBArr.h"
#include "arrangements/frmEditDBArr.h"
#include "arrangements/frmFindID.h"
#include "core/files/DBArr.h"
#include "core/files/CartellaSistema.h"
#include "core/files/FileLayer.h"
#include "core/files/FilePcg.h"
#include "core/files/FileSty.h"
#include "core/files/Percorsi.h"
#include "core/messages/ResourceStrings.h"
#include "programs/frmDrum.h"
#include "programs/frmGlobalParam.h"
#include "programs/frmPcgAE.h"
#include "programs/frmPcgUN.h"
#include "programs/frmTastiera.h"
#include "app/BarraStato.h"
#include "shell/FinestraFiglia.h"
#include "shell/Geometria.h"
#include "shell/TestoLatin1.h"

namespace vuded {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A recent-file caption as a menu text: its leading "&" marks the entry number; an "&" of the
// path itself is shown as it is.
QString CaptionMenuRecente(const std::string& caption) {
  const QString q = TestoMisto(caption);
  return q.left(1) + q.mid(1).replace('&', QStringLiteral("&&"));
}

// Status line layout in twips: the strip and the labels' designed widths.
constexpr int kAltezzaBarraStato = 300;
constexpr double kPuntiBarraStato = 7.0;  // largest font size of the status line

// The main window as designed, before the saved placement is applied (twips).
constexpr int kLarghezzaDisegno = 12000;
constexpr int kAltezzaDisegno = 9000;

// The smallest main window: a menu bar, a few lines of a child window and the status line.
constexpr int kLarghezzaMinima = 6000;
constexpr int kAltezzaMinima = 4500;

// A database run waits this long for another one to end.
constexpr int kRitentaDBArrMs = 50;

// How often the status line follows a send on its way, and the exit looks whether it is over.
constexpr int kIntervalloInvioMs = 200;
constexpr int kIntervalloUscitaMs = 50;
constexpr int kStatoXrun = 11;  // "i5 may have missed some data"

// The frame of a child window: never smaller than its contents' layout allows, whatever resizes
// it (Window > Cascade, a saved size, the mouse), and again so each time its contents change;
// the MDI area scrolls to what it cannot show. A minimized frame keeps Qt's own minimum.
class CorniceFiglio : public QMdiSubWindow {
 public:
  void Limita() {
    if (isMinimized() || isShaded()) return;
    const QSize m = minimumSizeHint();
    if (minimumSize() != m) setMinimumSize(m);
  }

 protected:
  bool event(QEvent* e) override {
    const bool r = QMdiSubWindow::event(e);
    if (e->type() == QEvent::LayoutRequest) Limita();
    return r;
  }
};

}  // namespace

std::string TestoModo(int modo) {
  switch (modo) {
    case 0: return "Mode: ARR PLAY";
    case 1: return "Mode: SONG PLAY";
    case 2: return "Mode: GLOBAL";
    default: return std::string();
  }
}

std::string RecentFileCaption(const std::array<std::string, 8>& recentFiles, int k) {
  const std::string p = PercorsoAbbreviato(TrimDestro(recentFiles.at(static_cast<std::size_t>(k))));
  return "&" + std::to_string(k + 1) + "  " + p;
}

// ---------------------------------------------------------------------------------------------
// Construction

frmMain::frmMain(Sistema& sistema, QWidget* parent) : QMainWindow(parent), FinestraPrincipale(sistema) {
  setObjectName("frmMain");
  sys.linkEditArr = std::make_unique<LinkEditArr>(sys, *this);
  auto* centro = new QWidget(this);
  auto* colonna = new QVBoxLayout(centro);
  colonna->setContentsMargins(0, 0, 0, 0);
  colonna->setSpacing(0);
  mdiArea = new QMdiArea(centro);
  mdiArea->setObjectName("mdiArea");
  // A child larger than the area is reached by scrolling, as in the classic MDI parent.
  mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  colonna->addWidget(mdiArea, 1);
  CreaBarraStato();
  colonna->addWidget(BarraStato);
  setCentralWidget(centro);
  CreaMenu();
  // The active child's menus, then what the window does itself on its activation.
  connect(mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* s) {
    if (distrutta_ || !s) return;
    if (auto* figlia = dynamic_cast<FinestraFiglia*>(s->widget())) {
      MenuAttivazione(figlia->Tag().Kind(), figlia);
      figlia->Form_Activate();
    }
  });
  setMinimumSize(TwipsAPixel(kLarghezzaMinima), TwipsAPixel(kAltezzaMinima));
  resize(TwipsAPixel(kLarghezzaDisegno), TwipsAPixel(kAltezzaDisegno));

  for (int k : {1, 2, 5, 6, 7, 8, 9, 10, 11, 14}) {
    auto* t = new QTimer(this);
    t->setObjectName(QString("TimerRiapriFinestra%1").arg(k));
    t->setSingleShot(true);
    t->setInterval(DuePassi::kIntervallo);
    connect(t, &QTimer::timeout, this, [this, k] { TimerRiapriFinestra_Timer(k); });
    TimerRiapriFinestra[static_cast<std::size_t>(k)] = t;
  }
  TimerRiapriArrU = new QTimer(this);
  TimerRiapriArrU->setObjectName("TimerRiapriArrU");
  TimerRiapriArrU->setSingleShot(true);
  TimerRiapriArrU->setInterval(DuePassi::kIntervallo);
  connect(TimerRiapriArrU, &QTimer::timeout, this, [this] { TimerRiapriArrU_Timer(); });
  TimerAggArr = new QTimer(this);
  TimerAggArr->setObjectName("TimerAggArr");
  passiAggArr_ = std::make_unique<DuePassi>(*TimerAggArr, [this] { mnuAggArr_Click(); });

  // Sends are made on the port's own thread; a send the transport refused is reported from here.
  auto* erroriInvio = new QTimer(this);
  erroriInvio->setInterval(200);
  connect(erroriInvio, &QTimer::timeout, this, [this] {
    if (verificaInvio_) return;  // its message box is still open
    verificaInvio_ = true;
    sys.midi.VerificaErrInvio();
    verificaInvio_ = false;
  });
  erroriInvio->start();

  // A send on its way: the status line shows its bytes left a few times a second, and a late cycle
  // of the transport during it is reported. The exit waits for it here too.
  auto* invio = new QTimer(this);
  invio->setObjectName("TimerInvio");
  invio->setInterval(kIntervalloInvioMs);
  connect(invio, &QTimer::timeout, this, [this] { SeguiInvio(); });
  invio->start();
  timerUscita_ = new QTimer(this);
  timerUscita_->setObjectName("TimerUscita");
  timerUscita_->setInterval(kIntervalloUscitaMs);
  connect(timerUscita_, &QTimer::timeout, this, [this] { TimerUscita_Timer(); });

  AgganciMsgEx agganci;
  agganci.Caricata = [this] {
    if (distrutta_) return;
    ++sys.fin.NumWinTool;
    MenuEvento(EventoFinestra::Caricata, kKindMsgEx, nullptr);
  };
  agganci.Attivata = [this] {
    if (distrutta_) return;
    MenuAttivazione(kKindMsgEx, nullptr);
  };
  agganci.Scaricata = [this] {
    if (distrutta_) return;
    --sys.fin.NumWinTool;
    MenuEvento(EventoFinestra::Scaricata, kKindMsgEx, nullptr);
  };
  monitor_ = std::make_unique<MonitorMsgEx>(sys.msgEx, sys.msg, std::move(agganci));
  sys.invio.monitor = monitor_.get();
  sys.invio.AggModeLabel = [this] { AggModeLabel(); };

  // Message boxes belong to this window and the status text goes to EtichettaStato.
  if (auto* qt = dynamic_cast<QtPrompts*>(&sys.msg.ui())) {
    qt->ImpostaGenitore(this);
    qt->ImpostaEtichettaStato(EtichettaStato);
  }
}

frmMain::~frmMain() {
  distrutta_ = true;
  if (auto* qt = dynamic_cast<QtPrompts*>(&sys.msg.ui())) {
    qt->ImpostaEtichettaStato(nullptr);
    qt->ImpostaGenitore(nullptr);
  }
  sys.invio.monitor = nullptr;
  sys.invio.AggModeLabel = nullptr;
  // The child windows go first, while the menus they reach still exist; then the editor link
  // that knows this window.
  for (QMdiSubWindow* s : mdiArea->subWindowList()) delete s;
  sys.linkEditArr.reset();
}

void frmMain::CreaBarraStato() {
  BarraStato = new QWidget(this);
  BarraStato->setObjectName("BarraStato");
  BarraStato->setFixedHeight(TwipsAPixel(kAltezzaBarraStato));
  // The status line's font: the application's at no more than 7 points, as a status bar's, so
  // that the six labels, each as wide as its longest text (the bytes left of a send with the
  // late-cycle warning beside them), fit an 800-pixel main window.
  QFont carattere = BarraStato->font();
  if (carattere.pointSizeF() > kPuntiBarraStato) {
    carattere.setPointSizeF(kPuntiBarraStato);
    BarraStato->setFont(carattere);
  }
  auto etichetta = [this](const char* nome) {
    auto* l = new QLabel(BarraStato);
    l->setObjectName(nome);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setTextFormat(Qt::PlainText);
    return l;
  };
  EtichettaVersione = etichetta("EtichettaVersione");
  EtichettaModo = etichetta("EtichettaModo");
  EtichettaStato = etichetta("EtichettaStato");
  EtichettaUltimoStile = etichetta("EtichettaUltimoStile");
  EtichettaArrInviato = etichetta("EtichettaArrInviato");
  EtichettaProgramInviato = etichetta("EtichettaProgramInviato");
}

void frmMain::DisponiBarraStato() {
  // Twips: the version label at Left 20, Top 0, Height = strip - 10; the others follow left to
  // right (mode, status text, last style, arrangement sent, program sent) starting 30 twips past
  // the version label's width and then 20 after each following label. Each label is as wide as
  // the longest text it can show in its font; the strip grows when the font is taller than it.
  const TestiBarraStato testi = TestiPossibili(sys.msg);
  auto larghezza = [](const QLabel* l, const QStringList& t, int caratteriNome = 0) {
    return PixelATwips(LarghezzaPerTesti(*l, t, caratteriNome));
  };
  const int wVersione = larghezza(EtichettaVersione, testi.versione);
  const int wModo = larghezza(EtichettaModo, testi.modo);
  const int wStato = larghezza(EtichettaStato, testi.stato);
  const int wUltimoStile = larghezza(EtichettaUltimoStile, testi.ultimoStile, kLenLastStyle);
  const int wArrInviato = larghezza(EtichettaArrInviato, testi.arrInviato);
  const int wProgramInviato = larghezza(EtichettaProgramInviato, testi.programInviato);
  int altezzaStriscia = kAltezzaBarraStato;
  for (const QLabel* l : {EtichettaVersione, EtichettaModo, EtichettaStato, EtichettaUltimoStile, EtichettaArrInviato,
                          EtichettaProgramInviato})
    altezzaStriscia = std::max(altezzaStriscia, PixelATwips(l->fontMetrics().height() + 2 * l->frameWidth()) + 10);
  BarraStato->setFixedHeight(TwipsAPixel(altezzaStriscia));

  const int top = 0;
  const int altezza = altezzaStriscia - 10;
  struct Posto {
    QLabel* label;
    int left;
    int width;
  };
  const int leftModo = wVersione + 30;
  const int leftStato = leftModo + wModo + 20;
  const int leftUltimoStile = leftStato + wStato + 20;
  const int leftArrInviato = leftUltimoStile + wUltimoStile + 20;
  const int leftProgramInviato = leftArrInviato + wArrInviato + 20;
  const Posto posti[] = {
      {EtichettaVersione, 20, wVersione},
      {EtichettaModo, leftModo, wModo},
      {EtichettaStato, leftStato, wStato},
      {EtichettaUltimoStile, leftUltimoStile, wUltimoStile},
      {EtichettaArrInviato, leftArrInviato, wArrInviato},
      {EtichettaProgramInviato, leftProgramInviato, wProgramInviato},
  };
  for (const Posto& p : posti)
    p.label->setGeometry(TwipsAPixel(p.left), TwipsAPixel(top), TwipsAPixel(p.width), TwipsAPixel(altezza));
}

void frmMain::CreaMenu() {
  QMenuBar* barra = menuBar();
  auto menu = [&](QMenu* genitore, const char* nome, const QString& testo = {}) {
    QMenu* m = genitore ? genitore->addMenu(testo) : barra->addMenu(testo);
    m->setObjectName(nome);
    m->menuAction()->setObjectName(nome);
    return m;
  };
  auto voce = [this](QMenu* m, const char* nome, void (frmMain::*click)(), const QString& testo = {},
                     const QKeySequence& tasto = {}, bool spunta = false) {
    QAction* a = m->addAction(testo);
    a->setObjectName(nome);
    a->setShortcut(tasto);
    a->setCheckable(spunta);
    // An item of a disabled menu does nothing, its shortcut included.
    if (click) {
      connect(a, &QAction::triggered, this, [this, m, click] {
        if (m->isEnabled()) (this->*click)();
      });
      clickVoci_.insert(a, click);
    }
    return a;
  };
  auto separatore = [](QMenu* m, const char* nome) {
    QAction* s = m->addSeparator();
    s->setObjectName(nome);
    return s;
  };

  mnuFile = menu(nullptr, "mnuFile");
  mnuNewArr = voce(mnuFile, "mnuNewArr", &frmMain::mnuNewArr_Click, {}, QKeySequence(Qt::CTRL | Qt::Key_N));
  mnuNewPcg = voce(mnuFile, "mnuNewPcg", &frmMain::mnuNewPcg_Click);
  separatore(mnuFile, "mnuSep11");
  mnuOpenArrU = voce(mnuFile, "mnuOpenArrU", &frmMain::mnuOpenArrU_Click, {}, QKeySequence(Qt::CTRL | Qt::Key_O));
  mnuOpenPcgU = voce(mnuFile, "mnuOpenPcgU", &frmMain::mnuOpenPcgU_Click);
  separatore(mnuFile, "mnuSep12");
  mnuChiudi = voce(mnuFile, "mnuChiudi", &frmMain::mnuChiudi_Click);
  separatore(mnuFile, "mnuSep13");
  mnuSalva = voce(mnuFile, "mnuSalva", &frmMain::mnuSalva_Click);
  mnuSalvaAs = voce(mnuFile, "mnuSalvaAs", &frmMain::mnuSalvaAs_Click);
  separatore(mnuFile, "mnuSep14");
  mnuExit = voce(mnuFile, "mnuExit", &frmMain::mnuExit_Click, {}, QKeySequence(Qt::CTRL | Qt::Key_X));
  mnuSep16 = separatore(mnuFile, "mnuSep16");
  mnuSep16->setVisible(false);
  for (int k = 0; k < 8; ++k) {
    QAction* a = mnuFile->addAction(QString());
    a->setObjectName(QString("mnuRecentFile%1").arg(k));
    a->setVisible(false);
    connect(a, &QAction::triggered, this, [this, k] { mnuRecentFile_Click(k); });
    mnuRecentFile[static_cast<std::size_t>(k)] = a;
  }

  mnuModifica = menu(nullptr, "mnuModifica");
  mnuTaglia = voce(mnuModifica, "mnuTaglia", &frmMain::mnuTaglia_Click, {}, QKeySequence(Qt::CTRL | Qt::Key_Z));
  mnuCopia = voce(mnuModifica, "mnuCopia", &frmMain::mnuCopia_Click, {}, QKeySequence(Qt::CTRL | Qt::Key_C));
  mnuIncolla = voce(mnuModifica, "mnuIncolla", &frmMain::mnuIncolla_Click, {}, QKeySequence(Qt::CTRL | Qt::Key_V));
  separatore(mnuModifica, "mnuSepB1");
  mnuWFindID = voce(mnuModifica, "mnuWFindID", &frmMain::mnuWFindID_Click);
  mnuAggArr = voce(mnuModifica, "mnuAggArr", &frmMain::mnuAggArr_Click);

  mnuView = menu(nullptr, "mnuView");
  mnuWArrA = voce(mnuView, "mnuWArrA", &frmMain::mnuWArrA_Click, "Arrangement &A", QKeySequence(Qt::CTRL | Qt::Key_A));
  mnuWArrB = voce(mnuView, "mnuWArrB", &frmMain::mnuWArrB_Click, "Arrangement &B", QKeySequence(Qt::CTRL | Qt::Key_B));
  separatore(mnuView, "mnuSep21");
  mnuWProgA = voce(mnuView, "mnuWProgA", &frmMain::mnuWProgA_Click, "&Program A");
  mnuWProgB = voce(mnuView, "mnuWProgB", &frmMain::mnuWProgB_Click, "P&rogram B");
  mnuWProgC = voce(mnuView, "mnuWProgC", &frmMain::mnuWProgC_Click, "Program &C");
  mnuWProgD = voce(mnuView, "mnuWProgD", &frmMain::mnuWProgD_Click, "Program &D");
  mnuWProgE = voce(mnuView, "mnuWProgE", &frmMain::mnuWProgE_Click, "Program &E");
  separatore(mnuView, "mnuSep22");
  mnuWDrum = voce(mnuView, "mnuWDrum", &frmMain::mnuWDrum_Click, "Drum");
  mnuWPerc = voce(mnuView, "mnuWPerc", &frmMain::mnuWPerc_Click, "Percussion");
  separatore(mnuView, "mnuSep23");
  mnuGlobalParam = voce(mnuView, "mnuGlobalParam", &frmMain::mnuGlobalParam_Click, "Global Parameters");
  separatore(mnuView, "mnuSep24");
  mnuMsgEx = voce(mnuView, "mnuMsgEx", &frmMain::mnuMsgEx_Click);
  separatore(mnuView, "mnuSep34");
  mnuWEditDBArr = voce(mnuView, "mnuWEditDBArr", &frmMain::mnuWEditDBArr_Click, "i5DBArr");
  separatore(mnuView, "mnuSep35");
  mnuTastiera = voce(mnuView, "mnuTastiera", &frmMain::mnuTastiera_Click);
  // A program-bank, drum or percussion item is off only while its window really is open: an item
  // left off with no window of its kind (one that never finished loading) is offered again.
  connect(mnuView, &QMenu::aboutToShow, this, [this] {
    for (int kind = KindPcgA; kind <= KindPerc; ++kind) {
      QAction* voce = VoceVista(kind);
      if (!voce->isEnabled() && !FinestraDiKind(kind)) voce->setEnabled(true);
    }
  });

  mnuPreferenze = menu(nullptr, "mnuPreferenze");
  mnuLingua = menu(mnuPreferenze, "mnuLingua");
  mnuItaliano = voce(mnuLingua, "mnuItaliano", &frmMain::mnuItaliano_Click, {}, {}, true);
  mnuInglese = voce(mnuLingua, "mnuInglese", &frmMain::mnuInglese_Click, {}, {}, true);
  separatore(mnuPreferenze, "mnuSep41");
  mnuMIDIThru = voce(mnuPreferenze, "mnuMIDIThru", &frmMain::mnuMIDIThru_Click, "MIDI Thru", {}, true);
  separatore(mnuPreferenze, "mnuSep44");
  mnuCaricaArr = voce(mnuPreferenze, "mnuCaricaArr", &frmMain::mnuCaricaArr_Click, {}, {}, true);
  separatore(mnuPreferenze, "mnuSep48");
  mnuCaricaStiliArr = voce(mnuPreferenze, "mnuCaricaStiliArr", &frmMain::mnuCaricaStiliArr_Click, {}, {}, true);
  mnuCaricaStiliNuovoArr =
      voce(mnuPreferenze, "mnuCaricaStiliNuovoArr", &frmMain::mnuCaricaStiliNuovoArr_Click, {}, {}, true);
  separatore(mnuPreferenze, "mnuSep43");
  mnuVisualizzaPrograms =
      voce(mnuPreferenze, "mnuVisualizzaPrograms", &frmMain::mnuVisualizzaPrograms_Click, {}, {}, true);
  mnuCaricaPrograms = voce(mnuPreferenze, "mnuCaricaPrograms", &frmMain::mnuCaricaPrograms_Click, {}, {}, true);
  mnuChangeProgram =
      voce(mnuPreferenze, "mnuChangeProgram", &frmMain::mnuChangeProgram_Click, "Change Program", {}, true);
  separatore(mnuPreferenze, "mnuSep45");
  mnuRdOnly = voce(mnuPreferenze, "mnuRdOnly", &frmMain::mnuRdOnly_Click, {}, {}, true);
  separatore(mnuPreferenze, "mnuSep47");
  mnuVisBarraStato = voce(mnuPreferenze, "mnuVisBarraStato", &frmMain::mnuVisBarraStato_Click, {}, {}, true);
  separatore(mnuPreferenze, "mnuSep46");
  mnuAddi5DBArr = voce(mnuPreferenze, "mnuAddi5DBArr", &frmMain::mnuAddi5DBArr_Click, {}, {}, true);

  // The settings follow the option check marks however they change (a click, or set from code).
  const std::pair<QAction*, bool StatoConfig::*> opzioni[] = {
      {mnuMIDIThru, &StatoConfig::MidiThru},
      {mnuCaricaArr, &StatoConfig::OptCaricaArr},
      {mnuCaricaStiliArr, &StatoConfig::OptCaricaStiliArr},
      {mnuCaricaStiliNuovoArr, &StatoConfig::OptCaricaStiliNuovoArr},
      {mnuVisualizzaPrograms, &StatoConfig::OptVisualizzaPrograms},
      {mnuCaricaPrograms, &StatoConfig::OptCaricaPrograms},
      {mnuChangeProgram, &StatoConfig::OptChangeProgram},
      {mnuRdOnly, &StatoConfig::OptRdOnly},
      {mnuVisBarraStato, &StatoConfig::OptBarraStato},
      {mnuAddi5DBArr, &StatoConfig::OptAggDBArr},
  };
  for (const auto& [voce, campo] : opzioni)
    connect(voce, &QAction::toggled, this, [this, campo](bool spunta) { sys.config.*campo = spunta; });

  mnuWindow = menu(nullptr, "mnuWindow");
  mnuWCascade = voce(mnuWindow, "mnuWCascade", &frmMain::mnuWCascade_Click);
  connect(mnuWindow, &QMenu::aboutToShow, this, &frmMain::ElencoFinestre);

  mnuHelp = menu(nullptr, "mnuHelp", "&?");
  mnuGuida = voce(mnuHelp, "mnuGuida", &frmMain::mnuGuida_Click);
  separatore(mnuHelp, "mnuSep51");
  mnuInfo = voce(mnuHelp, "mnuInfo", &frmMain::mnuInfo_Click);
}

void frmMain::CaricaCaptionMenu() {
  auto t = [this](int id) { return Q(sys.msg.Testo(id)); };
  mnuFile->setTitle(t(2));
  mnuNewArr->setText(t(86));
  mnuNewPcg->setText(t(87));
  mnuOpenArrU->setText(t(6));
  mnuOpenPcgU->setText(t(85));
  mnuChiudi->setText(t(8));
  mnuSalva->setText(t(54));
  mnuSalvaAs->setText(t(75));
  mnuExit->setText(t(7));
  mnuModifica->setTitle(t(71));
  mnuTaglia->setText(t(73));
  mnuCopia->setText(t(72));
  mnuIncolla->setText(t(74));
  mnuWFindID->setText(t(38));
  mnuAggArr->setText(t(39));
  mnuView->setTitle(t(3));
  mnuMsgEx->setText(t(108));
  mnuTastiera->setText(t(106));
  mnuPreferenze->setTitle(t(62));
  mnuLingua->setTitle(t(63));
  mnuItaliano->setText(t(64));
  mnuInglese->setText(t(65));
  mnuCaricaArr->setText(t(102));
  mnuCaricaStiliArr->setText(t(68));
  mnuCaricaStiliNuovoArr->setText(t(107));
  mnuVisualizzaPrograms->setText(t(69));
  mnuCaricaPrograms->setText(t(70));
  mnuRdOnly->setText(t(90));
  mnuVisBarraStato->setText(t(103));
  mnuAddi5DBArr->setText(t(95));
  mnuWindow->setTitle(t(4));
  mnuWCascade->setText(t(9));
  mnuGuida->setText(t(47));
  mnuInfo->setText(t(30));
}

// ---------------------------------------------------------------------------------------------
// Load

void frmMain::MDIForm_Load() {
  StatoConfig& cfg = sys.config;
  StatoFinestre& fin = sys.fin;
  cfg.TwipsPixY = kTwipsPixel;
  sys.MsgExDaConfig();

  // No window counted yet; the status line follows the option.
  fin.NumWinTool = 0;
  fin.NumWinArr = 0;
  fin.NumWinPcg = 0;
  BarraStato->setVisible(cfg.OptBarraStato);

  // The status line: its labels placed, the fixed text, the others empty.
  DisponiBarraStato();
  EtichettaVersione->setText("i5 Plinvar v 2.1 - 2000");
  EtichettaStato->setText(QString());
  EtichettaModo->setText(QString());
  EtichettaArrInviato->setText(QString());
  EtichettaProgramInviato->setText(QString());

  // Every program-file slot free, the clipboard empty.
  fin.slot.PcgUSlotUsed.fill(0);
  sys.clip.ClipImage = WinImage();
  sys.clip.ClipKind = 0;

  // Caption and menu captions in the current language.
  setWindowTitle(Q(kTitoloApp));
  CaricaCaptionMenu();

  // Recent files, up to the first empty entry.
  for (int k = 0; k < 8; ++k) {
    if (TrimDestro(cfg.RecentFiles[static_cast<std::size_t>(k)]).empty()) break;
    mnuSep16->setVisible(true);
    QAction* a = mnuRecentFile[static_cast<std::size_t>(k)];
    a->setText(CaptionMenuRecente(RecentFileCaption(cfg.RecentFiles, k)));
    a->setVisible(true);
  }

  // Items that need a child window are off.
  for (QAction* a : {mnuTaglia, mnuCopia, mnuIncolla, mnuChiudi, mnuSalva, mnuSalvaAs}) a->setEnabled(false);
  mnuModifica->setEnabled(false);
  mnuWindow->setEnabled(false);

  // The monitor logs nothing until opened; the language marks.
  sys.strumento.LogMonitor = false;
  if (sys.msg.st.Lingua == 1) {
    mnuItaliano->setChecked(true);
    mnuInglese->setChecked(false);
  } else if (sys.msg.st.Lingua == 2) {
    mnuItaliano->setChecked(false);
    mnuInglese->setChecked(true);
  }

  // Option check marks.
  mnuCaricaArr->setChecked(cfg.OptCaricaArr);
  mnuCaricaStiliArr->setChecked(cfg.OptCaricaStiliArr);
  mnuCaricaStiliNuovoArr->setChecked(cfg.OptCaricaStiliNuovoArr);
  mnuChangeProgram->setChecked(cfg.OptChangeProgram);
  mnuVisualizzaPrograms->setChecked(cfg.OptVisualizzaPrograms);
  mnuCaricaPrograms->setChecked(cfg.OptCaricaPrograms);
  mnuRdOnly->setChecked(cfg.OptRdOnly);
  mnuAddi5DBArr->setChecked(cfg.OptAggDBArr);
  mnuMIDIThru->setChecked(cfg.MidiThru);
  mnuVisBarraStato->setChecked(cfg.OptBarraStato);
  BarraStato->setVisible(mnuVisBarraStato->isChecked());

  // The database items follow whether the arrangement database is usable.
  const bool dbUsabile = VerificaDBArr(sys.file) == 0;
  mnuWEditDBArr->setEnabled(dbUsabile);
  mnuAggArr->setEnabled(dbUsabile);
  mnuWFindID->setEnabled(dbUsabile);
  if (dbUsabile) mnuModifica->setEnabled(true);

  // The last style file sent.
  std::string sty = LeggiUltimoSty(sys.msg);
  if (!sty.empty()) sty += ".sty";
  EtichettaUltimoStile->setText(TestoMisto(sty));

  // The last run's windows reopen: the bank windows and Find from their timers (the user
  // arrangement files after them), the program files at once.
  ArmaRiaperture();
  RiapriPcgU();

  // The saved placement.
  ImpostaPosizione();
}

// The open child window of a kind (a bank, program bank, drum or percussion window), found among
// the windows that really are in the MDI area; null when there is none. An open flag or a menu
// item that says otherwise (a window that never finished loading, a run that did not end
// normally) does not count.
QMdiSubWindow* frmMain::FinestraDiKind(int kind) const {
  for (QMdiSubWindow* s : mdiArea->subWindowList()) {
    auto* figlia = dynamic_cast<FinestraFiglia*>(s->widget());
    if (figlia && figlia->Tag().Kind() == kind) return s;
  }
  return nullptr;
}

void frmMain::ImpostaPosizione() {
  const StatoConfig& cfg = sys.config;
  switch (cfg.PosMain[5]) {
    case 0: {
      setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
      const QRect salvata(TwipsAPixel(cfg.PosMain[2]), TwipsAPixel(cfg.PosMain[1]), TwipsAPixel(cfg.PosMain[4]),
                          TwipsAPixel(cfg.PosMain[3]));
      // The design size at the top left of the main screen, for a saved size below the minimum
      // or a title bar on no screen.
      QRect predefinita(QPoint(0, 0), QSize(TwipsAPixel(kLarghezzaDisegno), TwipsAPixel(kAltezzaDisegno)));
      const QScreen* schermo = QGuiApplication::primaryScreen();
      if (schermo) predefinita.moveTopLeft(schermo->availableGeometry().topLeft());
      // Fitted to the screen with the frame the window manager adds, which is not known before
      // the window is shown.
      const QRect r = GeometriaVerificata(salvata, minimumSize(), predefinita, AreeSchermi(), kCorniceFinestra);
      move(r.topLeft());
      resize(r.size());
      // A screen too small for the design size with its frame (800 x 600): the window fills it
      // instead of leaving its status line below the screen's edge.
      const bool disegno = salvata.width() < minimumWidth() || salvata.height() < minimumHeight();
      if (disegno && schermo &&
          !schermo->availableGeometry().contains(QRect(predefinita.topLeft(), predefinita.size() + kCorniceFinestra)))
        setWindowState(windowState() | Qt::WindowMaximized);
      break;
    }
    case 1: setWindowState((windowState() & ~Qt::WindowMaximized) | Qt::WindowMinimized); break;
    case 2: setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized); break;
    default: break;
  }
}

void frmMain::SalvaPosizione() {
  StatoConfig& cfg = sys.config;
  const Qt::WindowStates s = windowState();
  if (s & Qt::WindowMinimized) {
    cfg.PosMain[5] = 1;
  } else if (s & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
    cfg.PosMain[5] = 2;
  } else {
    cfg.PosMain[5] = 0;
    cfg.PosMain[1] = PixelATwips(y());
    cfg.PosMain[2] = PixelATwips(x());
    cfg.PosMain[3] = PixelATwips(height());
    cfg.PosMain[4] = PixelATwips(width());
  }
}

void frmMain::TimerAggArr_Timer() { passiAggArr_->Scatto(); }

// ---------------------------------------------------------------------------------------------
// View menu and show procedures

void frmMain::ApriBanca(int bank) {
  sys.fin.CurBankAB = bank;
  // A bank window really open comes to the front; its file is not read again.
  if (QMdiSubWindow* aperta = FinestraDiKind(bank)) {
    mdiArea->setActiveSubWindow(aperta);
    return;
  }
  const std::string& path = bank == 1 ? sys.avvio.PathArrA : sys.avvio.PathArrB;
  if (CaricaFileArr(path, sys.file, sys.msg) > 0) {
    sys.msg.MsgErrore(bank == 1 ? 14 : 15, "", "");
    return;
  }
  ShowArrAB();
}

void frmMain::mnuWArrA_Click() { ApriBanca(1); }
void frmMain::mnuWArrB_Click() { ApriBanca(2); }

void frmMain::ApriBancaPcg(int kind) {
  sys.fin.KindPcgWin = kind;
  // One window per kind: one really open comes to the front (the reopening at start-up may come
  // after the user opened it).
  if (QMdiSubWindow* aperta = FinestraDiKind(kind)) {
    mdiArea->setActiveSubWindow(aperta);
    return;
  }
  if (kind <= KindPcgE)
    frmMain_ShowPcgAE();
  else
    frmMain_ShowDrum();
}

void frmMain::mnuWProgA_Click() { ApriBancaPcg(5); }
void frmMain::mnuWProgB_Click() { ApriBancaPcg(6); }
void frmMain::mnuWProgC_Click() { ApriBancaPcg(7); }
void frmMain::mnuWProgD_Click() { ApriBancaPcg(8); }
void frmMain::mnuWProgE_Click() { ApriBancaPcg(9); }
void frmMain::mnuWDrum_Click() { ApriBancaPcg(KindDrum); }
void frmMain::mnuWPerc_Click() { ApriBancaPcg(KindPerc); }

void frmMain::mnuWEditDBArr_Click() { MostraEditDBArr(); }

void frmMain::mnuWFindID_Click() {
  MenuApertura(KindFindID);
  MostraFindID();
}

void frmMain::mnuWCascade_Click() {
  // Qt's cascade gives each window the size of its size hint (the user guide shrinks to a few
  // lines, a long caption is cut): the windows keep their sizes, only their places change.
  QList<QPair<QPointer<QMdiSubWindow>, QSize>> dimensioni;
  for (QMdiSubWindow* s : mdiArea->subWindowList())
    if (!s->isMinimized() && !s->isMaximized()) dimensioni.append({s, s->size()});
  mdiArea->cascadeSubWindows();
  for (const auto& [s, d] : dimensioni)
    if (s) s->resize(d);
}

void frmMain::mnuGlobalParam_Click() { MostraGlobalParam(); }

void frmMain::mnuTastiera_Click() { MostraTastiera(); }

void frmMain::mnuMsgEx_Click() {
  MenuApertura(kKindMsgEx);
  monitor_->Apri(sys.strumento, mdiArea);
  sys.strumento.LogMonitor = true;
}

void frmMain::ShowArrAB() {
  MenuApertura(sys.fin.CurBankAB);
  MostraArrAB(sys.fin.CurBankAB);
}

void frmMain::ShowArrU() {
  MenuApertura(KindArrU);
  MostraArrU(sys.fin.SlotArrU);
}

void frmMain::ShowPcgU(int kind) {
  MenuApertura(kind);
  ++sys.fin.NumWinPcg;
  if (kind == KindPcgU)
    MostraPcgU(sys.fin.SlotPcgU);
  else
    MostraPcgNew(sys.fin.SlotPcgU);
}

void frmMain::ShowArrNew() {
  StatoFinestre& fin = sys.fin;
  if (const int n = NumeroLibero(fin.NewArrSlotUsed); n != 0) {
    MenuApertura(KindArrNew);
    fin.NewArrSlotUsed[static_cast<std::size_t>(n)] = 1;
    fin.NewArrIndex = n;
    frmArrNew::Mostra(*this, [this] { return std::make_unique<DialogoSalvaQt>(this); });
  }
  if (NumeroLibero(fin.NewArrSlotUsed) == 0) mnuNewArr->setEnabled(false);
}

void frmMain::frmMain_ShowPcgAE() {
  MenuApertura(sys.fin.KindPcgWin);
  ++sys.fin.NumWinPcg;
  MostraPcgAE(sys.fin.KindPcgWin);
}

void frmMain::frmMain_ShowDrum() {
  MenuApertura(sys.fin.KindPcgWin);
  ++sys.fin.NumWinPcg;
  MostraDrum(sys.fin.KindPcgWin);
}

int frmMain::OpenPcgFile(std::string& base) {
  StatoFinestre& fin = sys.fin;
  const int slot = SlotLiberoPcg(fin.slot);
  fin.SlotPcgU = slot;
  if (slot == 0) return 1;
  const std::string senzaEst = base;
  base = PathConEstensione(senzaEst, ".pcg");
  const long long lunghezza = LunghezzaFile(base);
  if (lunghezza != static_cast<long long>(kLenFilePcg)) {
    if (lunghezza == 0) {
      try {
        EliminaFile(base);
      } catch (const FileError&) {
      }
    }
    // A pipe or a folder under the ".pcg" name with nothing under ".pcc" is the one to name in
    // the loader's message, not a missing file to pass over in silence.
    const std::string pcc = PathConEstensione(senzaEst, ".pcc");
    if (!NonFileRegolare(base) || LunghezzaFile(pcc) >= 0 || NonFileRegolare(pcc)) base = pcc;
  }
  if (CaricaFilePcg(base, sys.file, sys.msg) != 0) return 1;
  fin.KindPcgWin = KindPcgU;
  ShowPcgU(KindPcgU);
  fin.slot.PcgUSlotUsed[static_cast<std::size_t>(slot - 1)] = 1;
  if (SlotLiberoPcg(fin.slot) == 0) mnuOpenPcgU->setEnabled(false);
  return 0;
}

void frmMain::AggModeLabel() {
  const std::string t = TestoModo(sys.strumento.ModoStrumento);
  if (!t.empty()) EtichettaModo->setText(Q(t));
}

QMdiSubWindow* frmMain::AggiungiFiglio(QWidget* widget) {
  auto* s = new CorniceFiglio;
  s->setWidget(widget);
  mdiArea->addSubWindow(s);
  s->setAttribute(Qt::WA_DeleteOnClose);
  s->Limita();
  return s;
}

void frmMain::LimitaFiglio(QMdiSubWindow* finestra) {
  if (auto* c = dynamic_cast<CorniceFiglio*>(finestra)) {
    c->Limita();
  } else if (!finestra->isMinimized() && !finestra->isShaded()) {
    finestra->setMinimumSize(finestra->minimumSizeHint());
  }
}

void frmMain::PosizionaFiglio(QMdiSubWindow* finestra, int top, int left, int height, int width) {
  if (!finestra) return;
  LimitaFiglio(finestra);
  QSize dim = finestra->size();
  if (height >= 0) dim.setHeight(TwipsAPixel(height));
  if (width >= 0) dim.setWidth(TwipsAPixel(width));
  // Checked against the area a child can be seen in: a saved size below its minimum takes its
  // natural size, a title bar outside the area the top left corner, and a frame that would reach
  // past the area is cut to it (never below its minimum: the area then scrolls) and moved into it.
  const QRect area = AreaFigli(*mdiArea);
  const QRect predefinita(QPoint(0, 0), finestra->sizeHint());
  QList<QRect> aree;
  if (!area.isEmpty()) aree << area;
  const QRect r = GeometriaVerificata(QRect(QPoint(TwipsAPixel(left), TwipsAPixel(top)), dim),
                                      finestra->minimumSize(), predefinita, aree);
  finestra->resize(r.size());
  finestra->move(r.topLeft());
}

void frmMain::AttivaFiglio(QMdiSubWindow* finestra) {
  if (finestra) mdiArea->setActiveSubWindow(finestra);
}

void frmMain::MostraUltimoStile(const std::string& nome) { EtichettaUltimoStile->setText(TestoMisto(nome)); }
void frmMain::MostraArrInviato(const std::string& nome) { EtichettaArrInviato->setText(Latin1(nome)); }
void frmMain::MostraProgramInviato(const std::string& nome) { EtichettaProgramInviato->setText(Latin1(nome)); }

void frmMain::SeguiInvio() {
  if (distrutta_) return;
  sys.msg.AggiornaInvio();
  if (sys.midi.XrunDuranteInvio()) {
    // Nothing is sent again by itself: the user decides. The bytes left stay in view beside the
    // warning, which outlasts the send.
    sys.msg.AvvisoDuranteInvio(kStatoXrun);
    sys.invio.AvvisoMonitor(sys.msg.Testo(122));
  }
}

void frmMain::Comando(ComandoPrincipale comando) {
  switch (comando) {
    case ComandoPrincipale::Taglia: mnuTaglia_Click(); break;
  }
}

void frmMain::ApriFinestra(int kind) {
  // What the window's View item does, whether or not the item is on just now. The About box opens
  // from its Help item only.
  if (kind == kKindAbout) return;
  QAction* voce = VoceVista(kind);
  if (!voce) return;
  if (void (frmMain::*click)() = clickVoci_.value(voce)) (this->*click)();
}

FinestraFiglia* frmMain::FigliaAttiva() const {
  QMdiSubWindow* s = mdiArea->currentSubWindow();
  return s ? dynamic_cast<FinestraFiglia*>(s->widget()) : nullptr;
}

void frmMain::ElencoFinestre() {
  for (QAction* a : vociFinestre_) {
    mnuWindow->removeAction(a);
    a->deleteLater();
  }
  vociFinestre_.clear();
  const QList<QMdiSubWindow*> figli = mdiArea->subWindowList();
  if (figli.isEmpty()) return;
  vociFinestre_ << mnuWindow->addSeparator();
  QMdiSubWindow* attiva = mdiArea->currentSubWindow();
  int n = 0;
  for (QMdiSubWindow* s : figli) {
    QString titolo = s->windowTitle();
    titolo.replace('&', "&&");
    QAction* a = mnuWindow->addAction(QString("&%1 %2").arg(++n).arg(titolo));
    a->setCheckable(true);
    a->setChecked(s == attiva);
    QPointer<QMdiSubWindow> p(s);
    connect(a, &QAction::triggered, this, [this, p] {
      if (p) mdiArea->setActiveSubWindow(p);
    });
    vociFinestre_ << a;
  }
}

void frmMain::mnuChiudi_Click() {
  if (QMdiSubWindow* s = mdiArea->currentSubWindow()) s->close();
}

void frmMain::mnuAggArr_Click() {
  if (passiAggArr_->PrimaFase([this] { sys.msg.MsgBarraStato(8, "i5DBArr"); })) return;
  if (AggiornaDBArr()) sys.msg.MsgBarraStato(0);
}

void frmMain::mnuGuida_Click() {
  const bool inglese = sys.msg.st.Lingua == 2;
  const std::string& path = inglese ? sys.avvio.PathGuidaEn : sys.avvio.PathGuidaIt;
  const std::string chiave = inglese ? "UserGuide.txt" : "GuidaUtente.txt";
  sys.msg.st.MsgText = sys.msg.Testo(111) + EstraiNomeFile(path);
  std::string dati;
  try {
    // The key, its line break and at most a full buffer: the rest is never shown.
    dati = LeggiFile(path, chiave.size() + 2 + static_cast<std::size_t>(kLenTestoGuida));
  } catch (const FileError&) {
    sys.msg.MsgErrore(27, sys.msg.st.MsgText);
    return;
  }
  if (dati.compare(0, chiave.size(), chiave) != 0) {
    sys.msg.MsgErrore(27, sys.msg.st.MsgText);
    return;
  }
  // The line break after the key (CR LF, or a bare LF), then the text, cut to the buffer. Fewer
  // than two characters after the key: the read runs past the end of the file.
  std::size_t p = chiave.size();
  if (dati.compare(p, 2, "\r\n") == 0) {
    p += 2;
  } else if (dati.compare(p, 1, "\n") == 0) {
    p += 1;
  } else if (dati.size() - p >= 2) {
    p += 2;
  } else {
    sys.msg.MsgErrore(27, sys.msg.st.MsgText);
    return;
  }
  std::string testo = dati.substr(p, static_cast<std::size_t>(kLenTestoGuida));
  TestoGuida = Latin1(testo);

  if (sys.fin.FormHelp) {
    if (auto* aperta = qobject_cast<frmHelp*>(sys.fin.FormHelp->widget())) aperta->TestoGuida->setPlainText(TestoGuida);
    mdiArea->setActiveSubWindow(sys.fin.FormHelp);
    return;
  }
  auto* guida = new frmHelp(TestoGuida, Q(std::string(kTitoloApp) + " " + sys.msg.Testo(47)));
  QMdiSubWindow* s = AggiungiFiglio(guida);
  sys.fin.FormHelp = s;
  const QSize d = frmHelp::Dimensione(PixelATwips(height()), kAltezzaBarraStato, sys.config.TwipsPixY);
  PosizionaFiglio(s, 0, 0, d.height(), d.width());
  s->show();
  // Wider, when the area allows, so that its lines show whole (its font may be wider than designed).
  const int serve = guida->LarghezzaRighe() + s->width() - guida->width();
  if (s->width() < serve) s->resize(std::min(serve, mdiArea->viewport()->width()), s->height());
}

void frmMain::mnuInfo_Click() {
  if (sys.fin.FormAbout) {
    mdiArea->setActiveSubWindow(sys.fin.FormAbout);
    return;
  }
  auto* info = new frmAbout(*this);
  QMdiSubWindow* s = AggiungiFiglio(info);
  sys.fin.FormAbout = s;
  info->Form_Load();
  s->show();
}

// File and Edit commands: the file dialogs, saving and the recent files are in ApriFile.cpp; the
// internal clipboard is a separate module that completes its handlers.
void frmMain::mnuNewArr_Click() { frmMain_mnuNewArr_Click(*this); }
void frmMain::mnuNewPcg_Click() { frmMain_mnuNewPcg_Click(*this); }
void frmMain::mnuOpenArrU_Click() {
  DialogoApriQt dialogo(this);
  frmMain_mnuOpenArrU_Click(*this, dialogo);
}
void frmMain::mnuOpenPcgU_Click() {
  DialogoApriQt dialogo(this);
  frmMain_mnuOpenPcgU_Click(*this, dialogo);
}
void frmMain::mnuSalva_Click() {
  DialogoSalvaQt dialogo(this);
  frmMain_mnuSalva_Click(*this, dialogo);
}
void frmMain::mnuSalvaAs_Click() {
  DialogoSalvaQt dialogo(this);
  frmMain_mnuSalvaAs_Click(*this, dialogo);
}
void frmMain::mnuRecentFile_Click(int k) { frmMain_mnuRecentFile_Click(*this, k); }
// Edit > Cut, Copy and Paste: frmMainAppunti.cpp.

// ---------------------------------------------------------------------------------------------
// Child windows of the later modules: each creates its window (AggiungiFiglio), records it in
// sys.fin and shows it; an open instance is brought to the front.

void frmMain::MostraArrAB(int /*bank*/) { frmArrAB::Mostra(*this, sys.Editor()); }
void frmMain::MostraArrU(int /*slot*/) { frmArrU::Mostra(*this, sys.Editor()); }
void frmMain::MostraPcgU(int /*slot*/) {
  frmPcgUN::Mostra(*this, KindPcgU, [this] { return std::make_unique<DialogoSalvaQt>(this); });
}
void frmMain::MostraPcgNew(int /*slot*/) {
  frmPcgUN::Mostra(*this, KindPcgNew, [this] { return std::make_unique<DialogoSalvaQt>(this); });
}
void frmMain::MostraPcgAE(int /*kind*/) { frmPcgAE::Mostra(*this); }
void frmMain::MostraDrum(int /*kind*/) { frmDrum::Mostra(*this); }
void frmMain::MostraFindID() { frmFindID::Mostra(*this); }
void frmMain::MostraEditDBArr() { frmEditDBArr::Mostra(*this); }
void frmMain::MostraGlobalParam() { frmGlobalParam::Mostra(*this); }
void frmMain::MostraTastiera() { frmTastiera::Mostra(*this); }
// The database clean-up of the update command: the status line shows how far it is, the open
// database editor is refilled afterwards. False when it waits for another database run to end
// (it runs again shortly, from its timer).
bool frmMain::AggiornaDBArr() {
  StatoFile& f = sys.file;
  if (f.DBArrInUso) {
    QTimer::singleShot(kRitentaDBArrMs, this, [this] { passiAggArr_->Scatto(); });
    return false;
  }
  ProgressoDBArr progresso(sys.msg, 8, kNomeFileDB);
  AgganciDBArr agganci;
  agganci.Progresso = [&progresso](int fatti, int totale) { progresso(fatti, totale); };
  agganci.AggiornaEditor = [this] { frmEditDBArr::Aggiorna(sys); };
  f.DBArrInUso = true;
  vuded::AggiornaDBArr(f, sys.msg, agganci);
  f.DBArrInUso = false;
  return true;
}

}  // namespace vuded
