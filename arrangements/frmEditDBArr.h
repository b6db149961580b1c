#pragma once
// The database editor ("Edit i5DBArr"): the arrangement database as a list of IDs and file names
// (the two bank files first), with Delete (an entry), Open (the file of a row in its window) and
// Add All (every arrangement file of the database's working folder). While it is open it holds
// the database record in sys.file.BufDBArr: lookups use that record, and every change to it (an
// addition from a user arrangement window, the clean-up) refills this list.
#include <QWidget>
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
  QListWidget* Lista() override { return ListaDBArr; }
  // Edit > Cut deletes the selected entry, as the Delete button does.
  bool Taglia() override {
    CommDelete_Click();
    return true;
  }
  void Form_Activate() override;

  QListWidget* ListaDBArr;           // one row per ID
  QLabel* EtichettaNomeFile;         // "File Name"
  QLabel* EtichettaID;               // "ID"
  QLabel* EtichettaConto;            // row count
  QLabel* EtichettaCartella;         // working folder
  QPushButton* CommDelete;
  QPushButton* CommApri;
  QPushButton* CommAddAll;
  QPushButton* CommClose;
  QListWidget* ListaCartella;        // the folder Add All lists
  QListWidget* ListaFileCartella;    // its arrangement files
  // The second phases of Add All, of the load and of opening a row's file.
  QTimer* TimerAddAll;
  QTimer* TimerCaricamento;
  QTimer* TimerApertura;

  // Two-phase on TimerCaricamento: the first call places the window and shows the status text, the
  // second reads the record and fills the list.
  void Form_Load();
  void ListaDBArr_Click();
  void ListaDBArr_KeyDown(int keyCode);
  void ListaDBArr_MouseUp(int button, int shift, int x, int y);
  // Deletes the entry of the current row (rows 0 and 1, the bank files, never).
  void CommDelete_Click();
  // Opens the file of the current row; two-phase on TimerApertura.
  void ListaDBArr_DblClick();
  void CommApri_Click();
  // Adds every arrangement file of the working folder; two-phase on TimerAddAll.
  void CommAddAll_Click();
  void CommClose_Click();
  void TimerAddAll_Timer();
  void TimerCaricamento_Timer();
  void TimerApertura_Timer();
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
