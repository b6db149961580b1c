/*
 * The save question always comes before the editor takes a new arrangement, so a refused
 * write-back stops the switch and no change is lost.
 */
#include "arrangements/EditorLink.h"

namespace vuded {

bool SalvaModificheEditor(EditorLink& editor, Messaggi& msg) {
  constexpr int kDomandaSalva = 1;  // "The file has changed" / "Save changes ?"
  if (!editor.EditArrModificato()) return true;
  if (msg.AvvisoSiNo(kDomandaSalva, editor.CaptionEditArr()) != RispostaSi) return true;
  // Any nonzero result of the write-back counts as a refusal.
  return editor.AggFileArr() == 0;
}

bool SeguiSelezioneEditor(EditorLink& editor, Messaggi& msg, const WinImage& image, int idx) {
  if (!editor.EditArrAperto()) return true;
  if (!SalvaModificheEditor(editor, msg)) return false;
  editor.EstraiArr(image, idx);
  editor.VisualizzaArr();
  return true;
}

}  // namespace vuded
