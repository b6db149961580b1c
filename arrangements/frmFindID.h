#pragma once
// Find by ID: a small tool window in which the user types an arrangement's ID (file number x 100
// + the two-digit list code) and presses OK or Enter. Numbers 1 and 2 are the banks A and B, any
// other number a file of the arrangement database. The window opens (or reuses) the window on
// that file and selects the arrangement there, which sends it as a click would.
#include <QWidget>
#include <string>

#include "core/files/WinImage.h"
#include "shell/FinestraFiglia.h"

class QLabel;
class QLineEdit;
class QMdiSubWindow;
class QPushButton;
class QTimer;

namespace vuded {

class FinestraPrincipale;
class Sistema;

// An ID typed into the window: at least 3 digits, the last two each 1..8. numeroFile is the value
// without its last two digits, indice the list index 0..63 of the code. False when refused.
struct IDCercato {
  int numeroFile = 0;
  int indice = 0;
};
bool ValidaIDFind(const std::string& testo, IDCercato& id);

class frmFindID : public QWidget, public FinestraFiglia {
  Q_OBJECT
 public:
  // Creates the one find window in main's MDI area, runs its load and shows it; an open one is
  // brought to the front.
  static QMdiSubWindow* Mostra(FinestraPrincipale& main);

  frmFindID(Sistema& sys, FinestraPrincipale& main, QWidget* parent = nullptr);
  ~frmFindID() override;

  WinImage& Tag() override { return tag_; }
  void Form_Activate() override;

  QLineEdit* TestoID;      // the ID (at most 5 characters)
  QPushButton* CommOK;
  QLabel* EtichettaID;     // "ID"
  QTimer* TimerRicerca;    // the search's second phase (10 ms)

  void Form_Load();
  void TestoID_KeyDown(int keyCode);
  // First phase: the status text, then the timer.
  void CommOK_Click();
  void TimerRicerca_Timer();
  void Form_Unload();
  // The search.
  void TrovaID();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void Disponi();
  // The database file number: its file opened (or reused) and the arrangement selected.
  void TrovaNelDatabase(int numeroFile, const std::string& t);

  Sistema& sys_;
  FinestraPrincipale& main_;
  WinImage tag_;
  bool scaricata_ = false;
};

}  // namespace vuded
