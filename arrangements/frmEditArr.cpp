/*
 * The arrangement editor window, a single instance kept in sys.fin.FormEditArr. CreaControlli
 * builds two tabbed pages from the entries of TabControlli, where each entry's type, track, index
 * and code choose the widget and the frame it goes in. Form_Load opens the shared state
 * sys_.editArr and fills the controls through VisualizzaArr and MostraVista. Every user change
 * then goes through Cambio to ApplicaControllo on that state. Form_Unload may refuse to close when
 * RichiestaChiusuraEditArr declines; otherwise it ends pick mode, closes the state and saves the
 * position.
 */
#include "arrangements/frmEditArr.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include "arrangements/FinestraListaArr.h"
#include "arrangements/FinestreRecArr.h"
#include "shell/FinestraPrincipale.h"
#include "shell/Sistema.h"
#include "shell/TestoLatin1.h"
#include "shell/Twips.h"

namespace vuded {

namespace {

// Cyan marks the highlighted text field (the name while it is edited, or the picked program field)
// and a set solo button at an odd index; yellow marks a set mute button at an even index.
const QColor kCiano(0, 255, 255);
const QColor kGiallo(255, 255, 0);

// Track captions in track order. The index also chooses the page: tracks 0..2 go on the first tab
// and the others on the second.
const char* const kNomiTracce[kNumTracce] = {"Drum", "Percussion", "Bass", "ACC1",
                                             "ACC2", "ACC3",       "KBD1", "KBD2"};

// Sizes are in twips and are turned into pixels by TwipsAPixel where they are used.
constexpr int kAltezzaCursore = 1500;   // vertical sliders, twips
constexpr int kLarghezzaCursore = 2000; // horizontal sliders
constexpr int kLarghezzaValore = 450;   // value labels
constexpr int kSpazioColonne = 150;     // between the global frame's two columns

// The odd fields 3..17 are the eight program-name fields: field 3+2t holds track t's program name
// and field 4+2t its label, so field 7 is Bass (t = 2).
bool CampoProgram(int campo) { return campo >= 3 && campo <= 17 && campo % 2 == 1; }

// Rows of the global frame in each of its two columns.
constexpr int kRigheColonna = 6;

// A frame of the editor: a form of captioned rows (the global frame: two forms side by side, so
// that it stays low) beside a strip of vertical sliders.
struct Riquadro {
  QGroupBox* box = nullptr;
  QFormLayout* form = nullptr;
  // Non-null only for a two-column frame (the global one); Prossima moves rows into it once the
  // first column is full.
  QFormLayout* seconda = nullptr;
  QHBoxLayout* cursori = nullptr;
  int righe = 0;
  // The form that takes the next row.
  QFormLayout* Prossima() {
    // With kRigheColonna at 6, rows 0..5 go to form and row 6 onward to seconda. A frame without
    // seconda puts every row in form.
    const bool inSeconda = seconda && righe >= kRigheColonna;
    ++righe;
    return inSeconda ? seconda : form;
  }
};

// Lays out, left to right: the form, then (for two columns) a gap and the second form, then the
// strip of vertical sliders. The box is a child of genitore and owns the layouts.
Riquadro NuovoRiquadro(const QString& titolo, QWidget* genitore, bool dueColonne = false) {
  Riquadro r;
  r.box = new QGroupBox(titolo, genitore);
  auto* riga = new QHBoxLayout(r.box);
  r.form = new QFormLayout;
  r.cursori = new QHBoxLayout;
  riga->addLayout(r.form);
  if (dueColonne) {
    r.seconda = new QFormLayout;
    riga->addSpacing(TwipsAPixel(kSpazioColonne));
    riga->addLayout(r.seconda);
  }
  riga->addLayout(r.cursori);
  return r;
}

}  // namespace

// When AttivaSeAperta returns a frame, no second editor is built. Otherwise the new window is
// inserted and its Form_Load runs through the callback.
QMdiSubWindow* frmEditArr::Mostra(FinestraPrincipale& main) {
  Sistema& sys = main.sys;
  Finestra& istanza = sys.fin.FormEditArr;
  if (QMdiSubWindow* aperta = AttivaSeAperta(main, istanza)) return aperta;
  auto* finestra = new frmEditArr(sys, main);
  return InserisciFinestraArr(main, istanza, finestra, [finestra] { finestra->Form_Load(); });
}

frmEditArr::frmEditArr(Sistema& sys, FinestraPrincipale& main, QWidget* parent)
    : QWidget(parent), sys_(sys), main_(main) {
  setObjectName("frmEditArr");
  CreaControlli();
}

frmEditArr::~frmEditArr() {
  // Destroyed without its unload (the program's windows torn down): the editor is no longer open.
  if (!scaricata_ && sys_.editArr.EditArrAperto) ChiusuraEditArr(sys_.editArr);
}

void frmEditArr::CreaControlli() {
  SchedeEditor = new QTabWidget(this);
  SchedeEditor->setObjectName("SchedeEditor");
  const std::array<QWidget*, 2> pagine{new QWidget, new QWidget};
  SchedeEditor->addTab(pagine[0], "General, Drum, Percussion, Bass");
  SchedeEditor->addTab(pagine[1], "ACC1, ACC2, ACC3, KBD1, KBD2");

  // Frames: the global controls, the two switch frames, one per track.
  Riquadro generale = NuovoRiquadro(QString(), pagine[0], true);
  auto* switches = new QGroupBox("Switches", pagine[0]);
  auto* accordi = new QGroupBox("Chord Scanning Type", pagine[0]);
  auto* colSwitches = new QVBoxLayout(switches);
  auto* colAccordi = new QVBoxLayout(accordi);
  // One frame per track, with captions taken from kNomiTracce.
  std::array<Riquadro, kNumTracce> tracce;
  for (int t = 0; t < kNumTracce; ++t)
    tracce[static_cast<std::size_t>(t)] = NuovoRiquadro(kNomiTracce[t], pagine[t < 3 ? 0 : 1]);
  // One row per effect, made by that effect's type combo; the effect's value slider and label are
  // later appended to the same row. The table must therefore list each effect's type before its
  // value.
  std::array<QHBoxLayout*, 2> righeFx{};

  // Value labels are stored under the entry's label number, which need not match the control
  // index; MostraValore finds them by that number.
  auto etichettaValore = [this](int label) {
    auto* l = new QLabel(this);
    l->setObjectName(QString("EtichetteValori_%1").arg(label));
    l->setMinimumWidth(TwipsAPixel(kLarghezzaValore));
    EtichetteValori[static_cast<std::size_t>(label)] = l;
    return l;
  };

  // An entry with a negative traccia goes into the global frame.
  for (const VoceControllo& c : TabControlli()) {
    Riquadro& r = c.traccia < 0 ? generale : tracce[static_cast<std::size_t>(c.traccia)];
    const QString didascalia = QString::fromStdString(c.etichetta);
    const int i = c.indice;
    switch (c.tipo) {
      case TipoControllo::Testo: {
        auto* t = new QLineEdit(this);
        t->setObjectName(QString("CampiTesto_%1").arg(i));
        // Only the field coded as the name can be typed into. The program fields are read-only and
        // are selected by a click (see eventFilter).
        t->setReadOnly(c.cod != Codifica::Nome);
        t->installEventFilter(this);
        CampiTesto[static_cast<std::size_t>(i)] = t;
        r.Prossima()->addRow(didascalia, t);
        break;
      }
      case TipoControllo::Combo: {
        auto* cb = new QComboBox(this);
        cb->setObjectName(QString("ComboParametri_%1").arg(i));
        // Typed text never adds an item, and there is no completer. ComboParametri_Change instead
        // matches the text against the existing items.
        cb->setEditable(true);
        cb->setInsertPolicy(QComboBox::NoInsert);
        cb->setCompleter(nullptr);
        for (const auto& v : c.voci) cb->addItem(Latin1(v));
        cb->lineEdit()->installEventFilter(this);
        // activated fires only on a user choice, not on setCurrentIndex, so filling the combo does
        // not reach Cambio through this connection.
        connect(cb, &QComboBox::activated, this, [this, i] { ComboParametri_Click(i); });
        connect(cb->lineEdit(), &QLineEdit::textEdited, this,
                [this, i] { ComboParametri_Change(i); });
        ComboParametri[static_cast<std::size_t>(i)] = cb;
        if (c.cod == Codifica::TipoEffetto) {
          auto* riga = new QHBoxLayout;
          riga->addWidget(cb);
          // c.pos - kPosFxTipo is the effect number, 0 or 1, and indexes righeFx.
          righeFx[static_cast<std::size_t>(c.pos - kPosFxTipo)] = riga;
          r.Prossima()->addRow(didascalia, riga);
        } else {
          r.Prossima()->addRow(didascalia, cb);
        }
        break;
      }
      case TipoControllo::Casella: {
        auto* k = new QCheckBox(didascalia, this);
        k->setObjectName(QString("CaselleParametri_%1").arg(i));
        connect(k, &QCheckBox::clicked, this, [this, i] { CaselleParametri_Click(i); });
        CaselleParametri[static_cast<std::size_t>(i)] = k;
        (i < 4 ? colSwitches : colAccordi)->addWidget(k);
        break;
      }
      case TipoControllo::CursoreOrizzontale: {
        auto* s = new QSlider(Qt::Horizontal, this);
        s->setObjectName(QString("CursoriOrizzontali_%1").arg(i));
        s->setRange(c.min, c.max);
        s->setMinimumWidth(TwipsAPixel(kLarghezzaCursore));
        connect(s, &QSlider::valueChanged, this, [this, i] { CursoriOrizzontali_Change(i); });
        CursoriOrizzontali[static_cast<std::size_t>(i)] = s;
        QLabel* valore = etichettaValore(c.label);
        if (c.cod == Codifica::ValoreEffetto) {
          // Value positions kPosFxValore and kPosFxValore+2 map to the rows of effects 0 and 1.
          QHBoxLayout* riga = righeFx[static_cast<std::size_t>((c.pos - kPosFxValore) / 2)];
          riga->addWidget(s);
          riga->addWidget(valore);
        } else {
          auto* riga = new QHBoxLayout;
          riga->addWidget(s);
          riga->addWidget(valore);
          r.Prossima()->addRow(didascalia, riga);
        }
        break;
      }
      case TipoControllo::CursoreVerticale: {
        // Top is the highest value.
        auto* s = new QSlider(Qt::Vertical, this);
        s->setObjectName(QString("CursoriVerticali_%1").arg(i));
        s->setRange(c.min, c.max);
        s->setMinimumHeight(TwipsAPixel(kAltezzaCursore));
        connect(s, &QSlider::valueChanged, this, [this, i] { CursoriVerticali_Change(i); });
        CursoriVerticali[static_cast<std::size_t>(i)] = s;
        auto* colonna = new QVBoxLayout;
        colonna->addWidget(new QLabel(didascalia, this), 0, Qt::AlignHCenter);
        colonna->addWidget(s, 1, Qt::AlignHCenter);
        colonna->addWidget(etichettaValore(c.label), 0, Qt::AlignHCenter);
        r.cursori->addLayout(colonna);
        break;
      }
    }
  }

  // Mute and solo buttons of each track.
  for (int t = 0; t < kNumTracce; ++t) {
    auto* colonna = new QVBoxLayout;
    for (int k = 0; k < 2; ++k) {
      // Even indices are mute buttons and odd ones solo, so Bass (t = 2) has M at 4 and S at 5.
      // DipingiMuteSolo relies on this parity.
      const int i = 2 * t + k;
      auto* b = new QPushButton(k == 0 ? "M" : "S", this);
      b->setObjectName(QString("PulsantiMuteSolo_%1").arg(i));
      b->setFixedWidth(TwipsAPixel(400));
      connect(b, &QPushButton::clicked, this, [this, i] { PulsantiMuteSolo_Click(i); });
      PulsantiMuteSolo[static_cast<std::size_t>(i)] = b;
      colonna->addWidget(b);
    }
    colonna->addStretch(1);
    tracce[static_cast<std::size_t>(t)].cursori->addLayout(colonna);
  }

  // Pages: the globals and the two switch frames above Drum, Percussion and Bass side by side;
  // then ACC1, ACC2 and ACC3 above KBD1 and KBD2. Two rows of frames each, so that the editor
  // fits a 1366 x 768 screen whole.
  auto* griglia0 = new QGridLayout(pagine[0]);
  auto* colSw = new QHBoxLayout;
  colSw->addWidget(switches, 0, Qt::AlignTop);
  colSw->addWidget(accordi, 0, Qt::AlignTop);
  // The global frame spans columns 0..1 of the top row and the switch frames take column 2. The
  // Drum, Percussion and Bass frames fill row 1.
  griglia0->addWidget(generale.box, 0, 0, 1, 2);
  griglia0->addLayout(colSw, 0, 2);
  for (int t = 0; t < 3; ++t) griglia0->addWidget(tracce[static_cast<std::size_t>(t)].box, 1, t);
  auto* griglia1 = new QGridLayout(pagine[1]);
  for (int t = 3; t < kNumTracce; ++t)
    griglia1->addWidget(tracce[static_cast<std::size_t>(t)].box, (t - 3) / 3, (t - 3) % 3);

  auto* tutto = new QVBoxLayout(this);
  tutto->addWidget(SchedeEditor);
}

// ---- Window events -----------------------------------------------------------------------------

void frmEditArr::Form_Load() {
  StatoEditArr& st = sys_.editArr;
  const ToolPosRec pos = sys_.config.WinPosTool[KindEditArr];
  // FXTabModificata is not cleared here: a change of an effect value made in an earlier opening
  // must still reach the settings file at exit.
  AperturaEditArr(st);
  // The unhighlighted palettes are saved before any highlight. ColoriNormali and DipingiMuteSolo
  // restore from these copies.
  paletteCampo_ = CampiTesto[3]->palette();
  palettePulsante_ = PulsantiMuteSolo[0]->palette();
  tag_ = WinImage::Tool(KindEditArr);
  // The main window's Cut, Copy and Paste go off while the editor is open.
  main_.Notifica(EventoFinestra::Caricata, *this);
  VisualizzaArr();
  // The mute and solo states live for the whole run: the buttons show them from the start.
  DipingiMuteSolo();
  SchedeEditor->setFocus();

  // The window is placed last, once its controls are filled.
  PosizionaFinestraArr(main_, this, pos.Top, pos.Left);
}

// The main window has set its menus for the editor; nothing of its own.
void frmEditArr::Form_Activate() {}

bool frmEditArr::Form_Unload() {
  // Once unloaded, later calls accept the close without asking again. The flag also keeps the
  // destructor from closing the state a second time.
  if (scaricata_) return true;
  StatoEditArr& st = sys_.editArr;
  FinestreRecArr finestre(sys_.fin);
  if (!RichiestaChiusuraEditArr(st, finestre, sys_.msg)) return false;
  // Pick mode ends while the state is still open, so the picked field loses its cyan before
  // ChiusuraEditArr.
  frmEditArr_DeselCampoProgram();
  ChiusuraEditArr(st);
  ToolPosRec& pos = sys_.config.WinPosTool[KindEditArr];
  PosizioneFinestraArr(this, pos.Top, pos.Left);
  scaricata_ = true;
  main_.Notifica(EventoFinestra::Scaricata, *this);
  return true;
}

void frmEditArr::closeEvent(QCloseEvent* e) {
  if (!Form_Unload()) {
    e->ignore();
    return;
  }
  e->accept();
}

// Installed on every text field and on each combo's line edit. The base filter is returned, so
// handled events still reach the field itself.
bool frmEditArr::eventFilter(QObject* oggetto, QEvent* evento) {
  for (std::size_t i = 0; i < CampiTesto.size(); ++i) {
    if (CampiTesto[i] != oggetto) continue;
    const int indice = static_cast<int>(i);
    switch (evento->type()) {
      case QEvent::MouseButtonPress:
        // Only a click selects a field. The focus alone never does: a tab switch puts it on the
        // new page's first field, and Tab walks through the fields; neither may start pick mode.
        if (static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) CampiTesto_Click(indice);
        break;
      case QEvent::FocusIn:
        if (indice == 0) ColoriSelezione(0);  // the name is highlighted while it is being edited
        break;
      case QEvent::FocusOut:
        if (indice == 0) CampiTesto[0]->setPalette(paletteCampo_);  // the name's highlight ends
        break;
      case QEvent::KeyRelease:
        // Auto-repeat releases are skipped, so a held key renames only once, on its final release.
        if (!static_cast<QKeyEvent*>(evento)->isAutoRepeat()) CampiTesto_KeyUp(indice);
        break;
      default:
        break;
    }
    return QWidget::eventFilter(oggetto, evento);
  }
  // Enter in a combo box's text selects nothing.
  if (evento->type() == QEvent::KeyPress) {
    const int tasto = static_cast<QKeyEvent*>(evento)->key();
    if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) return true;
  }
  return QWidget::eventFilter(oggetto, evento);
}

// ---- Filling -----------------------------------------------------------------------------------

void frmEditArr::VisualizzaArr() {
  // The free function builds the view from the shared state and the name tables, then hands it to
  // MostraVista.
  vuded::VisualizzaArr(sys_.editArr, sys_.nomi, [this](const VistaEditArr& v) { MostraVista(v); });
}

void frmEditArr::MostraVista(const VistaEditArr& v) {
  setWindowTitle(TestoMisto(v.Caption));  // the file name beside the arrangement's name
  CampiTesto[0]->setText(Latin1(v.Nome));
  CampiTesto[1]->setText(Latin1(v.Stile));
  const auto& tab = TabControlli();
  // Values are indexed by table row, not by control index. The loop stops at the shorter of the
  // two. Text entries are skipped here because the name, style and program fields are set by name
  // below.
  for (std::size_t r = 0; r < tab.size() && r < v.Valori.size(); ++r) {
    const VoceControllo& c = tab[r];
    const int valore = v.Valori[r];
    const auto i = static_cast<std::size_t>(c.indice);
    switch (c.tipo) {
      case TipoControllo::Testo:
        break;
      case TipoControllo::Combo:
        ComboParametri[i]->setCurrentIndex(valore);
        break;
      case TipoControllo::Casella:
        CaselleParametri[i]->setChecked(valore != 0);
        break;
      case TipoControllo::CursoreOrizzontale:
      case TipoControllo::CursoreVerticale:
        if (valore < 0) break;  // the value of an effect set to "No Effect" stays as it is
        (c.tipo == TipoControllo::CursoreOrizzontale ? CursoriOrizzontali[i] : CursoriVerticali[i])
            ->setValue(valore);
        MostraValore(c, valore);
        break;
    }
  }
  for (std::size_t e = 0; e < 2; ++e) {
    // Horizontal sliders 0 and 1 are the two effect values. Their labels are 24 and 23, so e = 0
    // pairs with label 24 and e = 1 with label 23.
    CursoriOrizzontali[e]->setEnabled(v.EffettoAttivo[e]);
    EtichetteValori[24 - e]->setVisible(v.EffettoAttivo[e]);
  }
  for (int t = 0; t < kNumTracce; ++t) {
    const ProgramTraccia& p = v.Program[static_cast<std::size_t>(t)];
    // Track t = 0 (Drum) fills fields 3 and 4; t = 7 (KBD2) fills fields 17 and 18.
    CampiTesto[static_cast<std::size_t>(3 + 2 * t)]->setText(Latin1(p.nome));
    CampiTesto[static_cast<std::size_t>(4 + 2 * t)]->setText(Latin1(p.etichetta));
  }
}

void frmEditArr::MostraValore(const VoceControllo& c, int valore) {
  // An entry with a negative label has no value label.
  if (c.label < 0) return;
  EtichetteValori[static_cast<std::size_t>(c.label)]->setText(Latin1(TestoValore(c, valore)));
}

void frmEditArr::MostraProgram(int campo, const ProgramTraccia& p) {
  // Any field that is not a program-name field is ignored. For a program field, the name goes into
  // it and the label into the field after it.
  if (!CampoProgram(campo)) return;
  CampiTesto[static_cast<std::size_t>(campo)]->setText(Latin1(p.nome));
  CampiTesto[static_cast<std::size_t>(campo + 1)]->setText(Latin1(p.etichetta));
}

// ---- Control events ----------------------------------------------------------------------------

ContestoEdit frmEditArr::Contesto() {
  // Bundles the effect value table, its changed flag and the send function that ApplicaControllo
  // works with.
  return ContestoEdit{sys_.config.TabValoriFX, sys_.config.FXTabModificata,
                      InviaParamVia(sys_.invio)};
}

void frmEditArr::Cambio(const VoceControllo& c, int valore) {
  StatoEditArr& st = sys_.editArr;
  // While the state is filling, the valueChanged and similar signals raised by setting the
  // controls apply nothing and send nothing.
  if (st.EditArrFilling) return;
  // The keyboard's split selector follows, and sends its own change first.
  if (c.cod == Codifica::Split && sys_.fin.TastieraAperta && sys_.fin.SplitTastiera)
    sys_.fin.SplitTastiera(valore);

  const bool tipoFx = c.cod == Codifica::TipoEffetto;
  // For a non-effect entry, fx is 0 and is not used. For an effect type, the effect's current
  // slider value is passed along; otherwise -1 is passed.
  const std::size_t fx = tipoFx ? static_cast<std::size_t>(c.pos - kPosFxTipo) : 0;
  ContestoEdit ctx = Contesto();
  const EsitoControllo e =
      ApplicaControllo(st, c, valore, ctx, tipoFx ? CursoriOrizzontali[fx]->value() : -1);
  // A change can end program pick mode. The field that was picked then loses its highlight even if
  // the change itself was not applied.
  if (e.campoDeselezionato >= 0) ColoriNormali(e.campoDeselezionato);
  if (!e.applicato) return;
  MostraValore(c, valore);

  if (tipoFx) {
    QSlider* cursore = CursoriOrizzontali[fx];
    QLabel* etichetta = EtichetteValori[24 - fx];
    cursore->setEnabled(e.fxAttivo);
    etichetta->setVisible(e.fxAttivo);
    if (e.fxAttivo) {
      // The remembered value was stored and sent above.
      const QSignalBlocker blocco(cursore);
      // Without the blocker, setValue would reach CursoriOrizzontali_Change and Cambio, and the
      // value would be applied a second time.
      cursore->setValue(e.fxValore);
      etichetta->setText(Latin1(e.fxEtichetta));
    }
  }
}

void frmEditArr::ComboParametri_Click(int index) {
  const VoceControllo* c = CercaControllo(TipoControllo::Combo, index);
  if (c) Cambio(*c, ComboParametri[static_cast<std::size_t>(index)]->currentIndex());
}

void frmEditArr::ComboParametri_Change(int index) {
  QComboBox* cb = ComboParametri[static_cast<std::size_t>(index)];
  // The match ignores case, so typing "bass" selects an item "Bass" and applies it. Text that
  // matches no item changes nothing.
  const QString testo = cb->currentText().toUpper();
  for (int k = 0; k < cb->count(); ++k) {
    if (cb->itemText(k).toUpper() == testo) {
      cb->setCurrentIndex(k);
      ComboParametri_Click(index);
      return;
    }
  }
}

void frmEditArr::CaselleParametri_Click(int index) {
  const VoceControllo* c = CercaControllo(TipoControllo::Casella, index);
  // A check box is sent as 1 when checked and 0 when not.
  if (c) Cambio(*c, CaselleParametri[static_cast<std::size_t>(index)]->isChecked() ? 1 : 0);
}

void frmEditArr::CursoriOrizzontali_Change(int index) {
  const VoceControllo* c = CercaControllo(TipoControllo::CursoreOrizzontale, index);
  if (c) Cambio(*c, CursoriOrizzontali[static_cast<std::size_t>(index)]->value());
}

void frmEditArr::CursoriVerticali_Change(int index) {
  const VoceControllo* c = CercaControllo(TipoControllo::CursoreVerticale, index);
  if (c) Cambio(*c, CursoriVerticali[static_cast<std::size_t>(index)]->value());
}

void frmEditArr::PulsantiMuteSolo_Click(int index) {
  PremiMuteSolo(sys_.editArr, index, InviaParamVia(sys_.invio));
  // Every button is repainted from StatoMuteSolo after the press.
  DipingiMuteSolo();
}

void frmEditArr::CampiTesto_Click(int index) {
  if (index == 0) {
    ColoriSelezione(0);
    return;
  }
  // SelezionaCampoProgram returns the previously selected field, or a negative value when there is
  // none. The clicked field is highlighted only if it is a program field and is now the state's
  // SelTrackField.
  const int prima = SelezionaCampoProgram(sys_.editArr, index);
  if (prima >= 0) ColoriNormali(prima);
  if (CampoProgram(index) && sys_.editArr.SelTrackField == index) ColoriSelezione(index);
}

void frmEditArr::CampiTesto_KeyUp(int index) {
  if (index != 0) return;
  // Each release sends the whole current text to CambiaNome, and the caption it returns becomes
  // the window title.
  const std::string caption = CambiaNome(sys_.editArr, DaLatin1(CampiTesto[0]->text()));
  setWindowTitle(TestoMisto(caption));
}

void frmEditArr::frmEditArr_DeselCampoProgram() {
  // FinePick returns the field whose pick it ended, or a negative value when no pick was active.
  const int campo = FinePick(sys_.editArr);
  if (campo >= 0) ColoriNormali(campo);
}

// ---- Colours -----------------------------------------------------------------------------------

void frmEditArr::ColoriNormali(int campo) {
  const auto i = static_cast<std::size_t>(campo);
  // Negative, out-of-range or unbuilt fields are skipped, so callers can pass the negative values
  // returned by FinePick and SelezionaCampoProgram.
  if (campo >= 0 && i < CampiTesto.size() && CampiTesto[i])
    CampiTesto[i]->setPalette(paletteCampo_);
}

void frmEditArr::ColoriSelezione(int campo) {
  // The highlight is built on the saved palette, so ColoriNormali undoes it exactly.
  QPalette p = paletteCampo_;
  p.setColor(QPalette::Base, kCiano);
  p.setColor(QPalette::Text, Qt::black);
  CampiTesto[static_cast<std::size_t>(campo)]->setPalette(p);
}

void frmEditArr::DipingiMuteSolo() {
  const auto& stato = sys_.editArr.StatoMuteSolo;
  for (std::size_t i = 0; i < PulsantiMuteSolo.size(); ++i) {
    QPalette p = palettePulsante_;
    // A button whose state is zero gets the saved palette back; a set button gets yellow (mute) or
    // cyan (solo) by index parity.
    if (stato[i] != 0) p.setColor(QPalette::Button, i % 2 == 0 ? kGiallo : kCiano);
    PulsantiMuteSolo[i]->setPalette(p);
  }
}

}  // namespace vuded
