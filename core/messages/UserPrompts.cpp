/*
 * Default name-inserting prompts: each joins nome into the text with ApplicaInserto, then passes
 * the single joined text to plain Mostra or BarraStato.
 */
#include "core/messages/UserPrompts.h"

#include "core/messages/Messaggi.h"

namespace vuded {

int UserPrompts::MostraConNome(Pulsanti pulsanti, const std::string& titolo, const std::string& testo,
                               const std::string& nome) {
  return Mostra(pulsanti, titolo, ApplicaInserto(testo, nome));
}

void UserPrompts::BarraStatoConNome(const std::string& testo, const std::string& nome, bool clessidra) {
  BarraStato(ApplicaInserto(testo, nome), clessidra);
}

}  // namespace vuded
