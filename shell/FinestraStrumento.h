#pragma once
// What the child windows share about their frame: a new one enters the MDI area, is loaded and
// shown; opening again a window the program keeps one of (the keyboard, the global parameters...)
// brings the open one to the front; a new one is placed where the last was left, and its place is
// read back in twips when it closes.
#include <QMdiSubWindow>
#include <QWidget>

#include "shell/FinestraPrincipale.h"
#include "shell/Sistema.h"
#include "shell/Twips.h"

namespace vuded {

// The window's frame (null outside an MDI area).
inline QMdiSubWindow* CorniceDi(const QWidget* finestra) {
  return qobject_cast<QMdiSubWindow*>(finestra->parentWidget());
}

// A new window in main's MDI area: recorded in istanza when one is given (a window of which
// several may be open has none), loaded (Form_Load) and shown.
template <class F>
QMdiSubWindow* InserisciStrumento(FinestraPrincipale& main, F* finestra, Finestra* istanza = nullptr) {
  QMdiSubWindow* cornice = main.AggiungiFiglio(finestra);
  if (istanza) *istanza = cornice;
  finestra->Form_Load();
  cornice->show();
  return cornice;
}

// The window of istanza brought to the front when it is open; else a new F(main.sys, main) in
// main's MDI area, recorded in istanza, loaded (Form_Load) and shown.
template <class F>
QMdiSubWindow* MostraStrumento(FinestraPrincipale& main, Finestra& istanza) {
  if (istanza) {
    main.AttivaFiglio(istanza);
    return istanza;
  }
  return InserisciStrumento(main, new F(main.sys, main), &istanza);
}

// The frame sized to its contents, at least larghezzaMinima pixels wide, and placed at top/left
// (twips, checked by the main window against its MDI area); outside an MDI area the window is
// only sized.
inline void PosizionaStrumento(FinestraPrincipale& main, QWidget* finestra, int top, int left,
                               int larghezzaMinima = 0) {
  if (QMdiSubWindow* cornice = CorniceDi(finestra)) {
    cornice->adjustSize();
    if (cornice->width() < larghezzaMinima) cornice->resize(larghezzaMinima, cornice->height());
    main.PosizionaFiglio(cornice, top, left);
  } else {
    finestra->adjustSize();
  }
}

// Where the frame is (the window itself outside an MDI area), in twips.
inline void PosizioneInTwips(const QWidget* finestra, int& top, int& left) {
  const QWidget* cornice = CorniceDi(finestra) ? static_cast<const QWidget*>(CorniceDi(finestra)) : finestra;
  top = PixelATwips(cornice->y());
  left = PixelATwips(cornice->x());
}

// Closes the window through its frame when it has one.
inline void ChiudiFinestra(QWidget* finestra) {
  if (QMdiSubWindow* cornice = CorniceDi(finestra))
    cornice->close();
  else
    finestra->close();
}

}  // namespace vuded
