#pragma once
// The one door through which the program talks to the person in front of it: message boxes and
// the status line. The windowed program implements it with Qt; tests use ScriptedPrompts.
#include <string>

namespace vuded {

// Button values as the questions return them (the classic message-box values).
enum Risposta : int {
  RispostaOk = 1,
  RispostaAnnulla = 2,  // Cancel
  RispostaRiprova = 4,  // Retry
  RispostaSi = 6,       // Yes
  RispostaNo = 7,       // No
};

enum class Pulsanti { Ok, SiNo, SiNoAnnulla, RiprovaAnnulla };

class UserPrompts {
 public:
  virtual ~UserPrompts() = default;
  // A modal box with the exclamation icon; returns the button pressed (a Risposta value).
  virtual int Mostra(Pulsanti pulsanti, const std::string& titolo, const std::string& testo) = 0;
  // The main window's status line. An empty text with clessidra=false clears it and restores the
  // normal pointer; any other call shows the text with the hourglass pointer.
  virtual void BarraStato(const std::string& testo, bool clessidra) = 0;

  // Texts: the message texts (testo) are the program's own, in UTF-8; a title (titolo) and a name
  // put into a message text are data of the system, one byte per character (Latin-1): captions,
  // file names, names read from the instrument's files.
  //
  // A box, or a status text, whose text holds nome in place of its first "_" (a text without "_"
  // shows as it is). By default the two are joined (ApplicaInserto) and shown as one text; a user
  // interface that tells the two encodings apart shows each in its own.
  virtual int MostraConNome(Pulsanti pulsanti, const std::string& titolo, const std::string& testo,
                            const std::string& nome);
  virtual void BarraStatoConNome(const std::string& testo, const std::string& nome, bool clessidra);

  // The notice window: a text and one Close button, shown until closed (a file that is not what
  // it claims to be). By default a box with OK.
  virtual void MostraAvviso(const std::string& titolo, const std::string& testo) {
    Mostra(Pulsanti::Ok, titolo, testo);
  }
};

}  // namespace vuded
