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
#include "programs/FinestraPcg.h"

class QMdiSubWindow;

namespace vuded {

class FinestraPrincipale;
class Sistema;

class frmDrum : public FinestraPcg {
  Q_OBJECT
 public:
  // Creates the window of kind sys.fin.KindPcgWin (10 or 11) in main's MDI area, runs its load and
  // shows it; an open one is brought to the front. Null for another kind.
  static QMdiSubWindow* Mostra(FinestraPrincipale& main);

  frmDrum(Sistema& sys, FinestraPrincipale& main, QWidget* parent = nullptr);
  ~frmDrum() override;

  // ListaPcg holds the 16 kits.
  void Form_Load();
  void ListaPcg_Click() override;
  void ListaCanali_Click() override;
  void Form_Unload();
  void Form_Click() {}

 protected:
  void closeEvent(QCloseEvent* e) override;
  // The right button does nothing on the kit list (no pop-up menu here, and no audition).
  bool eventFilter(QObject* oggetto, QEvent* evento) override;
};

}  // namespace vuded
