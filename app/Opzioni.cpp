// The Preferences menu: each option follows its check mark into the run-wide settings (the
// click has already toggled the mark), with what an option changes at once (the status line, the
// user arrangement windows' Add button, MIDI Thru); the language is chosen for the next run.
#include <QAction>
#include <QMdiSubWindow>
#include <QPushButton>

#include "app/frmMain.h"
#include "shell/FinestraFiglia.h"

namespace vuded {

void frmMain::mnuCaricaArr_Click() { sys.config.OptCaricaArr = mnuCaricaArr->isChecked(); }

void frmMain::mnuCaricaStiliArr_Click() { sys.config.OptCaricaStiliArr = mnuCaricaStiliArr->isChecked(); }

void frmMain::mnuCaricaStiliNuovoArr_Click() {
  sys.config.OptCaricaStiliNuovoArr = mnuCaricaStiliNuovoArr->isChecked();
}

void frmMain::mnuVisualizzaPrograms_Click() {
  // Opening the program file is part of loading it: it cannot be switched off alone.
  if (!mnuVisualizzaPrograms->isChecked() && mnuCaricaPrograms->isChecked()) {
    mnuVisualizzaPrograms->setChecked(true);
    return;
  }
  sys.config.OptVisualizzaPrograms = mnuVisualizzaPrograms->isChecked();
}

void frmMain::mnuCaricaPrograms_Click() {
  sys.config.OptCaricaPrograms = mnuCaricaPrograms->isChecked();
  if (mnuCaricaPrograms->isChecked()) {
    mnuVisualizzaPrograms->setChecked(true);
    sys.config.OptVisualizzaPrograms = true;
  }
}

void frmMain::mnuChangeProgram_Click() { sys.config.OptChangeProgram = mnuChangeProgram->isChecked(); }

void frmMain::mnuRdOnly_Click() { sys.config.OptRdOnly = mnuRdOnly->isChecked(); }

void frmMain::mnuVisBarraStato_Click() {
  sys.config.OptBarraStato = mnuVisBarraStato->isChecked();
  BarraStato->setVisible(mnuVisBarraStato->isChecked());
}

void frmMain::mnuAddi5DBArr_Click() {
  sys.config.OptAggDBArr = mnuAddi5DBArr->isChecked();
  for (int s = 1; s <= 16; ++s) {
    QMdiSubWindow* w = sys.fin.FormArrU[static_cast<std::size_t>(s)];
    auto* figlia = w ? dynamic_cast<FinestraFiglia*>(w->widget()) : nullptr;
    if (QPushButton* b = figlia ? figlia->CommAdd() : nullptr) b->setEnabled(!sys.config.OptAggDBArr);
  }
}

void frmMain::mnuMIDIThru_Click() {
  sys.config.MidiThru = mnuMIDIThru->isChecked();
  if (sys.config.MidiThru) {
    sys.midi.MidiThruOn();
    sys.midi.AvviaMidiIn();
  } else {
    sys.midi.MidiThruOff();
    sys.midi.FermaMidiIn();
  }
}

void frmMain::CambiaLingua(int lingua, QAction* voce, QAction* altra) {
  if (sys.msg.st.Lingua == lingua) {
    // The language already set: the click changes nothing, its mark included.
    voce->setChecked(!voce->isChecked());
    return;
  }
  // The texts shown keep their language (BaseLingua) until the next run.
  sys.msg.st.Lingua = lingua;
  altra->setChecked(false);
  voce->setChecked(true);
  sys.msg.MsgErrore(24, sys.msg.Testo(84), "");
}

void frmMain::mnuItaliano_Click() { CambiaLingua(1, mnuItaliano, mnuInglese); }
void frmMain::mnuInglese_Click() { CambiaLingua(2, mnuInglese, mnuItaliano); }

}  // namespace vuded
