#pragma once
// The editor link of the running program: the arrangement windows reach the editor's state
// (Sistema::editArr) and its window (frmEditArr) through it. The program-list windows use it for
// a program pick (AssegnaProgram).
#include <QPointer>
#include <string>

#include "arrangements/EditorLink.h"

namespace vuded {

class Sistema;
class frmEditArr;
class frmMain;

class LinkEditArr : public EditorLink {
 public:
  explicit LinkEditArr(Sistema& sys) : sys_(sys) {}

  // The main window the editor opens in (set once it exists).
  void Collega(frmMain* main);

  bool EditArrAperto() const override;
  bool EditArrModificato() const override;
  void SetEditArrModificato(bool modificato) override;
  std::string CaptionEditArr() const override;
  int KindSorgenteRecArr() const override;
  int NumFinestraSorgenteRecArr() const override;
  void EstraiArr(const WinImage& image, int idx) override;
  void VisualizzaArr() override;
  int AggFileArr() override;
  // An editor already open is only brought to the front: its record and controls stay.
  void MostraEditArr() override;
  bool ChiudiEditArr() override;

  // A click on line indice of a program list (lista: that window's image) while PickProgram is
  // set: the program goes into the selected track, is shown in the editor and sent. False when
  // nothing was picked.
  bool AssegnaProgram(int indice, const WinImage& lista);

  // The editor window, or null when it is not open.
  frmEditArr* Finestra() const;

 private:
  Sistema& sys_;
  QPointer<frmMain> main_;
};

}  // namespace vuded
