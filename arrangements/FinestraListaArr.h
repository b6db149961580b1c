#pragma once
// What the arrangement list windows (a bank, a user file, a new file) do alike: their list of 64
// lines in columns with its click wiring, Delete key and right button, their layout, the Edit and
// ARR PLAY buttons, the way they enter the MDI area and the way they close. The arrangement
// editor, the database editor and the find window use the steps that are not about the list
// (entering the MDI area once, where a window stands, closing).
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <initializer_list>
#include <string>

#include "core/files/WinImage.h"

class QBoxLayout;
class QCloseEvent;
class QComboBox;
class QEvent;
class QLineEdit;
class QListWidget;
class QMdiSubWindow;
class QPushButton;
class QWidget;

namespace vuded {

class EditorLink;
class Messaggi;
class FinestraPrincipale;
class Sistema;

constexpr int kColonneListaArr = 4;

// The list's look and size (the size its lines need in its font), the styles box and the ID box
// as read-only displays.
void PreparaListaArr(QListWidget* lista, QComboBox* stili, QLineEdit* id);
void CarattereListaArr(QListWidget* lista);
void DimensionaListaArr(QLineEdit* id, QComboBox* stili);

// The window's layout: the list over the rows of controls given, within the margin.
void ColonnaListaArr(QWidget* finestra, QListWidget* lista, std::initializer_list<QBoxLayout*> righe);

// The list's click: a press on a line (right presses never reach the list), and a new current
// line that is selected (keys, or a line set from code); getting the focus makes a line current
// without selecting it, which is no click. filtro receives the viewport's events (for
// TastoDestroListaArr).
void CollegaClickListaArr(QListWidget* lista, QWidget* filtro, const std::function<void()>& click,
                          const std::function<void()>& doppioClick);

// For the window's event filter: a right-button event on the list's viewport never changes the
// selection; its release calls mouseUp(2, shift, x, y). True when the event was taken.
bool TastoDestroListaArr(QListWidget* lista, QObject* oggetto, QEvent* evento,
                         const std::function<void(int, int, int, int)>& mouseUp);

// For the window's event filter: the Delete key on the list calls canc(shift). True when the event
// was taken.
bool TastoCancListaArr(QListWidget* lista, QObject* oggetto, QEvent* evento, const std::function<void(int)>& canc);

// Line i of the list (empty past its end), and its replacement.
std::string TestoRigaListaArr(const QListWidget* lista, int i);
void SetTestoRigaListaArr(QListWidget* lista, int i, const std::string& riga);

// The name of the instrument style a record names, empty when it names none.
QString NomeStileInterno(const std::array<std::string, 80>& stili, const std::string& rec);

// ARR PLAY with the monitor showing it.
void InviaArrPlayMonitor(Sistema& sys);

// The Edit button on the current line: an editor already open (on another window's arrangement)
// follows it as a new selection, no change lost; else the editor takes it. The button is disabled,
// then the editor shown.
void ApriEditorSuListaArr(EditorLink& editor, Messaggi& msg, const WinImage& image,
                          const QListWidget* lista, QPushButton* commEdit);

// The window's frame when it is open (brought to the front), else null: the windows that open once.
QMdiSubWindow* AttivaSeAperta(FinestraPrincipale& main, QMdiSubWindow* istanza);

// A new window in main's MDI area: recorded in istanza, loaded (formLoad), then shown.
QMdiSubWindow* InserisciFinestraArr(FinestraPrincipale& main, QPointer<QMdiSubWindow>& istanza, QWidget* finestra,
                                    const std::function<void()>& formLoad);

// The window's frame sized to its contents and placed (twips), or the window alone outside an MDI
// area.
void PosizionaFinestraArr(FinestraPrincipale& main, QWidget* finestra, int top, int left);

// The window's closeEvent: queryUnload true keeps it open; else unload runs and it closes.
void EventoChiusuraArr(QCloseEvent* e, const std::function<bool()>& queryUnload,
                       const std::function<void()>& unload);

// Where the window stands (twips): its frame's top and left, or its own outside an MDI area.
void PosizioneFinestraArr(const QWidget* finestra, int& top, int& left);

// Closes the window through its frame when it has one.
void ChiudiFinestraArr(QWidget* finestra);

}  // namespace vuded
