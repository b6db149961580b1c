#pragma once
// What the program windows (banks A-E, drum kits and percussion, program files) share on screen:
// the program list with its click wiring and right button, the MIDI channel list, their look and
// size, and the way a window enters the MDI area, is placed and closes.
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

class QEvent;
class QLabel;
class QListWidget;
class QMdiSubWindow;
class QObject;
class QString;
class QWidget;

namespace vuded {

class FinestraPrincipale;

// The program list: Arial, one line per program, wide and tall enough to read 16 lines of 14
// characters whatever the system font; multi selects several lines (Copy, Cut, Paste).
void PreparaListaPcg(QListWidget* lista, bool multi);
// The channel list "1".."16" with its label "MIDI Channel".
void PreparaCanali(QListWidget* canali, QLabel* etichetta);

// The lines (bytes, shown as Latin-1), replacing what the list held.
void RiempiListaPcg(QListWidget* lista, const std::vector<std::string>& righe);
// Line i as bytes (empty past the end); all the lines.
std::string RigaListaPcg(const QListWidget* lista, int i);
std::vector<std::string> RigheListaPcg(const QListWidget* lista);

// A click on the list: a press on a line, and a new current line that is selected (keys); getting
// the focus makes a line current without selecting it, which is no click. filtro receives the
// viewport's events (for TastoDestroPcg).
void CollegaClickPcg(QListWidget* lista, QWidget* filtro, const std::function<void()>& click);
// For the window's event filter: a right-button event on the list's viewport never changes the
// selection; its release calls mouseUp(2). True when the event was taken.
bool TastoDestroPcg(QListWidget* lista, QObject* oggetto, QEvent* evento, const std::function<void(int)>& mouseUp);

// The window's frame (null outside an MDI area).
QMdiSubWindow* CorniceDi(const QWidget* finestra);
// A new window in main's MDI area: recorded in istanza, loaded (formLoad), then shown.
QMdiSubWindow* InserisciFinestraPcg(FinestraPrincipale& main, QPointer<QMdiSubWindow>* istanza, QWidget* finestra,
                                    const std::function<void()>& formLoad);
// The frame sized to its contents and placed at top/left (twips, from the settings: checked by
// the main window against its MDI area).
void PosizionaFinestraPcg(FinestraPrincipale& main, QWidget* finestra, int top, int left);
// The width a frame needs to show caption whole in its title bar (pixels).
int LarghezzaCaption(const QString& caption);
// Closes the window through its frame when it has one.
void ChiudiFinestraPcg(QWidget* finestra);

}  // namespace vuded
