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
};

}  // namespace vuded
