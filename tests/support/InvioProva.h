#pragma once
// The senders over the fake MIDI transport, for the tests of what a window's logic sends: a
// system folder of its own (for the port's device lock), scripted prompts, the port open on a
// BackendFinto, the instrument's state, the senders, and a monitor that keeps what it is shown.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/messages/ScriptedPrompts.h"
#include "core/midi/Invio.h"
#include "core/midi/MidiPort.h"
#include "support/BackendFinto.h"
#include "support/ByteProva.h"
#include "support/CartellaProva.h"

namespace vuded {

class MonitorFinto : public MonitorMidi {
 public:
  bool Aperto() const override { return aperto; }
  void Svuota() override {
    ++svuotature;
    testo.clear();
  }
  void Accoda(const std::string& t) override { testo += t; }
  bool aperto = true;
  int svuotature = 0;
  std::string testo;
};

class InvioProva : public ::testing::Test {
 protected:
  explicit InvioProva(const std::string& nomeCartella) : cartella(nomeCartella, true) {
    port.ApriMidiOut();
  }
  // Every message finished since the last call (the queue emptied first).
  std::vector<std::string> Nuovi() {
    port.Svuota();
    const std::vector<std::string> tutti = reg->Messaggi();
    std::vector<std::string> nuovi(tutti.begin() + static_cast<long>(letti_), tutti.end());
    letti_ = tutti.size();
    return nuovi;
  }

  CartellaProva cartella;
  ScriptedPrompts prompts;
  Messaggi msg{prompts};
  std::shared_ptr<RegistroMidi> reg = std::make_shared<RegistroMidi>();
  MidiPort port{msg, std::make_unique<BackendFinto>(reg)};
  StatoStrumento strumento;
  Invio invio{port, strumento, msg};
  MonitorFinto monitor;

 private:
  std::size_t letti_ = 0;
};

}  // namespace vuded
