/*
 * Sets up, fills and wires the lists that every program window shares, and builds FinestraPcg, the
 * base those windows have in common. The free functions set fonts and sizes, turn mouse presses
 * and selecting key moves into one click callback, and let a window's event filter swallow the
 * right button. FinestraPcg owns the widgets, lays them out in Disponi, keeps the caption in step
 * with tag_ and keeps a bank window's settings record, with ApriRecordBanca for the opening and
 * ChiudiRecordBanca for the closing.
 */
#include "programs/FinestraPcg.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "core/files/Finestre.h"
#include "programs/ListaPcg.h"
#include "shell/FinestraPrincipale.h"
#include "shell/FinestraStrumento.h"
#include "shell/Sistema.h"
#include "shell/TestoLatin1.h"
#include "shell/Twips.h"

namespace vuded {

namespace {

constexpr int kRigheVisibili = 16;  // lines of the program list in view
constexpr int kCanaliVisibili = 8;  // lines of the channel list in view
constexpr int kSpazioBottoniTitolo = 110;     // the title bar's icon, buttons and margins (pixels)
constexpr int kLarghezzaMassimaTitolo = 600;  // pixels
constexpr int kTestoChiudi = 8;     // "&Close"
constexpr int kMargine = 90;        // twips
constexpr int kSopraChiudi = 120;   // twips between the window's own buttons and Close

// The width a frame needs to show caption whole in its title bar (pixels).
int LarghezzaCaption(const QString& caption) {
  const QFontMetrics fm(QApplication::font("QMdiSubWindowTitleBar"));
  return fm.horizontalAdvance(caption) + kSpazioBottoniTitolo;
}

// The height of n lines of a list with its frame.
int AltezzaRighe(const QListWidget* lista, int n) {
  // A row is as tall as the larger of the text line and the view's hint for row 0; e.g. rows of 18
  // pixels, n 16 and a frame of 1 give 18 * 16 + 2 + 4 = 294.
  const int riga = std::max(lista->fontMetrics().height(), lista->sizeHintForRow(0));
  return riga * n + 2 * lista->frameWidth() + 4;
}

}  // namespace

void PreparaListaPcg(QListWidget* lista, bool multi) {
  QFont carattere("Arial", 10);
  carattere.setWeight(QFont::Normal);
  lista->setFont(carattere);
  lista->setSelectionMode(multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
  lista->setUniformItemSizes(true);
  lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Wide enough for a whole line (code, mark and a 10-character name of wide letters) beside the
  // scroll bar; tall enough for 16 lines.
  const QFontMetrics fm(carattere);
  const int larghezza = fm.horizontalAdvance(QString("88 +") + QString(kLenNome, QChar('W'))) +
                        lista->verticalScrollBar()->sizeHint().width() + 2 * lista->frameWidth() + 12;
  // This is only a minimum: Disponi gives the list stretch 1, so it grows with the frame but never
  // drops below one whole line across and 16 rows down.
  lista->setMinimumWidth(larghezza);
  lista->setMinimumHeight(AltezzaRighe(lista, kRigheVisibili));
}

void PreparaCanali(QListWidget* canali, QLabel* etichetta) {
  QFont carattere("Arial", 10);
  carattere.setWeight(QFont::Normal);
  canali->setFont(carattere);
  canali->setSelectionMode(QAbstractItemView::SingleSelection);
  canali->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Items are appended without clearing, so each channel list is prepared once; row c - 1 holds
  // channel c.
  for (int c = 1; c <= 16; ++c) canali->addItem(QString::number(c));
  const QFontMetrics fm(carattere);
  // The width is fixed, unlike the program list: three wide digits cover "16", plus the scroll
  // bar, both frame edges and 12 pixels.
  canali->setFixedWidth(fm.horizontalAdvance("888") + canali->verticalScrollBar()->sizeHint().width() +
                        2 * canali->frameWidth() + 12);
  canali->setFixedHeight(AltezzaRighe(canali, kCanaliVisibili));
  etichetta->setText("MIDI Channel");
  etichetta->setBuddy(canali);
}

void RiempiListaPcg(QListWidget* lista, const std::vector<std::string>& righe) {
  // Clearing first leaves exactly righe, in their order, and DaLatin1 in RigaListaPcg turns each
  // line back into its bytes.
  lista->clear();
  for (const std::string& r : righe) lista->addItem(Latin1(r));
}

std::string RigaListaPcg(const QListWidget* lista, int i) {
  const QListWidgetItem* voce = lista->item(i);
  // item() gives null past either end, which becomes an empty string.
  return voce ? DaLatin1(voce->text()) : std::string();
}

std::vector<std::string> RigheListaPcg(const QListWidget* lista) {
  std::vector<std::string> righe;
  for (int i = 0; i < lista->count(); ++i) righe.push_back(RigaListaPcg(lista, i));
  return righe;
}

void CollegaClickPcg(QListWidget* lista, QWidget* filtro, const std::function<void()>& click) {
  // A press counts even on the line that is already current. click is captured by value, and
  // because filtro is the context, both connections are dropped when filtro is destroyed.
  QObject::connect(lista, &QListWidget::itemPressed, filtro, [click] { click(); });
  QObject::connect(lista, &QListWidget::currentRowChanged, filtro, [lista, click](int riga) {
    const QListWidgetItem* voce = lista->item(riga);
    // Focus alone can make a row current without selecting it, so only a selected current row, as
    // after an arrow key, counts as a click.
    if (voce && voce->isSelected()) click();
  });
  lista->viewport()->installEventFilter(filtro);
}

bool TastoDestroPcg(QListWidget* lista, QObject* oggetto, QEvent* evento, const std::function<void(int)>& mouseUp) {
  if (oggetto != lista->viewport()) return false;
  const auto tipo = evento->type();
  if (tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseButtonRelease && tipo != QEvent::MouseButtonDblClick)
    return false;
  auto* mouse = static_cast<QMouseEvent*>(evento);
  if (mouse->button() != Qt::RightButton) return false;
  // Press, release and double-click are all taken so the list never moves its selection, but only
  // the release reports.
  if (tipo == QEvent::MouseButtonRelease) mouseUp(2);
  return true;
}

FinestraPcg::FinestraPcg(Sistema& sys, FinestraPrincipale& main, const char* nome, QWidget* parent)
    : QWidget(parent),
      ListaPcg(new QListWidget(this)),
      ListaCanali(new QListWidget(this)),
      EtichettaCanale(new QLabel(this)),
      CommClose(new QPushButton(this)),
      sys_(sys),
      main_(main) {
  setObjectName(nome);
  ListaPcg->setObjectName("ListaPcg");
  ListaCanali->setObjectName("ListaCanali");
  EtichettaCanale->setObjectName("EtichettaCanale");
  CommClose->setObjectName("CommClose");
  // The handlers are pure virtual, but the lambdas call them only when a signal fires, after the
  // derived window is fully built.
  CollegaClickPcg(ListaPcg, this, [this] { ListaPcg_Click(); });
  connect(ListaCanali, &QListWidget::currentRowChanged, this, [this] { ListaCanali_Click(); });
  connect(CommClose, &QPushButton::clicked, this, [this] { CommClose_Click(); });
}

FinestraPcg::~FinestraPcg() = default;

void FinestraPcg::CommClose_Click() { ChiudiFinestra(this); }

void FinestraPcg::Disponi(bool multi, std::initializer_list<QWidget*> bottoni) {
  PreparaListaPcg(ListaPcg, multi);
  PreparaCanali(ListaCanali, EtichettaCanale);
  auto* destra = new QVBoxLayout;
  destra->addWidget(EtichettaCanale);
  destra->addWidget(ListaCanali);
  destra->addStretch(1);
  for (QWidget* b : bottoni) destra->addWidget(b);
  // The gap is added only when there are buttons, so with Close alone, Close sits right under the
  // stretch.
  if (bottoni.size() > 0) destra->addSpacing(TwipsAPixel(kSopraChiudi));
  destra->addWidget(CommClose);
  // Passing this installs the row as the widget's layout, and PreparaCanali appends items, so
  // Disponi runs once per window.
  auto* riga = new QHBoxLayout(this);
  const int m = TwipsAPixel(kMargine);
  riga->setContentsMargins(m, m, m, m);
  riga->addWidget(ListaPcg, 1);
  riga->addLayout(destra);
  CommClose->setText(QString::fromStdString(sys_.msg.Testo(kTestoChiudi)));
}

void FinestraPcg::AggiornaCaption() { setWindowTitle(TestoMisto(CaptionFinestra(tag_, sys_.msg))); }

// E.g. a caption 300 pixels wide asks for 410 with the 110 for the title-bar buttons, while a
// longer path is capped at 600.
void FinestraPcg::Posiziona(int top, int left) {
  // Wide enough to read its whole caption (a long path stops at what an 800 x 600 main window
  // shows).
  PosizionaStrumento(main_, this, top, left, std::min(LarghezzaCaption(windowTitle()), kLarghezzaMassimaTitolo));
}

WinPosRec& FinestraPcg::ApriRecordBanca(int kind) {
  // kind indexes WinPosBank without a check, so it must name an existing record; a record whose
  // OpenFlag is already 1 keeps its stored Top and Left.
  WinPosRec& record = sys_.config.WinPosBank[static_cast<std::size_t>(kind)];
  if (record.OpenFlag == 0) {
    record.OpenFlag = 1;
    record.Top = 0;
    record.Left = 0;
  }
  return record;
}

WinPosRec& FinestraPcg::ChiudiRecordBanca(int kind) {
  WinPosRec& record = sys_.config.WinPosBank[static_cast<std::size_t>(kind)];
  // The place is saved on every closing, including the one at exit, so a window reopened at the
  // next start comes back where it was.
  PosizioneInTwips(this, record.Top, record.Left);
  if (!sys_.avvio.AppInChiusura) record.OpenFlag = 0;
  return record;
}

void FinestraPcg::CanaleBanca(int c) {
  // AggiornaCaption reads tag_, so it must come after SetCanaleMidi.
  tag_.SetCanaleMidi(c);
  sys_.config.WinPosBank[static_cast<std::size_t>(tag_.Kind())].Channel = c;
  AggiornaCaption();
}

}  // namespace vuded
