// The on-screen keyboard's own work from a key event (or a slider move) to the message standing in
// the MIDI port's queue: the keyboard logic, the message builder, the sender and the hand-over to
// the port's sender thread. The transport under the port takes every message at once, so the
// queue never backs up; the goal is well under 1 ms per event.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "core/messages/Messaggi.h"
#include "core/messages/ScriptedPrompts.h"
#include "core/midi/Invio.h"
#include "core/midi/MidiBackend.h"
#include "programs/Tastiera.h"

namespace {

using namespace vuded;

class BackendVuoto : public MidiBackend {
 public:
  int NumUscite() override { return 1; }
  int ApriUscita() override { return kMidiOk; }
  int ChiudiUscita() override { return kMidiOk; }
  int CapsIngresso() override { return kMidiOk; }
  int ApriIngresso() override { return kMidiOk; }
  int ChiudiIngresso() override { return kMidiOk; }
  int ThruOn() override { return kMidiOk; }
  int ThruOff() override { return kMidiOk; }
  int AvviaIngresso() override { return kMidiOk; }
  int FermaIngresso() override { return kMidiOk; }
  int Invia(const std::uint8_t*, std::size_t, bool) override { return kMidiOk; }
  bool Cadenzato() const override { return false; }
};

struct Banco {
  Banco() : msg(prompts), port(msg, std::make_unique<BackendVuoto>()), invio(port, strumento, msg) {
    port.ApriMidiOut();
    tastiera.Apertura();
    port.Svuota();
  }
  ScriptedPrompts prompts;
  Messaggi msg;
  MidiPort port;
  StatoStrumento strumento;
  Invio invio;
  std::array<int, 17> set{0, 0, 1, 0, 2, 100, 64, 64, 64, 0, 0, 64, 0, 0, 0, 0, 60};
  StatoTastiera st;
  Tastiera tastiera{st, invio, set};
};

// A key pressed and released in click mode: note on, then note off (two messages queued).
void BM_TastoPremutoRilasciato(benchmark::State& s) {
  Banco b;
  int i = 0;
  for (auto _ : s) {
    b.tastiera.Key_MouseDown(i);
    b.tastiera.Key_MouseUp(i);
    i = (i + 7) % kNumTasti;
  }
  b.port.Svuota();
  s.SetItemsProcessed(s.iterations() * 2);
}

// A key in chord mode: all notes off and a three-note chord (four messages queued).
void BM_TastoAccordo(benchmark::State& s) {
  Banco b;
  b.st.CasellaHoldNote = true;
  for (int k : {24, 28, 31}) b.tastiera.Key_MouseDown(k);
  b.tastiera.CommHoldChord_Click();
  int i = 0;
  for (auto _ : s) {
    b.tastiera.Key_MouseDown(i);
    i = (i + 5) % 50;
  }
  b.port.Svuota();
  s.SetItemsProcessed(s.iterations() * 4);
}

// One step of a slider drag: a control change.
void BM_CursoreVolume(benchmark::State& s) {
  Banco b;
  int v = 0;
  for (auto _ : s) {
    b.tastiera.Cursori_Change(0, v);
    v = (v + 1) & 0x7F;
  }
  b.port.Svuota();
  s.SetItemsProcessed(s.iterations());
}

}  // namespace

BENCHMARK(BM_TastoPremutoRilasciato);
BENCHMARK(BM_TastoAccordo);
BENCHMARK(BM_CursoreVolume);
