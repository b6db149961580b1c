#include "core/messages/Messaggi.h"

#include "core/files/FileLayer.h"
#include "core/messages/ResourceStrings.h"

namespace vuded {

std::string ApplicaInserto(const std::string& testo, const std::string& insert) {
  auto pos = testo.find('_');
  if (pos == std::string::npos) return testo;
  return testo.substr(0, pos) + insert + testo.substr(pos + 1);
}

int IdErrore(int codice) {
  switch (codice) {
    case 0: return 76;
    case 2: return 100;
    case 3: return 82;
    case 4: return 14;
    case 5: return 79;
    case 6: return 40;
    case 7: return 41;
    case 8: return 42;
    case 9: return 43;
    case 10: return 16;
    case 12: return 49;
    case 13: return 89;
    case 14: return 77;
    case 15: return 78;
    case 16: return 93;
    case 17: return 90;
    case 18: return 27;
    case 19: return 28;
    case 20: return 18;
    case 21: return 19;
    case 22: return 20;
    case 23: return 21;
    case 24: return 66;
    case 25: return 104;
    case 26: return 105;
    case 27: return 15;
    case 28: return 26;
    case 29: return 109;
    case 30: return 110;
    case 31: return 112;
    case 32: return 116;
    case 34: return 117;
    case 35: return 118;
    case 36: return 120;  // the arrangement database is full
    case 37: return 123;  // a path longer than a window holds
    case 38: return 124;  // a database entry whose name is no file name of its folder
    default: return 0;
  }
}

int IdStato(int codice) {
  switch (codice) {
    case 1: return 10;
    case 2: return 11;
    case 3: return 12;
    case 4: return 13;
    case 6: return 96;
    case 7: return 99;
    case 8: return 101;
    case 9: return 119;  // nothing to send
    case 10: return 121;  // the bytes of a send still on their way
    case 11: return 122;  // a late MIDI cycle during a send
    default: return 0;
  }
}

void Messaggi::ImpostaLingua(int lingua) {
  st.Lingua = lingua;
  st.BaseLingua = (lingua == 2) ? kBaseInglese : kBaseItaliano;
}

std::string Messaggi::Testo(int id) const { return TestoRisorsa(st.BaseLingua + id); }

void Messaggi::MsgErrore(int codice, const std::string& titolo, const std::string& insert) {
  ui_.MostraConNome(Pulsanti::Ok, titolo, Testo(IdErrore(codice)), insert);
}

void Messaggi::MsgBarraStato(int codice, const std::string& insert) {
  if (codice == 0) {
    const std::size_t n = InAttesa();
    if (inCorso_ && n > 0) {
      // The action's work is done, its bytes are not: the line follows them, hourglass and all.
      pulisciDopoInvio_ = true;
      MostraInvio(n);
      return;
    }
    FineInvio();
    return;
  }
  inCorso_ = true;
  pulisciDopoInvio_ = false;
  byteMostrati_ = 0;
  ui_.BarraStatoConNome(Testo(IdStato(codice)), insert, true);
}

void Messaggi::AvvisoBarraStato(int codice, const std::string& insert) {
  inCorso_ = false;
  pulisciDopoInvio_ = false;
  avvisoInvio_ = 0;
  ui_.BarraStatoConNome(Testo(IdStato(codice)), insert, false);
}

void Messaggi::AvvisoDuranteInvio(int codice) {
  const std::size_t n = InAttesa();
  if (n == 0) {
    AvvisoBarraStato(codice);
    return;
  }
  inCorso_ = true;
  pulisciDopoInvio_ = true;
  avvisoInvio_ = codice;
  byteMostrati_ = 0;  // the same count is shown again, now with the warning
  MostraInvio(n);
}

std::string Messaggi::TestoInvioConAvviso(int codice) const {
  return Testo(IdStato(kStatoInvio)) + " - " + Testo(IdStato(codice));
}

void Messaggi::MostraInvio(std::size_t byte) {
  if (byte == byteMostrati_) return;
  byteMostrati_ = byte;
  const std::string testo = avvisoInvio_ != 0 ? TestoInvioConAvviso(avvisoInvio_) : Testo(IdStato(kStatoInvio));
  ui_.BarraStatoConNome(testo, std::to_string(byte), true);
}

void Messaggi::FineInvio() {
  inCorso_ = false;
  pulisciDopoInvio_ = false;
  byteMostrati_ = 0;
  if (avvisoInvio_ != 0) {
    AvvisoBarraStato(avvisoInvio_);
    return;
  }
  ui_.BarraStato("", false);
}

void Messaggi::SeguiInvioInUscita() {
  inCorso_ = true;
  pulisciDopoInvio_ = true;
  byteMostrati_ = 0;
  AggiornaInvio();
}

void Messaggi::AggiornaInvio() {
  // Only a line whose action has done its work follows the send (a first phase keeps its text).
  if (!inCorso_ || !pulisciDopoInvio_) return;
  const std::size_t n = InAttesa();
  if (n > 0) {
    MostraInvio(n);
    return;
  }
  FineInvio();
}

std::string Messaggi::TestoDomanda(int codice) const {
  switch (codice) {
    case 1: return Testo(52) + "\r\n" + Testo(53);
    case 2: return Testo(94) + "\r\n" + Testo(53);
    case 3: return Testo(97);
    default: return "";
  }
}

int Messaggi::AvvisoSiNo(int codice, const std::string& titolo) {
  return ui_.Mostra(Pulsanti::SiNo, titolo, TestoDomanda(codice));
}

int Messaggi::AvvisoSiNoAnnulla(int codice, const std::string& titolo) {
  return ui_.Mostra(Pulsanti::SiNoAnnulla, titolo, TestoDomanda(codice));
}

int Messaggi::AvvisoRiprovaAnnulla(int codice, const std::string& titolo) {
  // Only one Retry/Cancel question exists: the disk that is not ready.
  (void)codice;
  return ui_.Mostra(Pulsanti::RiprovaAnnulla, titolo, Testo(26));
}

int Messaggi::ErroreDisco(const std::string& titolo, int errore) {
  switch (ClasseErrore(errore)) {
    case ErrDiscoNonPronto:
      return AvvisoRiprovaAnnulla(1, titolo) == RispostaRiprova ? EsitoRiprova : EsitoRinuncia;
    case ErrIOPeriferica: MsgErrore(31, titolo); return EsitoRinuncia;
    case ErrPercorso: MsgErrore(30, titolo); return EsitoRinuncia;
    default: MsgErrore(18, titolo); return EsitoRinuncia;
  }
}

}  // namespace vuded
