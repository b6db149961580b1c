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
  TastiFrame* Frame1;
  QScrollBar* HScroll1;                  // octave 0..3
  std::array<QLabel*, 9> Label1{};       // 0..5 octaves, 6 "MIDI Channel", 7 "Note (Number)", 8 "Split Point"
  QComboBox* List1;                      // MIDI channel "1".."16"
  QCheckBox* CheckClickKey;
  QCheckBox* CheckHoldNote;
  QPushButton* CommHoldChord;
  QPushButton* CommAllNoteOff;
  QPushButton* CommChiudi;
  QPushButton* CommArrPlay;
  QPushButton* CommSongPlay;
  QLineEdit* Text1;                      // last note played
  std::array<CursoreVerticale*, kNumCursori> VScroll{};
  std::array<QLabel*, 14> Label2{};      // slider names; 11 "R", 12 "L", 13 "C"
  std::array<QLabel*, kNumCursori> Label3{};  // slider values
  std::array<QLabel*, kNumCursori> Label4{};  // upper end
  std::array<QLabel*, 13> Label5{};      // lower end; 11 bend "0", 12 pan "0"
  QWidget* Picture1;                     // split marker
  QWidget* Picture2;                     // split selector's box
  QLabel* Text3;                         // split note
  CursoreVerticale* VScroll1;            // split note 36..96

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
