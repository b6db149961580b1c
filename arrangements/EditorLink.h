#pragma once
// What the arrangement list windows need from the arrangement editor. The windows call these
// points only; the editor plugs in by deriving from EditorLink. The defaults stand for "no
// editor": it is never open, and opening it does nothing.
#include <string>

#include "core/files/WinImage.h"
#include "core/messages/Messaggi.h"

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
};

// The link used until an editor is plugged in (stateless, shared).
EditorLink& EditorAssente();

// Before the editor's record is replaced or dropped: when it holds changes, asks whether to save
// them (AvvisoSiNo code 1, the editor's caption as title) and on Yes writes them back. False when
// the write-back was refused: the changes stay in the editor, which must then be left as it is.
bool SalvaModificheEditor(EditorLink& editor, Messaggi& msg);

// The editor following a new selection (and the Edit command while it is open): its changes
// saved as above, then arrangement idx of image taken into it and shown. Nothing when it is not
// open; false, the editor unchanged, when the write-back was refused.
bool SeguiSelezioneEditor(EditorLink& editor, Messaggi& msg, const WinImage& image, int idx);

}  // namespace vuded
