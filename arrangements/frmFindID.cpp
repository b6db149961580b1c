/*
 * Takes an arrangement ID typed by the user and opens the arrangement it names. The last two
 * digits, each 1 to 8, give an index kept in IndiceFindID, and the leading digits give a file
 * number. CommOK_Click puts a status text up and starts TimerRicerca, and the search runs on its
 * tick in TrovaID. A bank file number activates or opens that bank window; any other number is
 * looked up in the database file, which is read afresh each time, and its entry's file is opened
 * anew. SelDaFindID is set for the search and cleared after it.
 */
#include "arrangements/frmFindID.h"

#include <QCloseEvent>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

#include "shell/DuePassi.h"
#include "arrangements/AperturaDBArr.h"
#include "arrangements/FinestraListaArr.h"
#include "arrangements/ListaArr.h"
#include "arrangements/frmArrAB.h"
#include "arrangements/frmEditDBArr.h"
#include "core/files/CartellaSistema.h"
#include "core/files/DBArr.h"
#include "core/files/FileArr.h"
#include "shell/FinestraPrincipale.h"
#include "shell/Sistema.h"
#include "shell/TestoLatin1.h"
#include "shell/Twips.h"

namespace vuded {

namespace {

constexpr int kTestoCaption = 92;   // "Find Arrangement (ID)"
constexpr int kStatoApertura = 6;   // "Opening _"
constexpr int kErrErrato = 2;       // "_ error"
constexpr int kErrAssente = 5;      // "File _ not found"
// Enter's key code, passed by the returnPressed connection.
constexpr int kTastoInvio = 13;
// The box takes at most five characters, so a file number has at most three digits.
constexpr int kMaxCaratteri = 5;

// Layout in twips: the ID box, its label 300 twips to the left and 70 below its top, the button.
constexpr int kLeftTestoID = 420;
constexpr int kTopTestoID = 180;
constexpr int kLarghezzaTestoID = 1100;
constexpr int kEtichettaSinistra = 300;
constexpr int kEtichettaSotto = 70;
constexpr int kMargine = 180;
constexpr int kSpazioBottoniTitolo = 110;  // pixels: the frame's icon and its three buttons

// Strips spaces only, and a text of spaces gives an empty string: "  123 " gives "123".
std::string Trim(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return std::string();
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

}  // namespace

bool ValidaIDFind(const std::string& t, IDCercato& id) {
  // At least one digit for the file number plus the two index digits.
  if (t.size() < 3) return false;
  for (char c : t)
    if (c < '0' || c > '9') return false;
  const char unita = t[t.size() - 1];
  const char decine = t[t.size() - 2];
  // Each index digit must be 1 to 8, so indice runs from 0 to 63.
  if (unita == '0' || unita == '9' || decine == '0' || decine == '9') return false;
  // "1234": tens '3' and units '4' give indice 2 * 8 + 3 = 19 and numeroFile 12.
  id.indice = (decine - '1') * 8 + (unita - '1');
  // Only digits reach stoi, and at least one precedes the two index digits.
  id.numeroFile = std::stoi(t.substr(0, t.size() - 2));
  return true;
}

QMdiSubWindow* frmFindID::Mostra(FinestraPrincipale& main) {
  Sistema& sys = main.sys;
  Finestra& istanza = sys.fin.FormFindID;
  if (QMdiSubWindow* aperta = AttivaSeAperta(main, istanza)) return aperta;
  auto* finestra = new frmFindID(sys, main);
  QMdiSubWindow* cornice = InserisciFinestraArr(main, istanza, finestra, [finestra] { finestra->Form_Load(); });
  // A new window gets focus in its ID box with the text selected; an open one has already returned
  // above without this.
  finestra->Form_Activate();
  return cornice;
}

frmFindID::frmFindID(Sistema& sys, FinestraPrincipale& main, QWidget* parent)
    : QWidget(parent),
      TestoID(new QLineEdit(this)),
      CommOK(new QPushButton("&OK", this)),
      EtichettaID(new QLabel("ID", this)),
      TimerRicerca(TimerFinestra(this, "TimerRicerca")),
      sys_(sys),
      main_(main) {
  setObjectName("frmFindID");
  TestoID->setObjectName("TestoID");
  CommOK->setObjectName("CommOK");
  EtichettaID->setObjectName("EtichettaID");
  QFont arial(QStringLiteral("Arial"));
  arial.setPointSize(10);
  TestoID->setFont(arial);
  TestoID->setMaxLength(kMaxCaratteri);
  // Enter in the box acts as the OK button through TestoID_KeyDown.
  connect(TestoID, &QLineEdit::returnPressed, this, [this] { TestoID_KeyDown(kTastoInvio); });
  connect(CommOK, &QPushButton::clicked, this, [this] { CommOK_Click(); });
  connect(TimerRicerca, &QTimer::timeout, this, [this] { TimerRicerca_Timer(); });
}

frmFindID::~frmFindID() = default;

void frmFindID::Disponi() {
  const int altezza = TestoID->sizeHint().height();
  TestoID->setGeometry(TwipsAPixel(kLeftTestoID), TwipsAPixel(kTopTestoID), TwipsAPixel(kLarghezzaTestoID),
                       altezza);
  EtichettaID->adjustSize();
  EtichettaID->move(TestoID->x() - TwipsAPixel(kEtichettaSinistra), TestoID->y() + TwipsAPixel(kEtichettaSotto));
  const QSize ok = CommOK->sizeHint();
  // The button is centred vertically on the ID box.
  CommOK->setGeometry(TestoID->geometry().right() + TwipsAPixel(kMargine), TestoID->y() + (altezza - ok.height()) / 2,
                      ok.width(), ok.height());
  // Wide enough for the caption beside the frame's icon and buttons.
  const int titolo = QFontMetrics(font()).horizontalAdvance(windowTitle()) + kSpazioBottoniTitolo;
  // The margin above the box is repeated below the lower of box and button.
  setFixedSize(std::max(CommOK->geometry().right() + TwipsAPixel(kMargine), titolo),
               std::max(TestoID->geometry().bottom(), CommOK->geometry().bottom()) + TwipsAPixel(kTopTestoID));
}

void frmFindID::Form_Load() {
  StatoConfig& cfg = sys_.config;
  // The title is set before Disponi, which measures it for the window width.
  setWindowTitle(QString::fromStdString(sys_.msg.Testo(kTestoCaption)));
  Disponi();
  // Marks the window as open in the configuration; Form_Unload resets it unless the program is
  // closing.
  cfg.PosFindID[3] = 1;
  TestoID->clear();
  tag_ = WinImage::Tool(KindFindID);
  PosizionaFinestraArr(main_, this, cfg.PosFindID[1], cfg.PosFindID[2]);
  ++sys_.fin.NumWinTool;
  main_.Notifica(EventoFinestra::Caricata, *this);
}

void frmFindID::Form_Activate() {
  TestoID->setFocus();
  // With the text selected, a newly typed ID replaces the old one.
  TestoID->setSelection(0, kMaxCaratteri);
}

void frmFindID::TestoID_KeyDown(int keyCode) {
  if (keyCode == kTastoInvio) CommOK_Click();
}

void frmFindID::CommOK_Click() {
  sys_.msg.MsgBarraStato(kStatoApertura, "ID =" + Trim(DaLatin1(TestoID->text())));
  // The search runs on the timer's tick, after this handler has returned with the status text set.
  TimerRicerca->start();
  sys_.fin.AutoLoadArrU = true;
  sys_.fin.AttivaDopoLoad = false;
}

void frmFindID::TimerRicerca_Timer() {
  // Stopped first, so each OK gives one search.
  TimerRicerca->stop();
  TrovaID();
}

void frmFindID::TrovaID() {
  StatoFinestre& fin = sys_.fin;
  const std::string t = Trim(DaLatin1(TestoID->text()));
  // The box shows the trimmed text that the search uses.
  TestoID->setText(Latin1(t));
  const std::string caption = DaLatin1(windowTitle());

  IDCercato id;
  if (!ValidaIDFind(t, id)) {
    sys_.msg.MsgErrore(kErrErrato, caption, "ID");
  } else {
    fin.IndiceFindID = id.indice;
    // SelDaFindID is true only while the windows below open; it is cleared after every search,
    // valid or not.
    fin.SelDaFindID = true;
    if (id.numeroFile == KindArrA || id.numeroFile == KindArrB) {
      const int banca = id.numeroFile;
      sys_.file.IDArr = banca;
      QMdiSubWindow* aperta = fin.FormArrAB[static_cast<std::size_t>(banca)];
      auto* finestra = aperta ? qobject_cast<frmArrAB*>(aperta->widget()) : nullptr;
      if (finestra) {
        // The open bank window: its selection moves to the entry, which is clicked.
        finestra->Lista()->clearSelection();
        finestra->ListaArr_Click();
      } else {
        main_.ApriFinestra(banca);
      }
    } else {
      TrovaNelDatabase(id.numeroFile, t);
    }
  }
  fin.SelDaFindID = false;
  sys_.msg.MsgBarraStato(0, "");
}

void frmFindID::TrovaNelDatabase(int numeroFile, const std::string& t) {
  StatoFile& f = sys_.file;
  const std::string caption = DaLatin1(windowTitle());

  std::string rec;
  // The database file is read on every search, so a record changed on disk is seen.
  const EsitoDBArr esito = LeggiDBArr(PathDBArr(), rec);
  if (esito != EsitoDBArr::Valido) {
    SegnalaLetturaDBArr(sys_.msg, esito, caption);
    return;
  }
  // The record read is the one the open database editor shows from now on.
  if (f.BufDBArr != rec) {
    f.BufDBArr = rec;
    frmEditDBArr::Aggiorna(sys_);
  }
  const int slot = CercaIDDBArr(rec, numeroFile);
  // Slot 0 means the file number is not in the database.
  if (slot == 0) {
    sys_.msg.MsgErrore(kErrAssente, caption, "ID = " + t);
    return;
  }

  // A window open on the file is closed and the file opened afresh, with the ID; the window takes
  // the selection the search has set.
  AperturaEntryDBArr modo;
  modo.caption = caption;
  modo.riapri = true;
  modo.idArr = numeroFile;
  ApriEntryDBArr(sys_, main_, rec, NomeEntryDBArr(rec, slot), modo);
}

void frmFindID::Form_Unload() {
  if (scaricata_) return;
  scaricata_ = true;
  StatoConfig& cfg = sys_.config;
  PosizioneFinestraArr(this, cfg.PosFindID[1], cfg.PosFindID[2]);
  // A window open at exit opens again at the next start.
  if (!sys_.avvio.AppInChiusura) cfg.PosFindID[3] = 0;
  --sys_.fin.NumWinTool;
  // Cleared so Mostra builds a new window next time.
  sys_.fin.FormFindID = nullptr;
  main_.Notifica(EventoFinestra::Scaricata, *this);
}

void frmFindID::closeEvent(QCloseEvent* e) {
  Form_Unload();
  e->accept();
}

}  // namespace vuded
