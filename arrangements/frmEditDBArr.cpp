/*
 * Shows the arrangement database as a list of rows, each drawn as an ID column and a name column,
 * and edits it by deleting entries, opening a row's file or adding every arrangement file of the
 * working folder. Loading, opening and Add All each run in two phases through a DuePassi on its
 * own timer: the first call puts a status text up and returns, and the later call does the work.
 * The database record lives in sys.file.BufDBArr, and RiempiLista rebuilds the list from it;
 * Aggiorna also calls RiempiLista from outside once the load has set caricata_. A deletion writes
 * the changed record to the file before the buffer and the list take the change. Form_Unload
 * lowers the window counts only when the load got far enough to raise them.
 */
#include "arrangements/frmEditDBArr.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "arrangements/AperturaDBArr.h"
#include "arrangements/FinestraListaArr.h"
#include "arrangements/ProgressoDBArr.h"
#include "core/files/CartellaSistema.h"
#include "core/files/DBArr.h"
#include "core/files/FileArr.h"
#include "shell/FinestraPrincipale.h"
#include "shell/Sistema.h"
#include "shell/TestoLatin1.h"
#include "shell/Twips.h"

namespace vuded {

namespace {

// Window title, and the caption passed with the messages this window reports.
constexpr const char* kCaption = "Edit i5DBArr";
// Indexes into sys.msg.Testo, set as captions in the load's second phase.
constexpr int kTestoNomeFile = 46;  // "File Name"
constexpr int kTestoDelete = 44;    // "&Delete"
constexpr int kTestoApri = 51;      // "&Open"
constexpr int kTestoChiudi = 8;     // "&Close"
// Status texts for MsgBarraStato, shown with the database file name or a row's file name.
constexpr int kStatoApertura = 6;   // "Opening _"
constexpr int kStatoAggiorna = 8;   // "Update _"
// The key code the event filter passes to ListaDBArr_KeyDown; only this code deletes.
constexpr int kTastoCanc = 46;

// Layout in twips.
constexpr int kLarghezzaDir = 3900;   // the folder label: wider texts are shortened
// Smaller than kLarghezzaDir, so the shortened text leaves room to spare in the folder label,
// which Disponi fixes at kLarghezzaDir wide.
constexpr int kStanzaDir = 3800;      // room for the shortened text
constexpr int kPassoPulsanti = 110;   // between two buttons
constexpr int kLeftPulsanti = 43;
// Shared by the delegate, which draws names from here, and by Disponi, which sizes the ID heading
// to it, so the headings line up with the columns.
constexpr int kColonnaNome = 700;     // where the name column of the list begins
constexpr int kAltezzaLista = 3600;

// The list rows are "ID<tab>name": the two parts in two columns.
class DelegatoRighe : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Lets the style draw the background, selection and focus with the text cleared, then draws the
  // text itself in two columns.
  void paint(QPainter* p, const QStyleOptionViewItem& opzione, const QModelIndex& indice) const override {
    QStyleOptionViewItem o = opzione;
    initStyleOption(&o, indice);
    const QString testo = o.text;
    // Cleared so drawControl paints no text of its own under the columns.
    o.text.clear();
    QStyle* stile = o.widget ? o.widget->style() : nullptr;
    if (stile) stile->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
    const int tab = testo.indexOf(QLatin1Char('\t'));
    // The 3-pixel inset is the one Disponi adds to the heading row's left margin.
    const QRect r = o.rect.adjusted(3, 0, -3, 0);
    const int colonna = TwipsAPixel(kColonnaNome);
    p->save();
    // Selected rows use the highlighted text colour so the text stays readable on the selection.
    p->setPen(o.palette.color(o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    // With no tab, indexOf gives -1 and left(-1) returns the whole text, all of it in the ID
    // column.
    p->drawText(QRect(r.left(), r.top(), colonna, r.height()), Qt::AlignVCenter | Qt::AlignLeft, testo.left(tab));
    if (tab >= 0)
      p->drawText(QRect(r.left() + colonna, r.top(), r.width() - colonna, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
                  testo.mid(tab + 1));
    p->restore();
  }
};

}  // namespace

// The tail's width is summed character by character against the room that 3800 twips leaves after
// the prefix.
std::string TestoDirDBArr(const std::string& d, const std::function<int(const std::string&)>& larghezza) {
  if (larghezza(d) < kLarghezzaDir) return d;
  const std::string p = d.substr(0, 3) + "...";
  const int stanza = kStanzaDir - larghezza(p);
  // From the end, character by character (1-based k), until the tail no longer fits.
  const int n = static_cast<int>(d.size());
  int somma = 0;
  int k = n;
  for (; k >= 4; --k) {
    somma += larghezza(d.substr(static_cast<std::size_t>(k - 1), 1));
    // The scan stops at the first character whose width takes the sum past the room.
    if (somma > stanza) break;
  }
  // A scan that reached the fourth character without passing the room, or a text of fewer than
  // four characters, leaves k at 3, so the tail never overlaps the three characters of the prefix.
  if (k < 4) k = 3;
  k = k + 1;
  // min keeps substr in range: a three-character text wider than the label gives k 4 and n 3, so
  // the tail is empty and the result is the text plus "...".
  return p + d.substr(static_cast<std::size_t>(std::min(k, n)));
}

QMdiSubWindow* frmEditDBArr::Mostra(FinestraPrincipale& main) {
  Sistema& sys = main.sys;
  Finestra& istanza = sys.fin.FormEditDBArr;
  if (QMdiSubWindow* aperta = AttivaSeAperta(main, istanza)) return aperta;
  auto* finestra = new frmEditDBArr(sys, main);
  // Form_Load's first phase runs from this callback; its second comes through TimerCaricamento.
  return InserisciFinestraArr(main, istanza, finestra, [finestra] { finestra->Form_Load(); });
}

void frmEditDBArr::Aggiorna(Sistema& sys) {
  QMdiSubWindow* s = sys.fin.FormEditDBArr;
  auto* editor = s ? qobject_cast<frmEditDBArr*>(s->widget()) : nullptr;
  // Before the load's second phase the record is not yet read, so the refill is skipped; the load
  // fills the list itself.
  if (editor && editor->Caricata()) editor->RiempiLista();
}

// The DuePassi members are declared after the three timers, so each is built on a timer that
// already exists; their callbacks re-enter the handlers for the second phase.
frmEditDBArr::frmEditDBArr(Sistema& sys, FinestraPrincipale& main, QWidget* parent)
    : QWidget(parent),
      ListaDBArr(new QListWidget(this)),
      EtichettaNomeFile(new QLabel(this)),
      EtichettaID(new QLabel("ID", this)),
      EtichettaConto(new QLabel(this)),
      EtichettaCartella(new QLabel(this)),
      CommDelete(new QPushButton(this)),
      CommApri(new QPushButton(this)),
      CommAddAll(new QPushButton("Add All", this)),
      CommClose(new QPushButton(this)),
      ListaCartella(new QListWidget(this)),
      ListaFileCartella(new QListWidget(this)),
      TimerAddAll(TimerFinestra(this, "TimerAddAll")),
      TimerCaricamento(TimerFinestra(this, "TimerCaricamento")),
      TimerApertura(TimerFinestra(this, "TimerApertura")),
      sys_(sys),
      main_(main),
      passiAddAll_(*TimerAddAll, [this] { CommAddAll_Click(); }),
      passiLoad_(*TimerCaricamento, [this] { Form_Load(); }),
      passiApri_(*TimerApertura, [this] { ListaDBArr_DblClick(); }) {
  setObjectName("frmEditDBArr");
  ListaDBArr->setObjectName("ListaDBArr");
  EtichettaNomeFile->setObjectName("EtichettaNomeFile");
  EtichettaID->setObjectName("EtichettaID");
  EtichettaConto->setObjectName("EtichettaConto");
  EtichettaCartella->setObjectName("EtichettaCartella");
  CommDelete->setObjectName("CommDelete");
  CommApri->setObjectName("CommApri");
  CommAddAll->setObjectName("CommAddAll");
  CommClose->setObjectName("CommClose");
  ListaCartella->setObjectName("ListaCartella");
  ListaFileCartella->setObjectName("ListaFileCartella");
  // Add All fills these two lists, but they stay hidden.
  ListaCartella->hide();
  ListaFileCartella->hide();
  setWindowTitle(kCaption);
  ListaDBArr->setItemDelegate(new DelegatoRighe(ListaDBArr));
  ListaDBArr->setSelectionMode(QAbstractItemView::SingleSelection);
  // Key events reach the list itself and mouse events reach its viewport, so both get the filter.
  ListaDBArr->installEventFilter(this);
  ListaDBArr->viewport()->installEventFilter(this);
  // Fires on every selection change, including a cleared one, which ListaDBArr_Click ignores; the
  // refills block it with QSignalBlocker.
  connect(ListaDBArr, &QListWidget::itemSelectionChanged, this, [this] { ListaDBArr_Click(); });
  connect(ListaDBArr, &QListWidget::itemDoubleClicked, this, [this] { ListaDBArr_DblClick(); });
  connect(CommDelete, &QPushButton::clicked, this, [this] { CommDelete_Click(); });
  connect(CommApri, &QPushButton::clicked, this, [this] { CommApri_Click(); });
  connect(CommAddAll, &QPushButton::clicked, this, [this] { CommAddAll_Click(); });
  connect(CommClose, &QPushButton::clicked, this, [this] { CommClose_Click(); });
}

frmEditDBArr::~frmEditDBArr() = default;

void frmEditDBArr::Disponi() {
  // The buttons in one row, each as wide as the widest caption, 110 twips apart.
  int larghezza = 0;
  for (QPushButton* b : {CommDelete, CommApri, CommAddAll, CommClose})
    larghezza = std::max(larghezza, b->sizeHint().width());
  auto* pulsanti = new QHBoxLayout;
  pulsanti->setSpacing(TwipsAPixel(kPassoPulsanti));
  pulsanti->setContentsMargins(TwipsAPixel(kLeftPulsanti), 0, 0, 0);
  for (QPushButton* b : {CommDelete, CommApri, CommAddAll, CommClose}) {
    b->setFixedWidth(larghezza);
    pulsanti->addWidget(b);
  }
  pulsanti->addStretch(1);

  auto* intestazioni = new QHBoxLayout;
  // The ID heading is as wide as the delegate's ID column, and the 3 + frameWidth margin matches
  // the delegate's inset inside the list frame.
  EtichettaID->setFixedWidth(TwipsAPixel(kColonnaNome));
  intestazioni->setContentsMargins(3 + ListaDBArr->frameWidth(), 0, 0, 0);
  intestazioni->setSpacing(0);
  intestazioni->addWidget(EtichettaID);
  intestazioni->addWidget(EtichettaNomeFile, 1);

  auto* piede = new QHBoxLayout;
  piede->addWidget(EtichettaConto);
  piede->addStretch(1);
  // Fixed at the width that TestoDirDBArr shortens against.
  EtichettaCartella->setFixedWidth(TwipsAPixel(kLarghezzaDir));
  piede->addWidget(EtichettaCartella);

  auto* colonna = new QVBoxLayout(this);
  colonna->addLayout(intestazioni);
  ListaDBArr->setMinimumHeight(TwipsAPixel(kAltezzaLista));
  colonna->addWidget(ListaDBArr, 1);
  colonna->addLayout(piede);
  colonna->addLayout(pulsanti);
}

// PrimaFase runs the lambda and returns true on the first call; the code after it runs on the
// later call through TimerCaricamento.
void frmEditDBArr::Form_Load() {
  const bool primaFase = passiLoad_.PrimaFase([this] {
    const ToolPosRec pos = sys_.config.WinPosTool[KindEditDBArr];
    tag_ = WinImage::Tool(KindEditDBArr);
    Disponi();
    PosizionaFinestraArr(main_, this, pos.Top, pos.Left);
    sys_.msg.MsgBarraStato(kStatoApertura, kNomeFileDB);
  });
  if (primaFase) return;

  StatoFile& f = sys_.file;
  // The record: a missing, damaged or unreadable database file is reported and the window
  // closes.
  std::string rec;
  const EsitoDBArr esito = LeggiDBArr(PathDBArr(), rec);
  if (esito != EsitoDBArr::Valido) {
    sys_.msg.MsgBarraStato(0, "");
    SegnalaLetturaDBArr(sys_.msg, esito, kCaption);
    // caricata_ is still false here, so Form_Unload skips the counts this load never raised.
    Chiudi();
    return;
  }
  f.BufDBArr = std::move(rec);

  const QFontMetrics fm(EtichettaCartella->font());
  // The width function measures the same text conversion the label shows and turns pixels into
  // twips, the unit of TestoDirDBArr's limits.
  EtichettaCartella->setText(TestoMisto(TestoDirDBArr(DirDBArr(f.BufDBArr), [&fm](const std::string& s) {
    return PixelATwips(fm.horizontalAdvance(TestoMisto(s)));
  })));
  EtichettaNomeFile->setText(QString::fromStdString(sys_.msg.Testo(kTestoNomeFile)));
  CommDelete->setText(QString::fromStdString(sys_.msg.Testo(kTestoDelete)));
  CommApri->setText(QString::fromStdString(sys_.msg.Testo(kTestoApri)));
  CommClose->setText(QString::fromStdString(sys_.msg.Testo(kTestoChiudi)));
  // Set before RiempiLista, so Aggiorna and CommDelete_Click act from here on.
  caricata_ = true;
  RiempiLista();
  // The fill leaves no row selected, so Delete and Open start disabled.
  CommDelete->setEnabled(false);
  CommApri->setEnabled(false);
  CommClose->setEnabled(true);
  // Form_Unload lowers EditDBArrAperto and NumWinTool only when caricata_ is set, as it is here.
  sys_.fin.EditDBArrAperto = true;
  ++sys_.fin.NumWinTool;
  main_.Notifica(EventoFinestra::Caricata, *this);
  sys_.msg.MsgBarraStato(0, "");
}

void frmEditDBArr::RiempiLista() {
  {
    // Blocked so clearing and refilling fire no ListaDBArr_Click.
    QSignalBlocker blocco(ListaDBArr);
    ListaDBArr->clear();
    // A file name as the file system spells it (UTF-8 or Latin-1); the row keeps its bytes.
    for (const std::string& riga : RigheDBArr(sys_.file.BufDBArr)) {
      auto* voce = new QListWidgetItem(TestoMisto(riga), ListaDBArr);
      // ListaDBArr_DblClick parses these bytes, not the shown text, so the name reaches the file
      // calls unchanged.
      voce->setData(Qt::UserRole, QByteArray::fromStdString(riga));
    }
  }
  EtichettaConto->setText(QString::fromStdString(ContoDBArr(static_cast<std::size_t>(ListaDBArr->count()))));
  CommDelete->setEnabled(false);
  AggPulsanti();
  main_.Notifica(EventoFinestra::Selezione, *this);
}

void frmEditDBArr::AggPulsanti() {
  // The current row may be unselected, so Open also needs isSelected.
  const int r = ListaDBArr->currentRow();
  const QListWidgetItem* riga = r >= 0 ? ListaDBArr->item(r) : nullptr;
  CommApri->setEnabled(riga && riga->isSelected());
}

void frmEditDBArr::Form_Activate() { AggPulsanti(); }

void frmEditDBArr::ListaDBArr_Click() {
  const int r = ListaDBArr->currentRow();
  // -1 when the selection was cleared; the buttons are then left as they are.
  if (r < 0) return;
  CommApri->setEnabled(true);
  // Rows 0 and 1 are the two bank files and cannot be deleted.
  CommDelete->setEnabled(r >= 2);
  main_.Notifica(EventoFinestra::Selezione, *this);
}

void frmEditDBArr::ListaDBArr_KeyDown(int keyCode) {
  // The same row rule as the Delete button; CommDelete_Click checks it again.
  if (keyCode == kTastoCanc && ListaDBArr->currentRow() >= 2) CommDelete_Click();
}

void frmEditDBArr::ListaDBArr_MouseUp(int button, int /*shift*/, int /*x*/, int /*y*/) {
  // Button 2 is the right button, as eventFilter passes it; the Edit menu opens at the cursor.
  if (button == 2) main_.MostraMenuModifica(*this, QCursor::pos());
}

void frmEditDBArr::CommDelete_Click() {
  const int r = ListaDBArr->currentRow();
  // caricata_ guards the Edit > Cut path, which can call this before the record is read.
  if (r < 2 || !caricata_) return;
  StatoFile& f = sys_.file;
  // The record as changed, written whole; a write that fails leaves the record and the list as
  // they were.
  std::string rec = f.BufDBArr;
  // Entries are numbered from 1 while rows start at 0, so row 2 removes entry 3.
  RimuoviEntryDBArr(rec, r + 1);
  sys_.msg.st.MsgText = kCaption;
  if (!ScriviDBArr(PathDBArr(), rec, sys_.msg, kCaption)) return;
  f.BufDBArr = std::move(rec);

  {
    QSignalBlocker blocco(ListaDBArr);
    // takeItem hands the item back to the caller, so it is deleted here.
    delete ListaDBArr->takeItem(r);
    // Selects the row that took the deleted one's place, or the new last row: deleting row 5 of 6
    // selects row 4, and deleting row 2 of 10 selects row 2.
    const int nuova = std::min(r, ListaDBArr->count() - 1);
    ListaDBArr->setCurrentRow(nuova, QItemSelectionModel::ClearAndSelect);
  }
  EtichettaConto->setText(QString::fromStdString(ContoDBArr(static_cast<std::size_t>(ListaDBArr->count()))));
  // Delete stays off until a row is clicked again, whatever the new row is.
  CommDelete->setEnabled(false);
  AggPulsanti();
  main_.Notifica(EventoFinestra::Selezione, *this);
}

void frmEditDBArr::CommApri_Click() { ListaDBArr_DblClick(); }

void frmEditDBArr::ListaDBArr_DblClick() {
  // The row is parsed in both phases, each time from the row that is current at that call.
  const int r = ListaDBArr->currentRow();
  const QListWidgetItem* riga = r >= 0 ? ListaDBArr->item(r) : nullptr;
  if (!riga) return;
  const std::string testo = riga->data(Qt::UserRole).toByteArray().toStdString();
  const auto tab = testo.find('\t');
  // atoi gives 0 for text that is not a number.
  const int id = std::atoi(testo.substr(0, tab).c_str());
  const std::string dopo = tab == std::string::npos ? std::string() : testo.substr(tab + 1);
  // The name without ".arr" (bank rows carry none).
  const std::string nome = id >= kPrimoIDArr && dopo.size() >= 4 ? dopo.substr(0, dopo.size() - 4) : dopo;

  // A row "N<tab>song.arr" with N at least kPrimoIDArr gives nome "song"; the status text puts
  // ".arr" back.
  const bool primaFase = passiApri_.PrimaFase([&] {
    sys_.msg.MsgBarraStato(kStatoApertura, id >= kPrimoIDArr ? nome + ".arr" : nome);
  });
  if (primaFase) return;

  // The two bank IDs index FormArrAB. An ID that matches neither branch opens nothing, and only
  // the status text is cleared.
  if (id == KindArrA || id == KindArrB) {
    if (QMdiSubWindow* aperta = sys_.fin.FormArrAB[static_cast<std::size_t>(id)])
      main_.AttivaFiglio(aperta);
    else
      main_.ApriFinestra(id);
  } else if (id >= kPrimoIDArr) {
    // A file open in a window is left there; a new window opens on its own.
    AperturaEntryDBArr modo;
    modo.caption = kCaption;
    modo.senzaSelezione = true;
    ApriEntryDBArr(sys_, main_, sys_.file.BufDBArr, nome, modo);
  }
  sys_.msg.MsgBarraStato(0, "");
}

void frmEditDBArr::CommAddAll_Click() {
  if (passiAddAll_.PrimaFase([this] { sys_.msg.MsgBarraStato(kStatoAggiorna, kNomeFileDB); })) return;
  StatoFile& f = sys_.file;
  // Another database run under way: this one follows it.
  if (AttendiDBArr(f.DBArrInUso, this, passiAddAll_)) return;
  // The folder from the record, its arrangement files.
  const std::string dir = DirDBArr(f.BufDBArr);
  ListaCartella->clear();
  ListaCartella->addItem(TestoMisto(dir));
  ListaFileCartella->clear();
  std::vector<std::string> nomi = FileArrNellaCartella(dir);
  // The hidden list gets each name with ".arr" added.
  for (const std::string& n : nomi) ListaFileCartella->addItem(TestoMisto(n + ".arr"));

  ProgressoDBArr progresso(sys_.msg, kStatoAggiorna, kNomeFileDB);
  AgganciDBArr agganci;
  agganci.Progresso = [&progresso](int fatti, int totale) { progresso(fatti, totale); };
  // DBArrInUso stays set for the whole run, so a second Add All waits through AttendiDBArr.
  f.DBArrInUso = true;
  AddTuttiDBArr(f, sys_.msg, nomi, agganci);
  f.DBArrInUso = false;
  // The run changed the record, so the list is refilled once the load has filled it.
  if (caricata_) RiempiLista();
  sys_.msg.MsgBarraStato(0, "");
}

void frmEditDBArr::CommClose_Click() { Chiudi(); }

void frmEditDBArr::Chiudi() { ChiudiFinestraArr(this); }

void frmEditDBArr::TimerAddAll_Timer() { passiAddAll_.Scatto(); }

void frmEditDBArr::TimerCaricamento_Timer() { passiLoad_.Scatto(); }

void frmEditDBArr::TimerApertura_Timer() { passiApri_.Scatto(); }

void frmEditDBArr::Form_Unload() {
  // Only the first call acts, so the counts are never lowered twice.
  if (scaricata_) return;
  scaricata_ = true;
  // Stopping the timers keeps a pending second phase from running on a window that is closing.
  for (QTimer* t : {TimerAddAll, TimerCaricamento, TimerApertura}) t->stop();
  ToolPosRec& pos = sys_.config.WinPosTool[KindEditDBArr];
  PosizioneFinestraArr(this, pos.Top, pos.Left);
  // Cleared so Mostra builds a new editor and Aggiorna finds none.
  sys_.fin.FormEditDBArr = nullptr;
  if (!caricata_) return;  // closed before its record was read: nothing was counted
  sys_.fin.EditDBArrAperto = false;
  --sys_.fin.NumWinTool;
  main_.Notifica(EventoFinestra::Scaricata, *this);
}

void frmEditDBArr::closeEvent(QCloseEvent* e) {
  Form_Unload();
  // The close is always accepted; this window asks nothing before closing.
  e->accept();
}

bool frmEditDBArr::eventFilter(QObject* oggetto, QEvent* evento) {
  // TastoCancListaArr handles the Delete key on the list; true means the event is consumed.
  if (TastoCancListaArr(ListaDBArr, oggetto, evento, [this](int) { ListaDBArr_KeyDown(kTastoCanc); })) return true;
  if (oggetto == ListaDBArr->viewport() && evento->type() == QEvent::MouseButtonRelease) {
    auto* m = static_cast<QMouseEvent*>(evento);
    if (m->button() == Qt::RightButton) {
      // Consumed, so the list does no handling of its own for the right-button release.
      ListaDBArr_MouseUp(2, 0, m->position().toPoint().x(), m->position().toPoint().y());
      return true;
    }
  }
  return QWidget::eventFilter(oggetto, evento);
}

}  // namespace vuded
