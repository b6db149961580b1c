#pragma once
// The window on one of the instrument's two arrangement banks, A (file "i5ArrA") or B ("i5ArrB"):
// the 64 arrangements in four columns, the styles they use, and on each selection the selected
// arrangement sent as a one-record dump followed by ARR PLAY. It opens the arrangement editor on
// the selected arrangement, refreshes the editor on a new selection, and asks to save the bank
// file when it closes with changes.
//
// The window is built by the main window's ShowArrAB for sys.fin.CurBankAB, after the bank file has been
// read into sys.file.BufFileArr (Mostra below).
#include <QWidget>
#include <string>

#include "shell/DuePassi.h"
#include "arrangements/EditorLink.h"
#include "core/files/WinImage.h"
#include "shell/FinestraFiglia.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMdiSubWindow;
class QPushButton;
class QTimer;

namespace vuded {

class FinestraPrincipale;
class Sistema;
class ListaColonne;

class frmArrAB : public QWidget, public FinestraFiglia {
  Q_OBJECT
 public:
  // Creates the window of bank sys.fin.CurBankAB (1 or 2) in main's MDI area, runs its load and
  // shows it; an open window of that bank is brought to the front instead. Returns its frame.
  static QMdiSubWindow* Mostra(FinestraPrincipale& main, EditorLink& editor = EditorAssente());

  frmArrAB(Sistema& sys, FinestraPrincipale& main, EditorLink& editor = EditorAssente(),
           QWidget* parent = nullptr);
  ~frmArrAB() override;

  // FinestraFiglia.
  WinImage& Tag() override { return tag_; }
  QListWidget* Lista() override;
  QPushButton* CommEdit() override { return CommEdit_; }
  EditorLink* Editor() override { return &editor_; }

  // Controls.
  ListaColonne* ListaArr;            // the bank's 64 arrangements in four columns
  QComboBox* ComboStili;             // the styles the arrangements use; the selected one's style
  QLabel* EtichettaID = nullptr;     // "ID"
  QLabel* EtichettaStile = nullptr;  // "Style"
  QLineEdit* TestoID;                // the bank's number, or the selected arrangement's ID
  QPushButton* CommArrPlay;
  QPushButton* CommEdit_;
  QPushButton* CommClose;
  QTimer* TimerSelezione = nullptr;  // the selection's second phase

  // Window events. Form_Load runs once the window is in the MDI area (it places its frame);
  // Form_QueryUnload returns true to cancel closing.
  void Form_Load();
  void Form_Activate() override;
  bool Form_QueryUnload();
  void Form_Unload();

  // The selection (public: the find window calls it too). Two-phase on TimerSelezione.
  void ListaArr_Click();
  void TimerSelezione_Timer();
  void ListaArr_DblClick();
  void ListaArr_MouseUp(int button, int shift, int x, int y);
  void CommArrPlay_Click();
  void CommEdit_Click();
  void CommClose_Click();

  // Line i (0..63) of the list, and its replacement (the editor renames the source line).
  std::string RigaLista(int i) const;
  void SetRigaLista(int i, const std::string& riga);

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  void Disponi();
  void CaricaLista();

  Sistema& sys_;
  FinestraPrincipale& main_;
  EditorLink& editor_;
  WinImage tag_;
  DuePassi passiClick_;
};

}  // namespace vuded
