// The exit: File > Exit and the window's close. The exit's first half saves which windows are open
// and closes the child windows (any of them may keep the program open); then, while bytes are
// still on their way to the instrument, the window waits, painting and following the send on the
// status line, before its second half saves the settings and closes the MIDI port. An exit that
// stops gives the saved file-window records back.
#include <QCloseEvent>
#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

#include "app/frmMain.h"
#include "shell/Avvio.h"

namespace vuded {

void frmMain::mnuExit_Click() { close(); }

void frmMain::MDIForm_QueryUnload() {
  for (int k = 1; k <= 16; ++k) {
    apertiArr_[static_cast<std::size_t>(k)] = sys.config.ArrWinTab[static_cast<std::size_t>(k)].OpenFlag;
    apertiPcg_[static_cast<std::size_t>(k)] = sys.config.PcgWinTab[static_cast<std::size_t>(k)].OpenState;
  }
  // A bank window's reopen flag counts only while the window really is open: one left set by an
  // exit that was refused after the windows had closed is cleared here, so the bank does not
  // reopen at the next start although it was closed.
  for (int k : {1, 2})
    if (!FinestraDiKind(k)) sys.config.WinPosAB[static_cast<std::size_t>(k)].OpenFlag = 0;
  for (int k = 5; k <= 11; ++k)
    if (!FinestraDiKind(k)) sys.config.WinPosBank[static_cast<std::size_t>(k)].OpenFlag = 0;
  sys.avvio.AppInChiusura = true;
  if (sys.fin.FormFindID) sys.fin.FormFindID->close();
  if (sys.fin.FormEditDBArr) sys.fin.FormEditDBArr->close();
  PrimaMetaChiusura(sys.avvio, sys.config);
}

bool frmMain::MDIForm_Unload() {
  SalvaPosizione();
  sys.MsgExInConfig();
  sys.config.OptCaricaArr = mnuCaricaArr->isChecked();
  sys.config.OptBarraStato = mnuVisBarraStato->isChecked();
  sys.config.MidiThru = mnuMIDIThru->isChecked();
  return SecondaMetaChiusura(sys.avvio, sys.config, sys.strumento, sys.midi, sys.msg);
}

void frmMain::AnnullaChiusura() {
  // The exit stopped (a child window kept the program open, or the exit was refused): it is no
  // longer under way, and the saved file-window records again say which windows are open (a
  // record of a window closed meanwhile is no longer open).
  sys.avvio.AppInChiusura = false;
  for (int k = 1; k <= 16; ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    sys.config.ArrWinTab[i].OpenFlag = sys.fin.slot.ArrUSlotUsed[i - 1] != 0 ? apertiArr_[i] : 0;
    sys.config.PcgWinTab[i].OpenState = sys.fin.slot.PcgUSlotUsed[i - 1] != 0 ? apertiPcg_[i] : 0;
  }
}

void frmMain::TimerUscita_Timer() {
  SeguiInvio();
  if (sys.InvioSulFilo()) return;
  timerUscita_->stop();
  uscitaInAttesa_ = false;
  close();  // the exit goes on where it waited
}

void frmMain::AttendiFineInvio() {
  uscitaInAttesa_ = true;
  menuBar()->setEnabled(false);  // nothing new is queued meanwhile
  sys.msg.SeguiInvioInUscita();
  timerUscita_->start();
}

void frmMain::closeEvent(QCloseEvent* e) {
  // Waiting for a send already: a second Exit changes nothing.
  if (uscitaInAttesa_) {
    e->ignore();
    return;
  }
  if (!figliChiusi_) {
    MDIForm_QueryUnload();
    QList<QPointer<QMdiSubWindow>> figli;
    for (QMdiSubWindow* s : mdiArea->subWindowList()) figli << s;
    for (const QPointer<QMdiSubWindow>& s : figli) {
      if (s && !s->close()) {
        AnnullaChiusura();
        e->ignore();
        return;
      }
    }
    figliChiusi_ = true;
  }
  // Closing the port delivers what is queued first: over a paced transport that takes seconds,
  // which the window spends painting and showing the bytes left, not blocked in the close.
  if (sys.InvioSulFilo()) {
    e->ignore();
    AttendiFineInvio();
    return;
  }
  figliChiusi_ = false;
  menuBar()->setEnabled(true);
  if (MDIForm_Unload()) {
    AnnullaChiusura();
    e->ignore();
    return;
  }
  e->accept();
}

}  // namespace vuded
