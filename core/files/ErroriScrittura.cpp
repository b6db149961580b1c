#include "core/files/ErroriScrittura.h"

#include "core/files/FileLayer.h"
#include "core/messages/Messaggi.h"
#include "core/messages/ResourceStrings.h"

namespace vuded {

int ChiediRiprovaScrittura(Messaggi& msg, int codice, const std::string& titolo) {
  int r = msg.ui().Mostra(Pulsanti::RiprovaAnnulla, titolo, msg.Testo(IdErrore(codice)));
  return r == RispostaRiprova ? EsitoRiprova : EsitoRinuncia;
}

int ErroreScritturaPropria(Messaggi& msg, int errore) {
  switch (errore) {
    case ErrDiscoPieno: return ChiediRiprovaScrittura(msg, 19, kTitoloApp);
    case ErrDiscoNonPronto: return ChiediRiprovaScrittura(msg, 28, kTitoloApp);
    default: msg.MsgErrore(29, kTitoloApp, ""); return EsitoRinuncia;
  }
}

int ErroreScritturaDisco(Messaggi& msg, const std::string& titolo, int errore) {
  if (errore == ErrDiscoPieno) return ChiediRiprovaScrittura(msg, 19, titolo);
  // Disk not ready, device and path errors keep the disk-error routine's messages; anything else
  // (a file or folder that may not be written, a read-only disk) failed a write, not a read.
  if (ClasseErrore(errore) != 0) return msg.ErroreDisco(titolo, errore);
  msg.MsgErrore(29, titolo, "");
  return EsitoRinuncia;
}

}  // namespace vuded
