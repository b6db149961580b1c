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
constexpr int kCursorePasso = 676;
constexpr int kCursoreLarg = 255;
constexpr int kCursoreAlt = 1500;
constexpr int kEtichettaAlt = 225;
constexpr int kNomeLarg = 660;
constexpr int kFineLarg = 330;
constexpr int kSplitLeft = 7750;
constexpr int kLargFrame = 36 * kLargBianco;
constexpr int kOttavaTop = kFrame1Top + 1400;
constexpr int kHScrollTop = kOttavaTop + 230;
constexpr int kPannelloLarg = kFrame1Left + kLargFrame + 110;
constexpr int kPannelloAlt = kHScrollTop + 255 + 60;

QRect Rett(int left, int top, int larg, int alt) {
  return QRect(TwipsAPixel(left), TwipsAPixel(top), TwipsAPixel(larg), TwipsAPixel(alt));
}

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
  setObjectName("Frame1");
  setMouseTracking(true);
  setFixedSize(TwipsAPixel(kLargFrame), TwipsAPixel(kAltBianco));
}

int TastiFrame::Tasto(const QPoint& p, int* yTwips) {
  const int x = PixelATwips(p.x());
  const int y = PixelATwips(p.y());
  if (yTwips) *yTwips = y;
  return TastoInPunto(x, y);
}

QPoint TastiFrame::CentroTasto(int i, int yTwips) {
  const int larg = TastoNero(i) ? kLargNero : kLargBianco;
  return QPoint(TwipsAPixel(LeftTasto(i) + larg / 2), TwipsAPixel(yTwips));
}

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
  if (e->button() != Qt::LeftButton && e->button() != Qt::RightButton) return;
  if (premuto_ >= 0) return;
  premuto_ = Tasto(e->position().toPoint());
  if (premuto_ >= 0) emit Premuto(premuto_);
}

void TastiFrame::mouseReleaseEvent(QMouseEvent* e) {
  if (e->buttons() != Qt::NoButton || premuto_ < 0) return;
  const int tasto = premuto_;
  premuto_ = -1;
  emit Rilasciato(tasto);
}

void TastiFrame::mouseMoveEvent(QMouseEvent* e) {
  int y = 0;
  const int tasto = Tasto(e->position().toPoint(), &y);
  if (tasto >= 0)
    emit Sopra(tasto, y);
  else
    emit Fuori();
}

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
  piccolo.setPointSizeF(font().pointSizeF() * 0.85);
  const Qt::Alignment centro = Qt::AlignHCenter | Qt::AlignVCenter;
  const Qt::Alignment sinistra = Qt::AlignLeft | Qt::AlignVCenter;

  // The controller sliders with their names, values and end labels.
  for (int i = 0; i < kNumCursori; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    const int left = kCursoreLeft + kCursorePasso * i;
    const int centroX = left + kCursoreLarg / 2;
    const CursoreTastiera& c = TabCursori()[k];
    VScroll[k] = new CursoreVerticale(0, 127, 10, pannello);
    VScroll[k]->setObjectName(QString("VScroll_%1").arg(i));
    VScroll[k]->setGeometry(Rett(left, kCursoreTop, kCursoreLarg, kCursoreAlt));
    Label2[k] = Etichetta(pannello, c.nome, piccolo, Qt::AlignHCenter | Qt::AlignBottom,
                          Rett(centroX - kNomeLarg / 2, 0, kNomeLarg, 340));
    Label2[k]->setWordWrap(true);
    Label3[k] = Etichetta(pannello, "0", piccolo, centro,
                          Rett(centroX - kNomeLarg / 2, kCursoreTop - 250, kNomeLarg, kEtichettaAlt));
    Label3[k]->setObjectName(QString("Label3_%1").arg(i));
    const bool centrato = c.scostamento != 0;
    const int fineLeft = left + kCursoreLarg + 20;
    Label4[k] = Etichetta(pannello, centrato ? "63" : "127", piccolo, sinistra,
                          Rett(fineLeft, kCursoreTop, kFineLarg, kEtichettaAlt));
    Label5[k] = Etichetta(pannello, centrato ? "-64" : "0", piccolo, sinistra,
                          Rett(fineLeft, kCursoreTop + kCursoreAlt - kEtichettaAlt, kFineLarg, kEtichettaAlt));
    if (i == 1) {  // Pan: right at the top, left at the bottom, centre in the middle
      const int medio = kCursoreTop + kCursoreAlt / 2 - kEtichettaAlt / 2;
      Label2[11] = Etichetta(pannello, "R", piccolo, sinistra,
                             Rett(fineLeft, kCursoreTop + kEtichettaAlt, kFineLarg, kEtichettaAlt));
      Label2[12] = Etichetta(pannello, "L", piccolo, sinistra,
                             Rett(fineLeft, kCursoreTop + kCursoreAlt - 2 * kEtichettaAlt, kFineLarg,
                                  kEtichettaAlt));
      Label2[13] = Etichetta(pannello, "C", piccolo, sinistra, Rett(fineLeft, medio - 120, kFineLarg, kEtichettaAlt));
      Label5[12] = Etichetta(pannello, "0", piccolo, sinistra, Rett(fineLeft, medio + 100, kFineLarg, kEtichettaAlt));
    }
    if (i == 6) {  // Bend: 0 in the middle
      Label5[11] = Etichetta(pannello, "0", piccolo, sinistra,
                             Rett(fineLeft, kCursoreTop + kCursoreAlt / 2 - kEtichettaAlt / 2, kFineLarg,
                                  kEtichettaAlt));
    }
    connect(VScroll[k], &CursoreVerticale::valueChanged, this, [this, i, k](int v) {
      tastiera_.VScroll_Change(i, v);
      Label3[k]->setText(QString::fromStdString(st_.Label3[k]));
    });
  }

  // The split selector.
  Label1[8] = Etichetta(pannello, "Split Point", font(), sinistra, Rett(kSplitLeft, 100, 1400, 280));
  Picture2 = new QWidget(pannello);
  Picture2->setObjectName("Picture2");
  Picture2->setGeometry(Rett(kSplitLeft, 450, 1250, 1100));
  Text3 = Etichetta(Picture2, " C4", font(), sinistra, Rett(30, 380, 800, 330));
  Text3->setObjectName("Text3");
  VScroll1 = new CursoreVerticale(kSplitMin, kSplitMax, 12, Picture2);
  VScroll1->setObjectName("VScroll1");
  VScroll1->setGeometry(Rett(900, 50, kCursoreLarg, 1000));
  connect(VScroll1, &CursoreVerticale::valueChanged, this, [this](int v) {
    tastiera_.VScroll1_Change(v);
    Aggiorna();
  });

  // The keys, the split marker above them, the octave labels and selector.
  Frame1 = new TastiFrame(pannello);
  Frame1->move(TwipsAPixel(kFrame1Left), TwipsAPixel(kFrame1Top));
  Picture1 = new QWidget(pannello);
  Picture1->setObjectName("Picture1");
  Picture1->setAutoFillBackground(true);
  QPalette rosso = Picture1->palette();
  rosso.setColor(QPalette::Window, QColor(0xFF, 0, 0));
  Picture1->setPalette(rosso);
  Picture1->resize(TwipsAPixel(kLargMarcatore), TwipsAPixel(kAltMarcatore));
  for (int i = 0; i < 6; ++i)
    Label1[static_cast<std::size_t>(i)] = Etichetta(pannello, "", piccolo, sinistra,
                                                    Rett(kFrame1Left + 40 + 1760 * i, kOttavaTop, 500, kEtichettaAlt));
  HScroll1 = new QScrollBar(Qt::Horizontal, pannello);
  HScroll1->setObjectName("HScroll1");
  HScroll1->setRange(0, 3);
  HScroll1->setPageStep(1);
  HScroll1->setGeometry(Rett(kFrame1Left, kHScrollTop, 1800, 255));

  connect(Frame1, &TastiFrame::Premuto, this, [this](int i) {
    tastiera_.Key_MouseDown(i);
    Aggiorna();
  });
  connect(Frame1, &TastiFrame::Rilasciato, this, [this](int i) {
    tastiera_.Key_MouseUp(i);
    Aggiorna();
  });
  connect(Frame1, &TastiFrame::Sopra, this, [this](int i, int y) {
    tastiera_.Key_MouseMove(i, y);
    Aggiorna();
  });
  connect(Frame1, &TastiFrame::Fuori, this, [this] {
    tastiera_.Fuori_MouseMove();
    Aggiorna();
  });
  connect(HScroll1, &QScrollBar::valueChanged, this, [this](int v) {
    tastiera_.HScroll1_Change(v);
    Aggiorna();
  });

  // The play controls.
  Label1[6] = new QLabel("MIDI Channel", this);
  Label1[7] = new QLabel("Note (Number)", this);
  List1 = new QComboBox(this);
  List1->setObjectName("List1");
  for (int c = 1; c <= 16; ++c) List1->addItem(QString::number(c));
  CheckClickKey = new QCheckBox("Click Key", this);
  CheckClickKey->setObjectName("CheckClickKey");
  CheckHoldNote = new QCheckBox("Hold Note", this);
  CheckHoldNote->setObjectName("CheckHoldNote");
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
  Text1 = new QLineEdit(this);
  Text1->setObjectName("Text1");
  Text1->setReadOnly(true);
  Text1->setFocusPolicy(Qt::NoFocus);
  Text1->setMinimumWidth(Text1->fontMetrics().horizontalAdvance("G#/Sol# (108)") + 16);

  connect(List1, &QComboBox::currentIndexChanged, this, [this](int i) {
    tastiera_.List1_Click(i);
    Aggiorna();
  });
  connect(CheckClickKey, &QCheckBox::clicked, this, [this](bool c) {
    st_.CheckClickKey = c;
    tastiera_.CheckClickKey_Click();
    Aggiorna();
  });
  connect(CheckHoldNote, &QCheckBox::clicked, this, [this](bool c) {
    st_.CheckHoldNote = c;
    tastiera_.CheckHoldNote_Click();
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
  comandi->addWidget(Label1[6], 0, 0);
  comandi->addWidget(List1, 0, 1);
  comandi->addWidget(CheckClickKey, 0, 2);
  comandi->addWidget(CheckHoldNote, 0, 3);
  comandi->addWidget(CommHoldChord, 0, 4);
  comandi->addWidget(CommAllNoteOff, 0, 5);
  comandi->addWidget(Label1[7], 1, 0);
  comandi->addWidget(Text1, 1, 1, 1, 2);
  comandi->addWidget(CommArrPlay, 1, 3);
  comandi->addWidget(CommSongPlay, 1, 4);
  comandi->addWidget(CommChiudi, 1, 5);
  comandi->setColumnStretch(6, 1);

  auto* tutto = new QVBoxLayout(this);
  tutto->addWidget(pannello);
  tutto->addLayout(comandi);
  tutto->setSizeConstraint(QLayout::SetFixedSize);
}

void frmTastiera::Aggiorna() {
  const QSignalBlocker b1(List1), b2(CheckClickKey), b3(CheckHoldNote), b4(HScroll1), b5(VScroll1);
  List1->setCurrentIndex(st_.List1);
  CheckClickKey->setChecked(st_.CheckClickKey);
  CheckHoldNote->setChecked(st_.CheckHoldNote);
  CheckHoldNote->setEnabled(st_.HoldNoteAbilitato);
  CommHoldChord->setEnabled(st_.HoldChordAbilitato);
  HScroll1->setValue(st_.HScroll1);
  for (int i = 0; i < kNumCursori; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    const QSignalBlocker b(VScroll[k]);
    VScroll[k]->setValue(st_.VScroll[k]);
    Label3[k]->setText(QString::fromStdString(st_.Label3[k]));
  }
  VScroll1->setValue(st_.VScroll1);
  Text3->setText(QString::fromStdString(st_.Text3));
  const QString nota = QString::fromStdString(st_.Text1);
  if (Text1->text() != nota) Text1->setText(nota);
  for (int i = 0; i < 6; ++i)
    Label1[static_cast<std::size_t>(i)]->setText(QString::fromStdString(st_.Label1[static_cast<std::size_t>(i)]));
  Picture1->move(TwipsAPixel(st_.MarcatoreLeft), TwipsAPixel(TopMarcatore()));
  Picture1->setVisible(st_.SplitAbilitato);
  Picture1->setEnabled(st_.SplitAbilitato);
  for (QWidget* w : {static_cast<QWidget*>(Picture2), static_cast<QWidget*>(Text3),
                     static_cast<QWidget*>(VScroll1), static_cast<QWidget*>(Label1[8])})
    w->setEnabled(st_.SplitAbilitato);
  Frame1->Mostra(&st_);
}

// ---- Load and unload ---------------------------------------------------------------------------

void frmTastiera::Form_Load() {
  const ToolPosRec pos = sys_.config.WinPosTool[KindTastiera];
  tag_ = WinImage::Tool(KindTastiera);
  setWindowTitle(QString::fromStdString(sys_.msg.Testo(kIdCaption)));
  CommChiudi->setText(QString::fromStdString(sys_.msg.Testo(kIdChiudi)));
  tastiera_.Apertura();
  Aggiorna();
  caricata_ = true;
  sys_.fin.TastieraAperta = true;
  sys_.fin.SplitTastiera = [this](int nota) {
    tastiera_.VScroll1_Change(nota);
    Aggiorna();
  };
  ++sys_.fin.NumWinTool;
  main_.Notifica(EventoFinestra::Caricata, *this);
  PosizionaStrumento(main_, this, pos.Top, pos.Left);
}

void frmTastiera::Form_Unload() {
  if (scaricata_ || !caricata_) return;
  scaricata_ = true;
  tastiera_.Chiusura();
  sys_.fin.TastieraAperta = false;
  sys_.fin.SplitTastiera = nullptr;
  ToolPosRec& pos = sys_.config.WinPosTool[KindTastiera];
  PosizioneInTwips(this, pos.Top, pos.Left);
  --sys_.fin.NumWinTool;
  main_.Notifica(EventoFinestra::Scaricata, *this);
}

void frmTastiera::closeEvent(QCloseEvent* e) {
  Form_Unload();
  e->accept();
}

void frmTastiera::mouseMoveEvent(QMouseEvent* e) {
  tastiera_.Fuori_MouseMove();
  Aggiorna();
  QWidget::mouseMoveEvent(e);
}

}  // namespace vuded
