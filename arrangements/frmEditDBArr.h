#pragma once
// The database editor ("Edit i5DBArr"): the arrangement database as a list of IDs and file names
// (the two bank files first), with Delete (an entry), Open (the file of a row in its window) and
// Add All (every arrangement file of the database's working folder). While it is open it holds
// the database record in sys.file.BufDBArr: lookups use that record, and every change to it (an
// addition from a user arrangement window, the clean-up) refills this list.
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "shell/DuePassi.h"
#include "core/files/WinImage.h"
#include "shell/FinestraFiglia.h"

class QLabel;
class QListWidget;
class QMdiSubWindow;
class QPushButton;
class QTimer;

namespace vuded {

class FinestraPrincipale;
class Sistema;

// The working folder as the label shows it: the folder itself when narrower than 3900 twips, else
// its first three characters, "..." and a tail that fits (larghezza gives a text's width in
// twips).
std::string TestoDirDBArr(const std::string& d, const std::function<int(const std::string&)>& larghezza);

class frmEditDBArr : public QWidget, public FinestraFiglia {
  Q_OBJECT
 public:
  // Creates the one editor in main's MDI area and starts its load (the record is read on the
  // next tick); an open one is brought to the front.
  static QMdiSubWindow* Mostra(FinestraPrincipale& main);
  // Refills the open editor's list from sys.file.BufDBArr (the record has changed under it).
  static void Aggiorna(Sistema& sys);

  frmEditDBArr(Sistema& sys, FinestraPrincipale& main, QWidget* parent = nullptr);
  ~frmEditDBArr() override;

  WinImage& Tag() override { return tag_; }
  QListWidget* Lista() override { return List1_; }
  // Edit > Cut deletes the selected entry, as the Delete button does.
  bool Taglia() override {
    CommDelete_Click();
    return true;
  }
  void Form_Activate() override;

  QListWidget* List1_;   // one row per ID
  QLabel* Label1;        // "File Name"
  QLabel* Label2;        // "ID"
  QLabel* Label3;        // row count
  QLabel* Label4;        // working folder
  QPushButton* CommDelete;
  QPushButton* CommApri;
  QPushButton* CommAddAll;
  QPushButton* CommClose;
  // Second phases: Add All (0), the load (1), opening a row's file (2).
  std::array<QTimer*, 3> Timer{};
  QListWidget* Dir1;     // the folder Add All lists
  QListWidget* File1;    // its arrangement files

  // Two-phase on Timer(1): the first call places the window and shows the status text, the
  // second reads the record and fills the list.
  void Form_Load();
  void List1_Click();
  void List1_KeyDown(int keyCode);
  void List1_MouseUp(int button, int shift, int x, int y);
  // Deletes the entry of the current row (rows 0 and 1, the bank files, never).
  void CommDelete_Click();
  // Opens the file of the current row; two-phase on Timer(2).
  void List1_DblClick();
  void CommApri_Click();
  // Adds every arrangement file of the working folder; two-phase on Timer(0).
  void CommAddAll_Click();
  void CommClose_Click();
  void Timer_Timer(int index);
  void Form_Unload();

  // The list and the count from the record in sys.file.BufDBArr.
  void RiempiLista();
  // True once the load has read the record.
  bool Caricata() const { return caricata_; }

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  void Disponi();
  void Chiudi();
  // The current row is selected: Open on; Delete follows the row.
  void AggPulsanti();

  Sistema& sys_;
  FinestraPrincipale& main_;
  WinImage tag_;
  DuePassi passiAddAll_;
  DuePassi passiLoad_;
  DuePassi passiApri_;
  bool caricata_ = false;
  bool scaricata_ = false;
};

}  // namespace vuded
