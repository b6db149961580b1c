#pragma once
// The window on the instrument's 16 drum kits: the drum window (kind 10) or the percussion window
// (kind 11), each with its own channel and place. A click auditions the kit (bank select 2 and the
// kit's program change on the window's channel); while the arrangement editor waits for a track's
// program, the click puts the kit into that track instead. Drum windows take part in no clipboard
// command.
//
// Opened from View > Drum / Percussion or by the reopening at start-up: the opener sets
// sys.fin.KindPcgWin and counts it in NumWinPcg; the window is kept in sys.fin.FormDrum(kind) while
// it is open and uncounts itself when it closes.
#include <QWidget>

#include "core/files/WinImage.h"
#include "shell/FinestraFiglia.h"

class QLabel;
class QListWidget;
class QMdiSubWindow;
class QPushButton;

namespace vuded {

class FinestraPrincipale;
class Sistema;

class frmDrum : public QWidget, public FinestraFiglia {
  Q_OBJECT
 public:
  // Creates the window of kind sys.fin.KindPcgWin (10 or 11) in main's MDI area, runs its load and
  // shows it; an open one is brought to the front. Null for another kind.
  static QMdiSubWindow* Mostra(FinestraPrincipale& main);

  frmDrum(Sistema& sys, FinestraPrincipale& main, QWidget* parent = nullptr);
  ~frmDrum() override;

  // FinestraFiglia.
  WinImage& Tag() override { return tag_; }
  QListWidget* List1() override { return List1_; }

  // Controls, by the names the program uses.
  QListWidget* List1_;  // the 16 kits
  QListWidget* List2;   // MIDI channel "1".."16"
  QLabel* Label1;       // "MIDI Channel"
  QPushButton* CommClose;

  void Form_Load();
  void List1_Click();
  void List2_Click();
  void CommClose_Click();
  void Form_Unload();
  void Form_Click() {}

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void Disponi();

  Sistema& sys_;
  FinestraPrincipale& main_;
  WinImage tag_;
  bool scaricata_ = false;
};

}  // namespace vuded
