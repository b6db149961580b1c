#pragma once
// The on-screen keyboard: 61 keys played by click or by hover, Hold Note and Hold Chord, All Notes
// Off, the octave selector and the MIDI channel; eleven controller sliders, the split selector
// with its marker over the keys, and ARR PLAY / SONG PLAY. The logic lives in Tastiera
// (programs/Tastiera.h); this window runs it from its controls and shows its state.
//
// A tool window: it counts itself in NumWinTool, and while it is open its View item is off and
// the arrangement editor's split change moves its split selector (sys.fin.SplitTastiera).
#include <QWidget>
#include <array>

#include "core/files/WinImage.h"
#include "programs/Tastiera.h"
#include "shell/FinestraFiglia.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMdiSubWindow;
class QPushButton;
class QScrollBar;

namespace vuded {

class CursoreVerticale;
class FinestraPrincipale;
class Sistema;

// The keys' frame: draws the keys and their markers and turns the mouse into key events.
class TastiFrame : public QWidget {
  Q_OBJECT
 public:
  explicit TastiFrame(QWidget* parent = nullptr);
  void Mostra(const StatoTastiera* st) { st_ = st; update(); }
  // The key under a point of the frame (pixels), -1 for none; y in the key, in twips.
  static int Tasto(const QPoint& p, int* yTwips = nullptr);
  // The centre of key i, in pixels of the frame (tests and the marker).
  static QPoint CentroTasto(int i, int yTwips = 500);

 signals:
  void Premuto(int tasto);
  void Rilasciato(int tasto);
  void Sopra(int tasto, int yTwips);
  void Fuori();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent* e) override;

 private:
  const StatoTastiera* st_ = nullptr;
  int premuto_ = -1;
};

class frmTastiera : public QWidget, public FinestraFiglia {
  Q_OBJECT
 public:
  // Creates the window in the main window's MDI area, runs its load and shows it; an open one is
  // brought to the front.
  static QMdiSubWindow* Mostra(FinestraPrincipale& main);

  frmTastiera(Sistema& sys, FinestraPrincipale& main, QWidget* parent = nullptr);
  ~frmTastiera() override;

  WinImage& Tag() override { return tag_; }

  // Controls.
  TastiFrame* RiquadroTasti;
  QScrollBar* CursoreOttava;                       // octave 0..3
  std::array<QLabel*, 6> EtichetteOttave{};        // "C2".."C7" under the keys
  QLabel* EtichettaCanale;                         // "MIDI Channel"
  QLabel* EtichettaNota;                           // "Note (Number)"
  QLabel* EtichettaSplit;                          // "Split Point"
  QComboBox* ComboCanale;                          // MIDI channel "1".."16"
  QCheckBox* CasellaClickKey;
  QCheckBox* CasellaHoldNote;
  QPushButton* CommHoldChord;
  QPushButton* CommAllNoteOff;
  QPushButton* CommChiudi;
  QPushButton* CommArrPlay;
  QPushButton* CommSongPlay;
  QLineEdit* TestoUltimaNota;                      // last note played
  std::array<CursoreVerticale*, kNumCursori> Cursori{};  // the controller sliders
  std::array<QLabel*, kNumCursori> NomiCursori{};        // slider names
  std::array<QLabel*, kNumCursori> EtichetteValori{};    // slider values
  std::array<QLabel*, kNumCursori> EtichetteMassimo{};   // upper end
  std::array<QLabel*, kNumCursori> EtichetteMinimo{};    // lower end
  QLabel* EtichettaPanDestra;                      // Pan's "R" at the top
  QLabel* EtichettaPanSinistra;                    // Pan's "L" at the bottom
  QLabel* EtichettaPanCentro;                      // Pan's "C" in the middle
  QLabel* EtichettaPanZero;                        // Pan's "0" in the middle
  QLabel* EtichettaBendZero;                       // Bend's "0" in the middle
  QWidget* MarcaSplit;                             // split marker over the keys
  QWidget* RiquadroSplit;                          // split selector's box
  QLabel* TestoNotaSplit;                          // split note
  CursoreVerticale* CursoreSplit;                  // split note 36..96

  const StatoTastiera& Stato() const { return st_; }

  void Form_Load();
  void Form_Unload();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;

 private:
  void CreaControlli();
  // Shows the logic's state in the controls (their signals held meanwhile).
  void Aggiorna();

  Sistema& sys_;
  FinestraPrincipale& main_;
  WinImage tag_;
  StatoTastiera st_;
  Tastiera tastiera_;
  bool caricata_ = false;
  bool scaricata_ = false;
};

}  // namespace vuded
