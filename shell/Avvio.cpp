#include "shell/Avvio.h"

#include <filesystem>
#include <system_error>

#include "core/files/CartellaSistema.h"
#include "core/files/FileLayer.h"

namespace vuded {

void CostruisciPercorsi(StatoAvvio& av, const std::string& dir) {
  av.PathArrA = dir + "/i5ArrA";
  av.PathArrB = dir + "/i5ArrB";
  av.PathPcgTmpl = dir + "/i5Pcg";
  av.PathSty = dir + "/i5Sty";
  av.PathGuidaIt = dir + "/Vuded21GuidaUtente.txt";
  av.PathGuidaEn = dir + "/Vuded21UserGuide.txt";
}

bool AvviaProgramma(StatoAvvio& av, StatoConfig& cfg, NomiStrumento& nomi, StatoStrumento& strum,
                    MidiPort& midi, Messaggi& msg, const DomandaLingua& chiediLingua) {
  av.AvvioInCorso = true;
  av.AbortAvvio = false;

  std::error_code ec;
  const std::filesystem::path corrente = std::filesystem::current_path(ec);
  const std::string dir = (ec || corrente.empty()) ? std::string(".") : corrente.string();
  CostruisciPercorsi(av, dir);

  // The name tables do not depend on the settings: built first, whatever the reading gives.
  nomi = CostruisciNomiStrumento();

  midi.st.MidiAbilitato = 1;
  midi.st.MidiDevAperto = 0;
  av.AppInChiusura = false;
  if (!CaricaConfig(cfg, strum, msg, chiediLingua)) {
    av.AbortAvvio = true;
    return false;
  }

  if (!AvviaIstanza(av, midi, msg)) return false;

  // What a save cut short by a crash left beside the fixed files is settled now, while this copy
  // holds the running-copy lock (no other copy may be saving them).
  if (av.Blocco.Preso()) {
    RecuperaSalvataggi({av.PathArrA, av.PathArrB});
    try {
      RecuperaSalvataggi({PathSistema(kNomeFileConfig), PathSistema(kNomeFileIstanza), PathSistema(kNomeFileDB)});
    } catch (const FileError&) {
    }
  }

  if (midi.st.MidiAbilitato == 1 && av.MidiInAperto && cfg.MidiThru) {
    midi.MidiThruOn();
    midi.AvviaMidiIn();
  }
  return true;
}

void PrimaMetaChiusura(StatoAvvio& av, StatoConfig& cfg) {
  av.AppInChiusura = true;
  for (int i = 1; i <= 16; ++i) cfg.PcgWinTab[i].OpenState = 0;
  for (int i = 1; i <= 16; ++i) cfg.ArrWinTab[i].OpenFlag = 0;
}

bool SecondaMetaChiusura(StatoAvvio& av, const StatoConfig& cfg, const StatoStrumento& strum,
                         MidiPort& midi, Messaggi& msg) {
  msg.st.MsgText = msg.Testo(114);
  switch (ChiudiIstanza(av, midi, msg, cfg.MidiThru)) {
    case EsitoChiusuraIstanza::Rifiutata: return true;
    case EsitoChiusuraIstanza::Errore: break;  // the settings are not written
    case EsitoChiusuraIstanza::Fatto: SalvaConfig(cfg, strum, msg); break;
  }
  av.Blocco.Rilascia();
  return false;
}

}  // namespace vuded
