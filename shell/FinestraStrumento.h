#pragma once
// What the windows the program keeps one of (the keyboard, the global parameters...) share about
// their frame: opening one again brings the open one to the front, a new one is placed where the
// last was left, and its place is read back in twips when it closes.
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

// The window of istanza brought to the front when it is open; else a new F(main.sys, main) in
// main's MDI area, recorded in istanza, loaded (Form_Load) and shown.
template <class F>
QMdiSubWindow* MostraStrumento(FinestraPrincipale& main, Finestra& istanza) {
  if (istanza) {
    main.AttivaFiglio(istanza);
    return istanza;
  }
  auto* finestra = new F(main.sys, main);
  QMdiSubWindow* cornice = main.AggiungiFiglio(finestra);
  istanza = cornice;
  finestra->Form_Load();
  cornice->show();
  return cornice;
}

// The frame sized to its contents and placed at top/left (twips, checked by the main window
// against its MDI area); outside an MDI area the window is only sized.
inline void PosizionaStrumento(FinestraPrincipale& main, QWidget* finestra, int top, int left) {
  if (QMdiSubWindow* cornice = CorniceDi(finestra)) {
    cornice->adjustSize();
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
