#pragma once
// How the writers react to a failed write step. Each reaction returns EsitoRiprova when the
// step is to be repeated, else EsitoRinuncia; Retry is offered only where the user can act on the
// cause (a full disk, a disk that is not ready), and Cancel always ends the write.
#include <string>

namespace vuded {

class Messaggi;

// Retry/Cancel question with the text of message code 19 ("Disco pieno" / "Disk full") or 28
// ("Disco non pronto o non formattato" / "Disk not ready or not formatted").
int ChiediRiprovaScrittura(Messaggi& msg, int codice, const std::string& titolo);

// The savers that handle their own errors (the user arrangement window's save and Save As), under
// the program's title: disk full and disk not ready ask Retry/Cancel, any other error shows
// message code 29 ("Errore di scrittura su disco" / "Disk writing error") and gives up.
int ErroreScritturaPropria(Messaggi& msg, int errore);

// The other writers (File > Save, style files, the instance and settings files), under titolo: a
// full disk asks Retry/Cancel; disk not ready, device I/O and path errors go to the shared
// disk-error routine; any other error (a file or folder that may not be written, a read-only disk)
// shows message code 29 ("Errore di scrittura su disco" / "Disk writing error") and gives up.
int ErroreScritturaDisco(Messaggi& msg, const std::string& titolo, int errore);

}  // namespace vuded
