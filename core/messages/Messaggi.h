#pragma once
// Message codes, questions, the status line and the shared reaction to disk errors.
// Callers pass codes, never texts; the texts come from the resource table in the current language.
#include <cstddef>
#include <functional>
#include <string>

#include "core/messages/UserPrompts.h"

namespace vuded {

struct StatoMessaggi {
  int Lingua = 1;       // 1 Italian, 2 English
  int BaseLingua = 0;   // (Lingua - 1) * 200, fixed at start-up
  std::string MsgText;  // title prepared before a file or MIDI operation
};

// Replaces the first "_" of testo with insert; a text without "_" is returned unchanged.
std::string ApplicaInserto(const std::string& testo, const std::string& insert);

// Resource ids behind the codes (0 when the code does not exist).
int IdErrore(int codice);
int IdStato(int codice);

// ErroreDisco results.
enum EsitoDisco : int { EsitoRinuncia = 1, EsitoRiprova = 2 };

class Messaggi {
 public:
  explicit Messaggi(UserPrompts& ui) : ui_(ui) {}

  StatoMessaggi st;

  // Sets Lingua and the language base together (start-up only, as the language of the texts shown
  // changes at the next run).
  void ImpostaLingua(int lingua);

  // The resource text id in the current language (BaseLingua + id).
  std::string Testo(int id) const;

  void MsgErrore(int codice, const std::string& titolo, const std::string& insert = "");
  // A status text with the hourglass; code 0 clears the line and restores the pointer. While a
  // send is on its way (ByteInAttesa above 0) the clear waits: the hourglass stays and the line
  // shows the bytes left ("Sending: 12345 bytes left", status code 10) until AggiornaInvio finds
  // the send over.
  void MsgBarraStato(int codice, const std::string& insert = "");
  // A status text that reports the end of an action (normal pointer, the text stays until the
  // next status text).
  void AvvisoBarraStato(int codice, const std::string& insert = "");
  int AvvisoSiNo(int codice, const std::string& titolo);
  int AvvisoSiNoAnnulla(int codice, const std::string& titolo);
  int AvvisoRiprovaAnnulla(int codice, const std::string& titolo);

  // The shared reaction to a failed file step: errore is the file layer's error code
  // (71 disk not ready, 57 device I/O, 76 path not found, anything else). Returns
  // EsitoRiprova when the caller should repeat the failing step, else EsitoRinuncia.
  int ErroreDisco(const std::string& titolo, int errore);

  UserPrompts& ui() { return ui_; }

  // The bytes of the send still on their way (the program sets it to its MIDI port's count;
  // unset: none). Asked on the caller's thread, it must never wait.
  std::function<std::size_t()> ByteInAttesa;
  // Called a few times a second from the window thread: a line that waits for a send shows its
  // bytes left, and is cleared once the send is over.
  void AggiornaInvio();
  // The exit waits for a send: the line follows it (beside the text shown, or alone) and clears
  // when it is over.
  void SeguiInvioInUscita();
  // A warning about the send on its way (a late MIDI cycle, status code 11): while bytes are left
  // the line shows them with the warning beside and keeps counting them down, hourglass and all;
  // once the send is over the warning stays alone, as a notice, until the next status text.
  void AvvisoDuranteInvio(int codice);
  // The line of a send with a warning beside its bytes left: the bytes' text (its "_" takes the
  // count), then the warning's.
  std::string TestoInvioConAvviso(int codice) const;

 private:
  std::string TestoDomanda(int codice) const;
  std::size_t InAttesa() const { return ByteInAttesa ? ByteInAttesa() : 0; }
  void MostraInvio(std::size_t byte);
  // The send is over: the line clears, or keeps the warning of the send alone.
  void FineInvio();
  static constexpr int kStatoInvio = 10;

  UserPrompts& ui_;
  // An action's status text is on the line; its clear waits for the send; the bytes shown last
  // (a tick changes the line only when they moved); the warning shown beside them (0: none),
  // which stays alone once the send is over.
  bool inCorso_ = false;
  bool pulisciDopoInvio_ = false;
  std::size_t byteMostrati_ = 0;
  int avvisoInvio_ = 0;
};

}  // namespace vuded
