#pragma once
// The window on a new, untitled arrangement file: File > New Arr prepares the template (bank A's
// file with blank names, the style template with blank style names) and a number 1 to 10, and each
// opening creates a fresh window. Its 64 lines start empty (the code and two spaces); arrangements
// arrive by Paste, with the user styles they use, and leave by Cut. A selection sends the
// arrangement (and, with the option for new files, its user styles when the instrument does not
// hold them); the buttons send ARR PLAY, all 64 arrangements, or the styles. Closing offers to
// save, through Save As while the file has no name. No editor follows this window and the file
// has no database ID.
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "core/files/SalvaDoc.h"
#include "core/files/WinImage.h"
#include "shell/DuePassi.h"
#include "shell/FinestraFiglia.h"

class QComboBox;
class QLineEdit;
class QMdiSubWindow;
class QPushButton;
class QTimer;

namespace vuded {

class FinestraPrincipale;
class Sistema;
class ListaColonne;

// The Save As dialog a window asks for when it saves under a new name.
using CreaDialogoSalva = std::function<std::unique_ptr<DialogoSalva>()>;

class frmArrNew : public QWidget, public FinestraFiglia {
  Q_OBJECT
 public:
  // Creates the window of number sys.fin.NewArrIndex (1..10, already marked in NewArrSlotUsed) in
  // main's MDI area from sys.file.BufFileArr and sys.file.BufSty, runs its load and shows it.
  // Returns its frame; null when the number is not 1..10.
  static QMdiSubWindow* Mostra(FinestraPrincipale& main, CreaDialogoSalva dialogo);

  frmArrNew(Sistema& sys, FinestraPrincipale& main, CreaDialogoSalva dialogo, QWidget* parent = nullptr);
  ~frmArrNew() override;

  // FinestraFiglia.
  WinImage& Tag() override { return tag_; }
  QListWidget* Lista() override;

  // Controls.
  ListaColonne* ListaArr;       // the 64 arrangements in four columns
  QComboBox* ComboStili;        // the styles of the arrangements pasted in; the selected one's style
  QLineEdit* TestoSorgentePcg;  // "User" or "Internal": where the selected arrangement's tracks take
                                // their programs from
  QPushButton* CommArrPlay;
  QPushButton* CommLoad;  // all 64 arrangements; disabled until something is pasted
  QPushButton* CommLS;    // the styles; disabled until a style is pasted
  QPushButton* CommClose;
  // The second phases of the selection, of Load Arr and of Load Styles (10 ms, stopped at design).
  QTimer* TimerSelezione = nullptr;
  QTimer* TimerLoadArr = nullptr;
  QTimer* TimerLoadStyles = nullptr;

  // Window events. Form_QueryUnload returns true to cancel closing.
  void Form_Load();
  bool Form_QueryUnload();
  void Form_Unload();
  void Form_Terminate();

  void ListaArr_Click();
  void TimerSelezione_Timer();
  void TimerLoadArr_Timer();
  void TimerLoadStyles_Timer();
  void CommArrPlay_Click();
  void CommLoad_Click();
  void CommLS_Click();
  void CommClose_Click();
  void ListaArr_KeyDown(int keyCode, int shift);
  void ListaArr_MouseUp(int button, int shift, int x, int y);

  // Line i (0..63) of the list.
  std::string RigaLista(int i) const;

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  void Disponi();

  Sistema& sys_;
  FinestraPrincipale& main_;
  CreaDialogoSalva dialogo_;
  WinImage tag_;
  DuePassi passiClick_;
  DuePassi passiLoad_;
  DuePassi passiStili_;
  bool scaricata_ = false;
  bool terminata_ = false;
};

}  // namespace vuded
