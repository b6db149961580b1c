#pragma once
// The editor link of the running program: the arrangement windows reach the editor's state
// (Sistema::editArr) and its window (frmEditArr) through it. The program-list windows use it for
// a program pick (AssegnaProgram). The main window builds it (main: where the editor opens) and
// hands it to Sistema::linkEditArr.
#include <string>

#include "shell/EditorLink.h"

namespace vuded {

class FinestraPrincipale;
class Sistema;
class frmEditArr;

class LinkEditArr : public EditorLink {
 public:
  LinkEditArr(Sistema& sys, FinestraPrincipale& main) : sys_(sys), main_(main) {}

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
  bool AssegnaProgram(int indice, const WinImage& lista) override;

  // The editor window, or null when it is not open.
  frmEditArr* Finestra() const;

 private:
  Sistema& sys_;
  FinestraPrincipale& main_;
};

}  // namespace vuded
