#pragma once
// The window on one of the instrument's internal program banks A to E (kinds 5 to 9): the
// bank's 64 program names, the MIDI channel of its auditions and Close. A click auditions the program
// (bank select and program change on the window's channel); while the arrangement editor waits for
// a track's program, the click puts the program into that track instead. A bank is a source of
// Copy; nothing in it ever changes.
//
// A new window each time it is opened (View > Program A..E, or the reopening at start-up): the
// opener sets sys.fin.KindPcgWin and counts it in NumWinPcg; the window uncounts itself when it
// closes.
#include "programs/FinestraPcg.h"

class QMdiSubWindow;

namespace vuded {

class FinestraPrincipale;
class Sistema;

class frmPcgAE : public FinestraPcg {
  Q_OBJECT
 public:
  // Creates the window of kind sys.fin.KindPcgWin (5..9) in main's MDI area, runs its load and
  // shows it. Null for another kind.
  static QMdiSubWindow* Mostra(FinestraPrincipale& main);

  frmPcgAE(Sistema& sys, FinestraPrincipale& main, QWidget* parent = nullptr);
  ~frmPcgAE() override;

  // ListaPcg holds the 64 programs.
  void Form_Load();
  void ListaPcg_Click() override;
  void ListaPcg_MouseUp(int button);
  void ListaCanali_Click() override;
  void Form_Unload();
  void Form_Click() {}

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  bool ListLoading = false;
};

}  // namespace vuded
