#pragma once
// What the windows need from the arrangement editor (the arrangement list windows, and the
// program lists for a program pick). The windows call these points only; the editor plugs in by
// deriving from EditorLink (arrangements/LinkEditArr), and the main window hands it to
// Sistema::linkEditArr. The defaults stand for "no editor": it is never open, and opening it does
// nothing.
#include <string>

#include "core/files/WinImage.h"

namespace vuded {

class EditorLink {
 public:
  virtual ~EditorLink() = default;

  // The editor window is open (EditArrAperto).
  virtual bool EditArrAperto() const { return false; }
  // The editor's record holds changes not yet written back (EditArrModificato).
  virtual bool EditArrModificato() const { return false; }
  // Marks the record as holding no changes (before closing the editor without asking again).
  virtual void SetEditArrModificato(bool /*modificato*/) {}
  // The editor window's caption (title of the questions about its changes).
  virtual std::string CaptionEditArr() const { return {}; }
  // The source window of the editor's record: its WinKind (RecArr character 222) and window
  // number (character 224).
  virtual int KindSorgenteRecArr() const { return 0; }
  virtual int NumFinestraSorgenteRecArr() const { return 0; }

  // Fills the editor's record from arrangement idx (0..63) of image (EstraiArr).
  virtual void EstraiArr(const WinImage& /*image*/, int /*idx*/) {}
  // Refills the open editor from its record (VisualizzaArr).
  virtual void VisualizzaArr() {}
  // Writes the record back into its source window's image (AggFileArr): 0 written, 1 refused.
  virtual int AggFileArr() { return 0; }
  // Shows the editor window, modeless, on the record just filled.
  virtual void MostraEditArr() {}
  // Closes the editor window; it may ask about its changes. False when the user cancelled there
  // (EditArrAnnullato): the editor stays open.
  virtual bool ChiudiEditArr() { return true; }

  // A click on line indice of a program list (lista: that window's image) while the editor waits
  // for a program pick: the program goes into the selected track, is shown in the editor and sent.
  // False when nothing was picked.
  virtual bool AssegnaProgram(int /*indice*/, const WinImage& /*lista*/) { return false; }
};

// The link used until an editor is plugged in (stateless, shared).
EditorLink& EditorAssente();

}  // namespace vuded
