#pragma once
// UserPrompts for headless runs and tests: records every box and status text, answers questions
// from a queue (default: Ok / Si / Annulla as configured).
#include <deque>
#include <string>
#include <vector>

#include "core/messages/UserPrompts.h"

namespace vuded {

class ScriptedPrompts : public UserPrompts {
 public:
  struct Box {
    Pulsanti pulsanti;
    std::string titolo;
    std::string testo;
    int risposta;
  };

  int Mostra(Pulsanti pulsanti, const std::string& titolo, const std::string& testo) override {
    int r = RispostaDefault(pulsanti);
    if (!risposte.empty()) {
      r = risposte.front();
      risposte.pop_front();
    }
    boxes.push_back({pulsanti, titolo, testo, r});
    return r;
  }
  void BarraStato(const std::string& testo, bool clessidra) override {
    stato = testo;
    this->clessidra = clessidra;
    storiaStato.push_back(testo);
  }

  // Answers given to the next questions, in order.
  std::deque<int> risposte;
  std::vector<Box> boxes;
  std::string stato;
  bool clessidra = false;
  std::vector<std::string> storiaStato;

  // Answer when the queue is empty: Ok for notices, No for Yes/No, Cancel otherwise.
  static int RispostaDefault(Pulsanti p) {
    switch (p) {
      case Pulsanti::Ok: return RispostaOk;
      case Pulsanti::SiNo: return RispostaNo;
      default: return RispostaAnnulla;
    }
  }
  std::vector<std::string> Testi() const {
    std::vector<std::string> t;
    for (const auto& b : boxes) t.push_back(b.testo);
    return t;
  }
};

}  // namespace vuded
