#pragma once
// The two-phase pattern of the child windows: a long action first shows its status text (with
// the hourglass) and returns at once, so the text is on screen before the work starts; a 10 ms
// timer then calls the action again, and this second call does the work.
//
// The timer belongs to the window (one named for the action it runs); DuePassi drives it. The
// timer's interval is the phase flag: 10 = armed (the next call is a first phase), 0 = the call
// comes from the tick. Use:
//
//   void frmX::Azione() {
//     if (passi_.PrimaFase([&] { msg.MsgBarraStato(3); })) return;   // first phase
//     ... the work ...                                                // second phase
//     msg.MsgBarraStato(0);
//   }
//
// A second call before the tick repeats only the first phase (status text, timer started again);
// the work runs once, on the tick.
#include <QObject>
#include <QTimer>
#include <functional>

namespace vuded {

class DuePassi {
 public:
  static constexpr int kIntervallo = 10;  // ms; the design interval of every two-phase timer

  // Prepares timer (single shot, 10 ms, stopped) and connects its tick to the action.
  DuePassi(QTimer& timer, std::function<void()> azione);
  DuePassi(const DuePassi&) = delete;
  DuePassi& operator=(const DuePassi&) = delete;

  // True while the next call of the action is a first phase.
  bool Armato() const { return timer_.interval() == kIntervallo; }

  // Call at the top of the action. Armed: runs mostraStato, starts the timer and returns true (the
  // action returns). Not armed (the call from the tick): sets the interval back to 10 and returns
  // false (the action does its work).
  bool PrimaFase(const std::function<void()>& mostraStato);

  // The tick: stops the timer, sets its interval to 0 and calls the action again. Connected to the
  // timer; public so a window's own tick handler can run it.
  void Scatto();

  QTimer& timer() { return timer_; }

 private:
  QTimer& timer_;
  std::function<void()> azione_;
};

// A window's timer by its name: single shot, at the design interval (10 ms), stopped.
QTimer* TimerFinestra(QObject* genitore, const char* nome);

}  // namespace vuded
