#pragma once
// The window on one program file: an opened ".pcg"/".pcc" file (kind 12) or a new, untitled one
// (kind 13). Its 64 programs ("+" marks a program that only refers to one of the instrument's
// programs), the MIDI channel of its auditions, Load Pcg/c (every program up to the last named
// one in one program dump), SONG PLAY and Close. A click auditions the program, or sends it alone
// as a program dump when the Change Program option is off and the program is the file's own; while
// the arrangement editor waits for a track's program, the click puts the program into that track
// instead. Source and target of Copy, Cut and Paste of programs; closing a changed file asks to
// save it.
//
// The window of slot sys.fin.SlotPcgU is shown by the main window's ShowPcgU once the opener has
// read the file into sys.file.BufFilePcg (DirFilePcg, NomeFilePcg, RdOnlyPcg set) or, for a new
// file, the template; the opener counts it in NumWinPcg and marks the slot, the window uncounts
// itself and frees the slot when it closes.
#include <array>
#include <functional>
#include <memory>

#include "core/files/SalvaDoc.h"
#include "programs/FinestraPcg.h"
#include "shell/DuePassi.h"

class QMdiSubWindow;
class QPushButton;
class QTimer;

namespace vuded {

class FinestraPrincipale;
class Sistema;

// The Save As dialog a closing untitled window shows (the main window gives its own).
using FabbricaDialogoSalva = std::function<std::unique_ptr<DialogoSalva>()>;

class frmPcgUN : public FinestraPcg {
  Q_OBJECT
 public:
  // Creates the window of kind (12 or 13) in slot sys.fin.SlotPcgU in main's MDI area, runs its
  // load and shows it; an open one is brought to the front. Null for another kind or slot, or a
  // path longer than a window holds (the slot is given back).
  static QMdiSubWindow* Mostra(FinestraPrincipale& main, int kind, FabbricaDialogoSalva dialogo = {});

  frmPcgUN(Sistema& sys, FinestraPrincipale& main, int kind, FabbricaDialogoSalva dialogo = {},
           QWidget* parent = nullptr);
  ~frmPcgUN() override;

  // Controls (ListaPcg holds the 64 programs).
  QPushButton* CommLoad;
  QPushButton* CommSongPlay;
  // The waits before a send, 10 ms and stopped at design (the two-phase pattern): TimerInvio[0]
  // before Load's dump, TimerInvio[1] before what a click on a program sends.
  std::array<QTimer*, 2> TimerInvio{};

  void Form_Load();
  void ListaPcg_Click() override;
  void ListaPcg_KeyDown(int keyCode);
  void ListaPcg_MouseUp(int button);
  void ListaCanali_Click() override;
  void CommLoad_Click();
  void CommSongPlay_Click();
  void TimerInvio_Timer(int index);
  // True to keep the window open (a changed file whose saving was cancelled).
  bool Form_QueryUnload();
  void Form_Unload();

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  const int kind_;
  FabbricaDialogoSalva dialogo_;
  DuePassi passiLoad_;
  DuePassi passiClick_;
  bool PcgUNLoading = false;
};

}  // namespace vuded
