#pragma once
// Start-up and exit of the program, the parts that need no window. The main window calls
// AvviaProgramma before it is shown, PrimaMetaChiusura and SecondaMetaChiusura when it closes.
#include <string>

#include "shell/Config.h"
#include "shell/Istanza.h"
#include "shell/NomiStrumento.h"
#include "core/messages/Messaggi.h"
#include "core/midi/MidiPort.h"
#include "core/midi/Strumento.h"

namespace vuded {

struct StatoAvvio {
  bool AvvioInCorso = false;   // from start-up until the main window has been shown
  bool AbortAvvio = false;     // the first-run language question was left without a choice
  bool AppInChiusura = false;  // exit under way (closing windows keep their reopen flags)
  bool MidiOutAperto = false;  // this copy opened the devices itself (it owns the record)
  bool MidiInAperto = false;   // this copy opened the MIDI input
  int IstanzeAggiunte = 0;     // what this copy added to the record's InstCount
  BloccoCopia Blocco;          // the running-copy lock, held for the whole run

  std::string PathArrA, PathArrB, PathPcgTmpl, PathSty, PathGuidaIt, PathGuidaEn;
};

// The data paths in dir (the current directory at start-up).
void CostruisciPercorsi(StatoAvvio& av, const std::string& dir);

// Start-up up to the main window: paths from the current directory, name tables, settings,
// instance file and MIDI devices, MIDI thru. Returns true when the main window is to be shown
// (the caller then clears av.AvvioInCorso once it is shown); false when the program ends.
bool AvviaProgramma(StatoAvvio& av, StatoConfig& cfg, NomiStrumento& nomi, StatoStrumento& strum,
                    MidiPort& midi, Messaggi& msg, const DomandaLingua& chiediLingua);

// First half of the exit (before the child windows close): AppInChiusura, and every saved file
// window unmarked so that the closing windows mark exactly those open now.
void PrimaMetaChiusura(StatoAvvio& av, StatoConfig& cfg);

// Second half (after the child windows have closed): the instance record, the devices and the
// settings file. Returns true when the exit is refused (message code 12): the main window must
// stay open and nothing has been written.
bool SecondaMetaChiusura(StatoAvvio& av, const StatoConfig& cfg, const StatoStrumento& strum,
                         MidiPort& midi, Messaggi& msg);

}  // namespace vuded
