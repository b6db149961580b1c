// Choice of the MIDI transport.
#include <cstdlib>

#include "core/midi/BackendAlsa.h"
#include "core/midi/BackendCattura.h"
#include "core/midi/BackendJack.h"
#include "core/midi/MidiBackend.h"

namespace vuded {

std::unique_ptr<MidiBackend> CreaBackendMidi(const std::string& nome) {
  // The 8 characters of "capture:" are dropped and the rest, possibly empty, is passed to the
  // capture backend as its file name.
  if (nome.rfind("capture:", 0) == 0) return std::make_unique<BackendCattura>(nome.substr(8));
  const bool automatico = nome.empty();
  if (automatico || nome == "alsa") {
    auto a = std::make_unique<BackendAlsa>();
    // A named transport is returned even when it is not Valido; only the automatic choice falls
    // through to the next transport and finally to none.
    if (a->Valido() || !automatico) return a;
  }
  if (automatico || nome == "jack") {
    auto j = std::make_unique<BackendJack>();
    if (j->Valido() || !automatico) return j;
  }
  return std::make_unique<BackendNessuno>();
}

std::unique_ptr<MidiBackend> CreaBackendMidi() {
  const char* e = std::getenv("VUDED21_MIDI_OUT");
  return CreaBackendMidi(e ? e : "");
}

}  // namespace vuded
