#pragma once
// The arrangement list windows and the editor they follow: the shared steps around the editor
// link (shell/EditorLink.h).
#include "core/files/WinImage.h"
#include "core/messages/Messaggi.h"
#include "shell/EditorLink.h"

namespace vuded {

// Before the editor's record is replaced or dropped: when it holds changes, asks whether to save
// them (AvvisoSiNo code 1, the editor's caption as title) and on Yes writes them back. False when
// the write-back was refused: the changes stay in the editor, which must then be left as it is.
bool SalvaModificheEditor(EditorLink& editor, Messaggi& msg);

// The editor following a new selection (and the Edit command while it is open): its changes
// saved as above, then arrangement idx of image taken into it and shown. Nothing when it is not
// open; false, the editor unchanged, when the write-back was refused.
bool SeguiSelezioneEditor(EditorLink& editor, Messaggi& msg, const WinImage& image, int idx);

}  // namespace vuded
