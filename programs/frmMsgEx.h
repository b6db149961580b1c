#pragma once
// The MIDI monitor: a child window with one read-only text box in which the senders echo the
// messages they send (Invio::VisMsgEx). The window only opens, sizes itself, follows resizing and
// remembers its size and position; its text is written through MonitorMsgEx.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>

#include "core/messages/Messaggi.h"
#include "core/midi/Invio.h"
#include "core/midi/Strumento.h"
#include "shell/StatoMsgEx.h"

class QMdiArea;
class QMdiSubWindow;
class QPlainTextEdit;

namespace vuded {

// What the main window does when the monitor loads, is activated and unloads.
struct AgganciMsgEx {
  std::function<void()> Caricata;   // NumWinTool + 1; mnuChiudi enabled
  std::function<void()> Attivata;   // mnuSalva, mnuSalvaAs disabled; mnuModifica too unless mnuAggArr is enabled
  std::function<void()> Scaricata;  // mnuMsgEx enabled (follow StatoMsgEx); NumWinTool - 1; AggMenuFinestre
};

class frmMsgEx : public QWidget {
  Q_OBJECT
 public:
  frmMsgEx(StatoMsgEx& stato, Messaggi& msg, AgganciMsgEx agganci, QWidget* genitore = nullptr);
  ~frmMsgEx() override;

  QPlainTextEdit* TestoMessaggi;  // the messages sent, read-only

  // Load: caption, size and position from StatoMsgEx, TestoMessaggi emptied and placed. Call
  // after the window has been put into its sub-window (or without one for a top-level window).
  void Form_Load();
  // Unload: remembers size and position, enables mnuMsgEx. Runs once, from the close.
  void Form_Unload();

  // The window's frame: its MDI sub-window, or the widget itself.
  QWidget* Cornice();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void Form_Activate();

  StatoMsgEx& stato_;
  Messaggi& msg_;
  AgganciMsgEx agganci_;
  bool caricata_ = false;
  bool scaricata_ = false;
};

// The monitor as the senders see it, and the View menu's open procedure.
class MonitorMsgEx : public MonitorMidi {
 public:
  MonitorMsgEx(StatoMsgEx& stato, Messaggi& msg, AgganciMsgEx agganci = {});

  // View > MIDI messages: shows the window modeless (in area when given, else top-level),
  // disables mnuMsgEx and sets LogMonitor. Returns the window (the open one when already open).
  frmMsgEx* Apri(StatoStrumento& strumento, QMdiArea* area = nullptr);
  frmMsgEx* Finestra() const { return finestra_; }

  bool Aperto() const override;
  void Svuota() override;
  void Accoda(const std::string& testo) override;

 private:
  StatoMsgEx& stato_;
  Messaggi& msg_;
  AgganciMsgEx agganci_;
  QPointer<frmMsgEx> finestra_;
};

}  // namespace vuded
