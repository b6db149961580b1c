/*
 * Builds the keyboard window from a panel laid out in twips and a grid of play controls, and wires
 * every control to one step of the Tastiera logic, which keeps all its state in st_. After each
 * step, Aggiorna copies st_ back into the controls with their signals blocked, so showing the
 * state never feeds back into the logic. TastiFrame turns mouse positions into key indices and
 * emits Premuto, Rilasciato, Sopra and Fuori; it paints from a pointer to the same st_. Form_Load
 * opens the logic, publishes TastieraAperta and the SplitTastiera callback and counts the tool
 * window; Form_Unload undoes this once, and the destructor clears the link if unload never ran.
 */
#include "programs/frmTastiera.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "shell/CursoreVerticale.h"
#include "shell/FinestraPrincipale.h"
#include "shell/FinestraStrumento.h"
#include "shell/Sistema.h"
#include "shell/Twips.h"

namespace vuded {

namespace {

constexpr int kIdCaption = 106;  // "Tastiera" / "Keyboard"
constexpr int kIdChiudi = 8;     // "&Chiudi" / "&Close"

// Places of the controls in the upper part of the window, in twips.
constexpr int kCursoreTop = 600;
constexpr int kCursoreLeft = 280;
// Distance between the left edges of neighbouring sliders: slider i starts at kCursoreLeft + i *
// 676, so slider 2 starts at 280 + 1352 = 1632 twips.
constexpr int kCursorePasso = 676;
constexpr int kCursoreLarg = 255;
constexpr int kCursoreAlt = 1500;
constexpr int kEtichettaAlt = 225;
constexpr int kNomeLarg = 660;
constexpr int kFineLarg = 330;
constexpr int kSplitLeft = 7750;
// The frame's width comes from the white keys alone, since the black keys are drawn over them.
constexpr int kLargTasti = 36 * kLargBianco;
constexpr int kOttavaTop = kTastiTop + 1400;
constexpr int kCursoreOttavaTop = kOttavaTop + 230;
// The panel reaches the right edge of the keys plus a 110-twip margin.
constexpr int kPannelloLarg = kTastiLeft + kLargTasti + 110;
// The panel ends 60 twips below the 255-twip octave scroll bar.
constexpr int kPannelloAlt = kCursoreOttavaTop + 255 + 60;

// Converts each of the four twip values on its own, so the right edge of a pixel rectangle can
// differ by a rounding step from converting left + width.
QRect Rett(int left, int top, int larg, int alt) {
  return QRect(TwipsAPixel(left), TwipsAPixel(top), TwipsAPixel(larg), TwipsAPixel(alt));
}

// The label is created as a child of genitore, so Qt deletes it together with the panel or box it
// sits in.
QLabel* Etichetta(QWidget* genitore, const QString& testo, const QFont& carattere,
                  Qt::Alignment allinea, const QRect& r) {
  auto* l = new QLabel(testo, genitore);
  l->setFont(carattere);
  l->setAlignment(allinea);
  l->setGeometry(r);
  return l;
}

}  // namespace

// ---- The keys ----------------------------------------------------------------------------------

TastiFrame::TastiFrame(QWidget* parent) : QWidget(parent) {
  setObjectName("RiquadroTasti");
  setMouseTracking(true);
  // The frame covers exactly the keys' area, so a frame pixel maps straight to key coordinates in
  // twips.
  setFixedSize(TwipsAPixel(kLargTasti), TwipsAPixel(kAltBianco));
}

// Converts the point to twips and lets TastoInPunto choose the key. The optional y lets Sopra
// report how far down the key the pointer is.
int TastiFrame::Tasto(const QPoint& p, int* yTwips) {
  const int x = PixelATwips(p.x());
  const int y = PixelATwips(p.y());
  if (yTwips) *yTwips = y;
  return TastoInPunto(x, y);
}

QPoint TastiFrame::CentroTasto(int i, int yTwips) {
  // The centre uses the width of the key's own colour, so black and white keys of the same left
  // edge give different centres.
  const int larg = TastoNero(i) ? kLargNero : kLargBianco;
  return QPoint(TwipsAPixel(LeftTasto(i) + larg / 2), TwipsAPixel(yTwips));
}

// Draws in twips by scaling the painter down by kTwipsPixel; a pen width of kTwipsPixel then comes
// out as one pixel. White keys are drawn in the first pass and black keys in the second, so the
// black keys cover the whites they overlap.
void TastiFrame::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(1.0 / kTwipsPixel, 1.0 / kTwipsPixel);
  QPen bordo(Qt::black);
  bordo.setWidth(kTwipsPixel);
  for (int nero = 0; nero < 2; ++nero) {
    for (int i = 0; i < kNumTasti; ++i) {
      if (TastoNero(i) != (nero == 1)) continue;
      const int l = LeftTasto(i);
      const QRect r = nero ? QRect(l, 0, kLargNero, kAltNero) : QRect(l, 0, kLargBianco, kAltBianco);
      p.setPen(bordo);
      p.setBrush(nero ? Qt::black : Qt::white);
      p.drawRect(r);
      // Before Mostra has supplied a state, only the bare keys are drawn; a marker is drawn only
      // for keys the state flags.
      if (!st_ || !st_->Marcatore[static_cast<std::size_t>(i)]) continue;
      // The note marker: a black circle on a white key, a green one on a black key.
      const QColor colore = nero ? QColor(0x00, 0xFF, 0x00) : QColor(0, 0, 0);
      p.setPen(colore);
      p.setBrush(colore);
      if (nero)
        p.drawEllipse(QPoint(l + 60, 711), 62, 62);
      else
        p.drawEllipse(QPoint(l + 100, 1175), 66, 66);
    }
  }
}

void TastiFrame::mousePressEvent(QMouseEvent* e) {
  // Only the left and right buttons start a note; other buttons are ignored.
  if (e->button() != Qt::LeftButton && e->button() != Qt::RightButton) return;
  // Only one key is held at a time: a second press while a key is down is dropped, so each Premuto
  // is matched by exactly one Rilasciato.
  if (premuto_ >= 0) return;
  premuto_ = Tasto(e->position().toPoint());
  if (premuto_ >= 0) emit Premuto(premuto_);
}

void TastiFrame::mouseReleaseEvent(QMouseEvent* e) {
  // The key is released only when no button is left down. Example: left press on key 10, right
  // press ignored, right release (left still held) does nothing, left release emits
  // Rilasciato(10).
  if (e->buttons() != Qt::NoButton || premuto_ < 0) return;
  const int tasto = premuto_;
  premuto_ = -1;
  emit Rilasciato(tasto);
}

// Mouse tracking makes this run with no button held, which is what lets hover play keys; leaving
// every key reports Fuori.
void TastiFrame::mouseMoveEvent(QMouseEvent* e) {
  int y = 0;
  const int tasto = Tasto(e->position().toPoint(), &y);
  if (tasto >= 0)
    emit Sopra(tasto, y);
  else
    emit Fuori();
}

// Leaving the frame also reports Fuori, because no further move event arrives once the pointer is
// outside.
void TastiFrame::leaveEvent(QEvent*) { emit Fuori(); }

// ---- The window --------------------------------------------------------------------------------

QMdiSubWindow* frmTastiera::Mostra(FinestraPrincipale& main) {
  return MostraStrumento<frmTastiera>(main, main.sys.fin.FormTastiera);
}

frmTastiera::frmTastiera(Sistema& sys, FinestraPrincipale& main, QWidget* parent)
    : QWidget(parent), sys_(sys), main_(main), tastiera_(st_, sys.invio, sys.config.SetTastiera) {
  setObjectName("frmTastiera");
  setMouseTracking(true);
  CreaControlli();
}

frmTastiera::~frmTastiera() {
  // Torn down without its unload (the program's windows destroyed): the link must not outlive it.
  if (caricata_ && !scaricata_) {
    sys_.fin.TastieraAperta = false;
    sys_.fin.SplitTastiera = nullptr;
  }
}

void frmTastiera::CreaControlli() {
  auto* pannello = new QWidget(this);
  pannello->setObjectName("Pannello");
  pannello->setMouseTracking(true);
  pannello->setFixedSize(TwipsAPixel(kPannelloLarg), TwipsAPixel(kPannelloAlt));
  QFont piccolo = font();
  // Slider names, values, end labels and octave labels use 85 % of the window's font size.
  piccolo.setPointSizeF(font().pointSizeF() * 0.85);
  const Qt::Alignment centro = Qt::AlignHCenter | Qt::AlignVCenter;
  const Qt::Alignment sinistra = Qt::AlignLeft | Qt::AlignVCenter;

  // The controller sliders with their names, values and end labels.
  for (int i = 0; i < kNumCursori; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    const int left = kCursoreLeft + kCursorePasso * i;
    const int centroX = left + kCursoreLarg / 2;
    const CursoreTastiera& c = TabCursori()[k];
    // Each slider and its labels are children of the panel, so their geometry is in panel pixels.
    Cursori[k] = new CursoreVerticale(0, 127, 10, pannello);
    Cursori[k]->setObjectName(QString("Cursori_%1").arg(i));
    Cursori[k]->setGeometry(Rett(left, kCursoreTop, kCursoreLarg, kCursoreAlt));
    NomiCursori[k] = Etichetta(pannello, c.nome, piccolo, Qt::AlignHCenter | Qt::AlignBottom,
                          Rett(centroX - kNomeLarg / 2, 0, kNomeLarg, 340));
    NomiCursori[k]->setWordWrap(true);
    EtichetteValori[k] = Etichetta(pannello, "0", piccolo, centro,
                          Rett(centroX - kNomeLarg / 2, kCursoreTop - 250, kNomeLarg, kEtichettaAlt));
    EtichetteValori[k]->setObjectName(QString("EtichetteValori_%1").arg(i));
    // A slider with a nonzero offset is labelled from -64 to 63 instead of 0 to 127.
    const bool centrato = c.scostamento != 0;
    const int fineLeft = left + kCursoreLarg + 20;
    EtichetteMassimo[k] = Etichetta(pannello, centrato ? "63" : "127", piccolo, sinistra,
                          Rett(fineLeft, kCursoreTop, kFineLarg, kEtichettaAlt));
    EtichetteMinimo[k] = Etichetta(pannello, centrato ? "-64" : "0", piccolo, sinistra,
                          Rett(fineLeft, kCursoreTop + kCursoreAlt - kEtichettaAlt, kFineLarg, kEtichettaAlt));
    if (i == 1) {  // Pan: right at the top, left at the bottom, centre in the middle
      const int medio = kCursoreTop + kCursoreAlt / 2 - kEtichettaAlt / 2;
      EtichettaPanDestra = Etichetta(pannello, "R", piccolo, sinistra,
                                     Rett(fineLeft, kCursoreTop + kEtichettaAlt, kFineLarg, kEtichettaAlt));
      EtichettaPanSinistra = Etichetta(pannello, "L", piccolo, sinistra,
                                       Rett(fineLeft, kCursoreTop + kCursoreAlt - 2 * kEtichettaAlt, kFineLarg,
                                            kEtichettaAlt));
      EtichettaPanCentro = Etichetta(pannello, "C", piccolo, sinistra,
                                     Rett(fineLeft, medio - 120, kFineLarg, kEtichettaAlt));
      EtichettaPanZero = Etichetta(pannello, "0", piccolo, sinistra,
                                   Rett(fineLeft, medio + 100, kFineLarg, kEtichettaAlt));
    }
    if (i == 6) {  // Bend: 0 in the middle
      EtichettaBendZero = Etichetta(pannello, "0", piccolo, sinistra,
                                    Rett(fineLeft, kCursoreTop + kCursoreAlt / 2 - kEtichettaAlt / 2, kFineLarg,
                                         kEtichettaAlt));
    }
    // The value label is read back from st_ after the logic has run, not built from v, so it shows
    // the logic's text for the value.
    connect(Cursori[k], &CursoreVerticale::valueChanged, this, [this, i, k](int v) {
      tastiera_.Cursori_Change(i, v);
      EtichetteValori[k]->setText(QString::fromStdString(st_.EtichetteValori[k]));
    });
  }

  // The split selector.
  EtichettaSplit = Etichetta(pannello, "Split Point", font(), sinistra, Rett(kSplitLeft, 100, 1400, 280));
  RiquadroSplit = new QWidget(pannello);
  RiquadroSplit->setObjectName("RiquadroSplit");
  RiquadroSplit->setGeometry(Rett(kSplitLeft, 450, 1250, 1100));
  TestoNotaSplit = Etichetta(RiquadroSplit, " C4", font(), sinistra, Rett(30, 380, 800, 330));
  TestoNotaSplit->setObjectName("TestoNotaSplit");
  CursoreSplit = new CursoreVerticale(kSplitMin, kSplitMax, 12, RiquadroSplit);
  CursoreSplit->setObjectName("CursoreSplit");
  CursoreSplit->setGeometry(Rett(900, 50, kCursoreLarg, 1000));
  // Aggiorna follows the change so the split marker over the keys and the note text move with the
  // slider.
  connect(CursoreSplit, &CursoreVerticale::valueChanged, this, [this](int v) {
    tastiera_.CursoreSplit_Change(v);
    Aggiorna();
  });

  // The keys, the split marker above them, the octave labels and selector.
  RiquadroTasti = new TastiFrame(pannello);
  RiquadroTasti->move(TwipsAPixel(kTastiLeft), TwipsAPixel(kTastiTop));
  MarcaSplit = new QWidget(pannello);
  MarcaSplit->setObjectName("MarcaSplit");
  MarcaSplit->setAutoFillBackground(true);
  QPalette rosso = MarcaSplit->palette();
  rosso.setColor(QPalette::Window, QColor(0xFF, 0, 0));
  MarcaSplit->setPalette(rosso);
  MarcaSplit->resize(TwipsAPixel(kLargMarcatore), TwipsAPixel(kAltMarcatore));
  // Six labels spaced 1760 twips apart under the keys; their text comes from st_ in Aggiorna.
  for (int i = 0; i < 6; ++i)
    EtichetteOttave[static_cast<std::size_t>(i)] =
        Etichetta(pannello, "", piccolo, sinistra, Rett(kTastiLeft + 40 + 1760 * i, kOttavaTop, 500, kEtichettaAlt));
  CursoreOttava = new QScrollBar(Qt::Horizontal, pannello);
  CursoreOttava->setObjectName("CursoreOttava");
  // Four positions, 0 to 3, the same range SetTastieraValido accepts for the saved octave.
  CursoreOttava->setRange(0, 3);
  CursoreOttava->setPageStep(1);
  CursoreOttava->setGeometry(Rett(kTastiLeft, kCursoreOttavaTop, 1800, 255));

  connect(RiquadroTasti, &TastiFrame::Premuto, this, [this](int i) {
    tastiera_.Key_MouseDown(i);
    Aggiorna();
  });
  connect(RiquadroTasti, &TastiFrame::Rilasciato, this, [this](int i) {
    tastiera_.Key_MouseUp(i);
    Aggiorna();
  });
  connect(RiquadroTasti, &TastiFrame::Sopra, this, [this](int i, int y) {
    tastiera_.Key_MouseMove(i, y);
    Aggiorna();
  });
  connect(RiquadroTasti, &TastiFrame::Fuori, this, [this] {
    tastiera_.Fuori_MouseMove();
    Aggiorna();
  });
  connect(CursoreOttava, &QScrollBar::valueChanged, this, [this](int v) {
    tastiera_.CursoreOttava_Change(v);
    Aggiorna();
  });

  // The play controls.
  EtichettaCanale = new QLabel("MIDI Channel", this);
  EtichettaNota = new QLabel("Note (Number)", this);
  ComboCanale = new QComboBox(this);
  ComboCanale->setObjectName("ComboCanale");
  // Items 1 to 16 make the combo index equal the channel 0 to 15 that st_.CanaleTastiera holds and
  // Aggiorna selects.
  for (int c = 1; c <= 16; ++c) ComboCanale->addItem(QString::number(c));
  CasellaClickKey = new QCheckBox("Click Key", this);
  CasellaClickKey->setObjectName("CasellaClickKey");
  CasellaHoldNote = new QCheckBox("Hold Note", this);
  CasellaHoldNote->setObjectName("CasellaHoldNote");
  CommHoldChord = new QPushButton("Hold Chord", this);
  CommHoldChord->setObjectName("CommHoldChord");
  CommAllNoteOff = new QPushButton("All Notes Off", this);
  CommAllNoteOff->setObjectName("CommAllNoteOff");
  CommArrPlay = new QPushButton("&ARR PLAY", this);
  CommArrPlay->setObjectName("CommArrPlay");
  CommSongPlay = new QPushButton("&SONG PLAY", this);
  CommSongPlay->setObjectName("CommSongPlay");
  CommChiudi = new QPushButton(this);
  CommChiudi->setObjectName("CommChiudi");
  TestoUltimaNota = new QLineEdit(this);
  TestoUltimaNota->setObjectName("TestoUltimaNota");
  TestoUltimaNota->setReadOnly(true);
  TestoUltimaNota->setFocusPolicy(Qt::NoFocus);
  // Wide enough for the longest note text it shows, so the box does not resize as notes change.
  TestoUltimaNota->setMinimumWidth(TestoUltimaNota->fontMetrics().horizontalAdvance("G#/Sol# (108)") + 16);

  connect(ComboCanale, &QComboBox::currentIndexChanged, this, [this](int i) {
    tastiera_.ComboCanale_Click(i);
    Aggiorna();
  });
  connect(CasellaClickKey, &QCheckBox::clicked, this, [this](bool c) {
    // The new tick goes into st_ before the logic's click handler runs, because the handler reads
    // it from there; the same holds for Hold Note below.
    st_.CasellaClickKey = c;
    tastiera_.CasellaClickKey_Click();
    Aggiorna();
  });
  connect(CasellaHoldNote, &QCheckBox::clicked, this, [this](bool c) {
    st_.CasellaHoldNote = c;
    tastiera_.CasellaHoldNote_Click();
    Aggiorna();
  });
  // A button runs its step of the keyboard's logic, then the window shows the new state.
  auto bottone = [this](QPushButton* b, void (Tastiera::*click)()) {
    connect(b, &QPushButton::clicked, this, [this, click] {
      (tastiera_.*click)();
      Aggiorna();
    });
  };
  bottone(CommHoldChord, &Tastiera::CommHoldChord_Click);
  bottone(CommAllNoteOff, &Tastiera::CommAllNoteOff_Click);
  bottone(CommArrPlay, &Tastiera::CommArrPlay_Click);
  bottone(CommSongPlay, &Tastiera::CommSongPlay_Click);
  connect(CommChiudi, &QPushButton::clicked, this, [this] { ChiudiFinestra(this); });

  auto* comandi = new QGridLayout;
  comandi->addWidget(EtichettaCanale, 0, 0);
  comandi->addWidget(ComboCanale, 0, 1);
  comandi->addWidget(CasellaClickKey, 0, 2);
  comandi->addWidget(CasellaHoldNote, 0, 3);
  comandi->addWidget(CommHoldChord, 0, 4);
  comandi->addWidget(CommAllNoteOff, 0, 5);
  comandi->addWidget(EtichettaNota, 1, 0);
  comandi->addWidget(TestoUltimaNota, 1, 1, 1, 2);
  comandi->addWidget(CommArrPlay, 1, 3);
  comandi->addWidget(CommSongPlay, 1, 4);
  comandi->addWidget(CommChiudi, 1, 5);
  // The empty stretching column keeps the controls packed to the left.
  comandi->setColumnStretch(6, 1);

  auto* tutto = new QVBoxLayout(this);
  tutto->addWidget(pannello);
  tutto->addLayout(comandi);
  // The window takes its layout's size and cannot be resized.
  tutto->setSizeConstraint(QLayout::SetFixedSize);
}

void frmTastiera::Aggiorna() {
  // Without the blockers, setting a control here would fire its connection, call the logic again
  // and recurse into Aggiorna.
  const QSignalBlocker b1(ComboCanale), b2(CasellaClickKey), b3(CasellaHoldNote), b4(CursoreOttava), b5(CursoreSplit);
  ComboCanale->setCurrentIndex(st_.CanaleTastiera);
  CasellaClickKey->setChecked(st_.CasellaClickKey);
  CasellaHoldNote->setChecked(st_.CasellaHoldNote);
  CasellaHoldNote->setEnabled(st_.HoldNoteAbilitato);
  CommHoldChord->setEnabled(st_.HoldChordAbilitato);
  CursoreOttava->setValue(st_.Ottava);
  for (int i = 0; i < kNumCursori; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    // Each slider gets its own blocker, so its valueChanged lambda cannot run Cursori_Change
    // again.
    const QSignalBlocker b(Cursori[k]);
    Cursori[k]->setValue(st_.ValoriCursori[k]);
    EtichetteValori[k]->setText(QString::fromStdString(st_.EtichetteValori[k]));
  }
  CursoreSplit->setValue(st_.NotaSplit);
  TestoNotaSplit->setText(QString::fromStdString(st_.TestoNotaSplit));
  const QString nota = QString::fromStdString(st_.UltimaNota);
  // The text is set only when it differs, so an unchanged note leaves the box untouched.
  if (TestoUltimaNota->text() != nota) TestoUltimaNota->setText(nota);
  for (int i = 0; i < 6; ++i)
    EtichetteOttave[static_cast<std::size_t>(i)]->setText(
        QString::fromStdString(st_.EtichetteOttave[static_cast<std::size_t>(i)]));
  MarcaSplit->move(TwipsAPixel(st_.MarcatoreLeft), TwipsAPixel(TopMarcatore()));
  MarcaSplit->setVisible(st_.SplitAbilitato);
  MarcaSplit->setEnabled(st_.SplitAbilitato);
  for (QWidget* w : {static_cast<QWidget*>(RiquadroSplit), static_cast<QWidget*>(TestoNotaSplit),
                     static_cast<QWidget*>(CursoreSplit), static_cast<QWidget*>(EtichettaSplit)})
    w->setEnabled(st_.SplitAbilitato);
  // Hands the frame the state again and schedules a repaint, so key markers follow every change.
  RiquadroTasti->Mostra(&st_);
}

// ---- Load and unload ---------------------------------------------------------------------------

void frmTastiera::Form_Load() {
  // The saved position is read first and applied only at the end of the load, after the window has
  // its final size.
  const ToolPosRec pos = sys_.config.WinPosTool[KindTastiera];
  tag_ = WinImage::Tool(KindTastiera);
  setWindowTitle(QString::fromStdString(sys_.msg.Testo(kIdCaption)));
  CommChiudi->setText(QString::fromStdString(sys_.msg.Testo(kIdChiudi)));
  // The logic opens before the first Aggiorna, so the controls show its opening state.
  tastiera_.Apertura();
  Aggiorna();
  caricata_ = true;
  sys_.fin.TastieraAperta = true;
  // The callback captures this; Form_Unload and the destructor clear it, so no one can call it on
  // a closed window.
  sys_.fin.SplitTastiera = [this](int nota) {
    tastiera_.CursoreSplit_Change(nota);
    Aggiorna();
  };
  ++sys_.fin.NumWinTool;
  main_.Notifica(EventoFinestra::Caricata, *this);
  PosizionaStrumento(main_, this, pos.Top, pos.Left);
}

void frmTastiera::Form_Unload() {
  // Unload runs at most once and only after a load; each later call returns at once.
  if (scaricata_ || !caricata_) return;
  scaricata_ = true;
  tastiera_.Chiusura();
  sys_.fin.TastieraAperta = false;
  sys_.fin.SplitTastiera = nullptr;
  ToolPosRec& pos = sys_.config.WinPosTool[KindTastiera];
  // The window's current position goes back into the settings, to be used by the next Form_Load.
  PosizioneInTwips(this, pos.Top, pos.Left);
  --sys_.fin.NumWinTool;
  main_.Notifica(EventoFinestra::Scaricata, *this);
}

void frmTastiera::closeEvent(QCloseEvent* e) {
  Form_Unload();
  e->accept();
}

void frmTastiera::mouseMoveEvent(QMouseEvent* e) {
  // Any movement over the window outside the keys frame counts as leaving the keys.
  tastiera_.Fuori_MouseMove();
  Aggiorna();
  QWidget::mouseMoveEvent(e);
}

}  // namespace vuded
