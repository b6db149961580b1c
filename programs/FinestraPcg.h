#pragma once
// What the program windows (banks A-E, drum kits and percussion, program files) share on screen:
// the program list with its click wiring and right button, the MIDI channel list, their look and
// size; and FinestraPcg, the part of the windows themselves that is the same in each (their frames
// enter the MDI area, are placed and close through shell/FinestraStrumento.h).
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/files/WinImage.h"
#include "shell/FinestraFiglia.h"

class QEvent;
class QLabel;
class QListWidget;
class QObject;
class QPushButton;

namespace vuded {

class FinestraPrincipale;
class Sistema;
struct WinPosRec;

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

// A program window's common part: the program list ListaPcg (a click calls ListaPcg_Click), the
// channel list ListaCanali with its label (ListaCanali_Click), Close, the window's image and its
// caption.
class FinestraPcg : public QWidget, public FinestraFiglia {
  Q_OBJECT
 public:
  ~FinestraPcg() override;

  // FinestraFiglia.
  WinImage& Tag() override { return tag_; }
  QListWidget* Lista() override { return ListaPcg; }

  // Controls.
  QListWidget* ListaPcg;         // the programs
  QListWidget* ListaCanali;      // MIDI channel "1".."16"
  QLabel* EtichettaCanale;       // "MIDI Channel"
  QPushButton* CommClose;

  virtual void ListaPcg_Click() = 0;
  virtual void ListaCanali_Click() = 0;
  void CommClose_Click();

 protected:
  // nome: the window's object name.
  FinestraPcg(Sistema& sys, FinestraPrincipale& main, const char* nome, QWidget* parent);

  // The program list on the left (multi: several lines can be selected); on the right the
  // channel, then the buttons given and Close at the bottom. Close takes its text.
  void Disponi(bool multi, std::initializer_list<QWidget*> bottoni = {});
  void AggiornaCaption();
  // The frame sized to its contents, wide enough for its whole caption, and placed at top/left
  // (twips, from the settings: checked by the main window against its MDI area).
  void Posiziona(int top, int left);

  // The bank windows (A-E, drum kits and percussion), one record each in the settings. At the
  // opening: a window opened for the first time is placed at the top left and marked for
  // reopening until the user closes it.
  WinPosRec& ApriRecordBanca(int kind);
  // At the closing: the frame's place; closed by the user, the window is not reopened at the next
  // start, closed by the exit it is.
  WinPosRec& ChiudiRecordBanca(int kind);
  // Channel c chosen in ListaCanali: the image, the bank's record and the caption follow.
  void CanaleBanca(int c);

  Sistema& sys_;
  FinestraPrincipale& main_;
  WinImage tag_;
  bool scaricata_ = false;
};

}  // namespace vuded
