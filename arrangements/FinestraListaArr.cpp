/*
 * Free helpers with no state of their own: each acts only on the widgets, callbacks and Sistema it
 * is given. A list window builds itself from them (look, font, fixed widths, layout), then wires
 * its clicks; the viewport filter installed by CollegaClickListaArr sends mouse events to the
 * window's event filter, where TastoDestroListaArr and TastoCancListaArr claim right-button and
 * Delete events before the list sees them. Sizes are written in twips and turned into pixels by
 * TwipsAPixel and PixelATwips.
 */
#include "arrangements/FinestraListaArr.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>

#include "arrangements/EditorLink.h"
#include "arrangements/ListaArr.h"
#include "shell/FinestraPrincipale.h"
#include "shell/Sistema.h"
#include "shell/TestoLatin1.h"
#include "shell/Twips.h"

namespace vuded {

namespace {

// Layout in twips.
constexpr int kMargine = 15;
// Fixed widths of the ID box and the styles box.
constexpr int kLarghezzaTesto = 900;
constexpr int kLarghezzaCombo = 1500;

}  // namespace

void PreparaListaArr(QListWidget* lista, QComboBox* stili, QLineEdit* id) {
  lista->setSelectionMode(QAbstractItemView::ExtendedSelection);
  stili->setEditable(true);
  // lineEdit() exists only once the box is editable, so setEditable must come first; read-only
  // stops typing, while code can still set the shown text.
  stili->lineEdit()->setReadOnly(true);
  // Nothing the edit field shows is ever added to the box as a new item.
  stili->setInsertPolicy(QComboBox::NoInsert);
  id->setReadOnly(true);
}

void CarattereListaArr(QListWidget* lista) {
  // A fixed face and size, so the list's size follows this font rather than the system's.
  QFont carattere("Arial", 10);
  carattere.setWeight(QFont::Normal);
  lista->setFont(carattere);
}

void DimensionaListaArr(QLineEdit* id, QComboBox* stili) {
  // The list takes the size its 64 lines need in its font (large system fonts included): 4
  // columns of 16 rows, all visible (ListaColonne).
  id->setFixedWidth(TwipsAPixel(kLarghezzaTesto));
  stili->setFixedWidth(TwipsAPixel(kLarghezzaCombo));
}

void ColonnaListaArr(QWidget* finestra, QListWidget* lista, std::initializer_list<QBoxLayout*> righe) {
  // Built with finestra as parent, the layout installs itself on it; finestra must have no layout
  // yet.
  auto* colonna = new QVBoxLayout(finestra);
  const int m = TwipsAPixel(kMargine);
  colonna->setContentsMargins(m, m, m, m);
  // Stretch 1 gives the list all extra height; the rows of controls keep their natural height.
  colonna->addWidget(lista, 1);
  for (QBoxLayout* riga : righe) colonna->addLayout(riga);
}

void CollegaClickListaArr(QListWidget* lista, QWidget* filtro, const std::function<void()>& click,
                          const std::function<void()>& doppioClick) {
  // filtro is the context object, so these connections end when it is destroyed.
  QObject::connect(lista, &QListWidget::itemPressed, filtro, [click] { click(); });
  QObject::connect(lista, &QListWidget::currentRowChanged, filtro, [lista, click](int riga) {
    const QListWidgetItem* voce = lista->item(riga);
    // currentRowChanged gives -1 when no line is current; item(-1) is null, so that case is no
    // click.
    if (voce && voce->isSelected()) click();
  });
  QObject::connect(lista, &QListWidget::itemDoubleClicked, filtro, [doppioClick] { doppioClick(); });
  // Mouse events land on the viewport, not the list, hence the filter there.
  lista->viewport()->installEventFilter(filtro);
}

bool TastoDestroListaArr(QListWidget* lista, QObject* oggetto, QEvent* evento,
                         const std::function<void(int, int, int, int)>& mouseUp) {
  // Only viewport events are handled here; the Delete key reaches the list itself, which
  // TastoCancListaArr checks.
  if (oggetto != lista->viewport()) return false;
  const auto tipo = evento->type();
  if (tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseButtonRelease &&
      tipo != QEvent::MouseButtonDblClick)
    return false;
  auto* mouse = static_cast<QMouseEvent*>(evento);
  // Left and middle buttons pass on to the list untouched.
  if (mouse->button() != Qt::RightButton) return false;
  // The right button never changes the selection; its release opens the Edit menu.
  if (tipo == QEvent::MouseButtonRelease) {
    const QPoint p = mouse->position().toPoint();
    // Coordinates are in viewport pixels; the modifier flags go as one int.
    mouseUp(2, static_cast<int>(mouse->modifiers()), p.x(), p.y());
  }
  // Press, release and double click of the right button are all swallowed, so the list never
  // selects on them.
  return true;
}

bool TastoCancListaArr(QListWidget* lista, QObject* oggetto, QEvent* evento, const std::function<void(int)>& canc) {
  if (oggetto != lista || evento->type() != QEvent::KeyPress) return false;
  auto* tasto = static_cast<QKeyEvent*>(evento);
  if (tasto->key() != Qt::Key_Delete) return false;
  canc(static_cast<int>(tasto->modifiers()));
  return true;
}

std::string TestoRigaListaArr(const QListWidget* lista, int i) {
  const QListWidgetItem* riga = lista->item(i);
  // item() is null past the end: on a 64-line list, i = 64 gives an empty string.
  return riga ? DaLatin1(riga->text()) : std::string();
}

void SetTestoRigaListaArr(QListWidget* lista, int i, const std::string& riga) {
  // An index out of range changes nothing.
  if (QListWidgetItem* voce = lista->item(i)) voce->setText(Latin1(riga));
}

QString NomeStileInterno(const std::array<std::string, 80>& stili, const std::string& rec) {
  // A negative or out-of-range style index both yield an empty name: with 80 names, s = 80 gives
  // an empty QString.
  const int s = StileInterno(rec);
  return s >= 0 && static_cast<std::size_t>(s) < stili.size() ? Latin1(stili[static_cast<std::size_t>(s)])
                                                               : QString();
}

void InviaArrPlayMonitor(Sistema& sys) {
  // The monitor is cleared before ARR PLAY is sent and shows the MIDI header again after it.
  sys.invio.VisMsgEx("");
  sys.invio.InviaModeArrPlay();
  sys.invio.VisMsgEx(sys.midi.st.MidiHdr);
}

void ApriEditorSuListaArr(EditorLink& editor, Messaggi& msg, const WinImage& image,
                          const QListWidget* lista, QPushButton* commEdit) {
  const int idx = lista->currentRow();
  // No current line gives -1, which opens nothing.
  if (idx < 0 || idx >= kNumArrangement) return;
  if (editor.EditArrAperto())
    SeguiSelezioneEditor(editor, msg, image, idx);
  else
    editor.EstraiArr(image, idx);
  commEdit->setEnabled(false);
  editor.MostraEditArr();
}

QMdiSubWindow* AttivaSeAperta(FinestraPrincipale& main, QMdiSubWindow* istanza) {
  if (istanza) main.AttivaFiglio(istanza);
  return istanza;
}

QMdiSubWindow* InserisciFinestraArr(FinestraPrincipale& main, QPointer<QMdiSubWindow>& istanza, QWidget* finestra,
                                    const std::function<void()>& formLoad) {
  QMdiSubWindow* cornice = main.AggiungiFiglio(finestra);
  // The frame is recorded before formLoad runs, so the load already finds the window open.
  istanza = cornice;
  formLoad();
  // Shown only after loading, so it appears with its contents in place.
  cornice->show();
  return cornice;
}

void PosizionaFinestraArr(FinestraPrincipale& main, QWidget* finestra, int top, int left) {
  if (auto* cornice = qobject_cast<QMdiSubWindow*>(finestra->parentWidget())) {
    // The frame is fitted to its contents before being placed.
    cornice->adjustSize();
    main.PosizionaFiglio(cornice, top, left);
  } else {
    finestra->adjustSize();
  }
}

void PosizioneFinestraArr(const QWidget* finestra, int& top, int& left) {
  const QWidget* cornice = qobject_cast<const QMdiSubWindow*>(finestra->parentWidget());
  if (!cornice) cornice = finestra;
  // Frame coordinates are relative to its parent, the MDI area's viewport.
  top = PixelATwips(cornice->y());
  left = PixelATwips(cornice->x());
}

void EventoChiusuraArr(QCloseEvent* e, const std::function<bool()>& queryUnload,
                       const std::function<void()>& unload) {
  // A true result cancels: the event is ignored, the window stays and unload never runs.
  if (queryUnload()) {
    e->ignore();
    return;
  }
  unload();
  e->accept();
}

void ChiudiFinestraArr(QWidget* finestra) {
  // Closing the frame passes the close on to the window inside it, so its closeEvent still
  // decides.
  if (auto* cornice = qobject_cast<QMdiSubWindow*>(finestra->parentWidget()))
    cornice->close();
  else
    finestra->close();
}

}  // namespace vuded
