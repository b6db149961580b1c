// Reopening the last run's windows at start-up: the program files at once (RiapriPcgU); the bank
// windows, the program banks, drum, percussion and Find each from its own timer, armed by the load
// (ArmaRiaperture); once they are all open, the user arrangement files (RiapriArrU), each with the
// program files it names when that option is on. A file gone since the last run, or a path that
// is not a file, is reported once and its record dropped.
#include <QTimer>
#include <filesystem>
#include <system_error>

#include "app/frmMain.h"
#include "core/files/FileArr.h"
#include "core/files/FilePcg.h"
#include "core/files/Finestre.h"
#include "core/files/Percorsi.h"
#include "core/messages/ResourceStrings.h"

namespace vuded {

namespace {

// A file name without its extension (the dot and three characters).
std::string SenzaEstensione(const std::string& s) {
  return s.substr(0, s.size() >= 4 ? s.size() - 4 : 0);
}

// A file of the last run about to be reopened: true when it is a regular file (a link to one
// included). A missing file is reported ("File not found"), a path that is not a file (a
// folder, a pipe, a device) with the reading error naming it; once each, and nothing is created.
bool FileDaRiaprire(Messaggi& msg, const std::string& path) {
  msg.st.MsgText = msg.Testo(111) + EstraiNomeFile(path);
  std::error_code ec;
  const auto stato = std::filesystem::status(path, ec);
  if (stato.type() == std::filesystem::file_type::regular) return true;
  if (stato.type() == std::filesystem::file_type::not_found || ec)
    msg.MsgErrore(27, msg.st.MsgText, "");
  else
    msg.MsgErrore(4, msg.st.MsgText, EstraiNomeFile(path));
  return false;
}

}  // namespace

void frmMain::RiapriPcgU() {
  StatoConfig& cfg = sys.config;
  StatoFinestre& fin = sys.fin;
  StatoFile& f = sys.file;
  for (int i = 1; i <= 16; ++i) {
    if (cfg.PcgWinTab[static_cast<std::size_t>(i)].OpenState == 0) continue;
    const int slot = SlotLiberoPcg(fin.slot);
    fin.SlotPcgU = slot;
    if (slot == 0) break;
    if (i > slot) {
      cfg.PcgWinTab[static_cast<std::size_t>(slot)] = cfg.PcgWinTab[static_cast<std::size_t>(i)];
      cfg.PcgWinTab[static_cast<std::size_t>(i)].OpenState = 0;
    }
    PcgWinRec& rec = cfg.PcgWinTab[static_cast<std::size_t>(slot)];
    f.PathLavoro = PathConEstensione(TrimDestro(rec.Path), rec.IsPcc ? ".pcc" : ".pcg");
    // A file gone since the last run, or not a file, is reported once and its record dropped.
    if (ControllaPercorso(sys.msg, kTitoloApp, TrimDestro(rec.Path), f.PathLavoro) &&
        FileDaRiaprire(sys.msg, f.PathLavoro) && CaricaFilePcg(f.PathLavoro, f, sys.msg) == 0) {
      fin.slot.PcgUSlotUsed[static_cast<std::size_t>(slot - 1)] = 1;
      fin.KindPcgWin = KindPcgU;
      f.DirFilePcg = EstraiDir(f.PathLavoro);
      f.NomeFilePcg = SenzaEstensione(EstraiNomeFile(f.PathLavoro));
      ShowPcgU(KindPcgU);
    } else {
      rec.OpenState = 0;
      f.DirFilePcg.clear();
      f.NomeFilePcg.clear();
    }
  }
}

void frmMain::ArmaRiaperture() {
  const StatoConfig& cfg = sys.config;
  NumFinestreDaRiaprire = 0;
  NumFinestreRiaperte = 0;
  auto arma = [this](int k) {
    TimerRiapriFinestra[static_cast<std::size_t>(k)]->start();
    ++NumFinestreDaRiaprire;
  };
  if (cfg.PosFindID[3] > 0) arma(KindFindID);
  for (int i = 1; i <= 2; ++i)
    if (cfg.WinPosAB[static_cast<std::size_t>(i)].OpenFlag > 0) arma(i);
  for (int i = 5; i <= 11; ++i)
    if (cfg.WinPosBank[static_cast<std::size_t>(i)].OpenFlag > 0) arma(i);
  if (NumFinestreDaRiaprire == 0) TimerRiapriArrU->start();
}

void frmMain::TimerRiapriFinestra_Timer(int k) {
  if (k >= 0 && k < static_cast<int>(TimerRiapriFinestra.size()) && TimerRiapriFinestra[static_cast<std::size_t>(k)])
    TimerRiapriFinestra[static_cast<std::size_t>(k)]->stop();
  // A bank, program bank, drum or percussion window as its View item opens it; Find without the
  // Window menu its View item turns on.
  bool gestito = true;
  if (k == KindArrA || k == KindArrB || (k >= KindPcgA && k <= KindPerc))
    ApriFinestra(k);
  else if (k == KindFindID)
    MostraFindID();
  else
    gestito = false;
  if (gestito) ++NumFinestreRiaperte;
  if (NumFinestreRiaperte == NumFinestreDaRiaprire) TimerRiapriArrU->start();
}

void frmMain::TimerRiapriArrU_Timer() {
  TimerRiapriArrU->stop();
  RiapriArrU();
}

void frmMain::RiapriArrU() {
  StatoConfig& cfg = sys.config;
  StatoFinestre& fin = sys.fin;
  StatoFile& f = sys.file;
  int n = 0;
  for (int i = 1; i <= 16; ++i)
    if (cfg.ArrWinTab[static_cast<std::size_t>(i)].OpenFlag != 0) ++n;
  fin.AutoLoadArrU = n <= 1;
  for (int i = 1; i <= 16; ++i) {
    if (cfg.ArrWinTab[static_cast<std::size_t>(i)].OpenFlag == 0) continue;
    const int slot = SlotLiberoArr(fin.slot);
    fin.SlotArrU = slot;
    if (slot == 0) break;
    if (i > slot) {
      cfg.ArrWinTab[static_cast<std::size_t>(slot)] = cfg.ArrWinTab[static_cast<std::size_t>(i)];
      cfg.ArrWinTab[static_cast<std::size_t>(i)].OpenFlag = 0;
    }
    ArrWinRec& rec = cfg.ArrWinTab[static_cast<std::size_t>(slot)];
    // The name without the record's padding: the companion program file is looked for by it.
    rec.Path = TrimDestro(rec.Path);
    f.DirCorrente = EstraiDir(rec.Path);
    f.NomeFileArr = EstraiNomeFile(rec.Path);
    // A file already reopened from an earlier record is not opened twice.
    bool doppio = false;
    for (int k = 1; k < slot; ++k)
      doppio = doppio || (fin.slot.ArrUSlotUsed[static_cast<std::size_t>(k - 1)] != 0 &&
                          TrimDestro(cfg.ArrWinTab[static_cast<std::size_t>(k)].Path) == rec.Path);
    // A path a window cannot hold whole is refused, never cut; a file gone since the last run, or
    // not a file, is reported once; each drops its record.
    const std::string path = PathConEstensione(rec.Path, ".arr");
    if (!doppio && ControllaPercorso(sys.msg, kTitoloApp, rec.Path, path) && FileDaRiaprire(sys.msg, path) &&
        CaricaFileArr(path, f, sys.msg) == ArrCaricato) {
      fin.slot.ArrUSlotUsed[static_cast<std::size_t>(slot - 1)] = 1;
      fin.AttivaDopoLoad = false;
      ShowArrU();
      CaricaPcgArr(
          f, sys.config.OptVisualizzaPrograms,
          [this](const std::string& p) { return CercaPcgWinRec(sys.config.PcgWinTab, p); },
          [this](const std::string& p) {
            std::string base = p;
            OpenPcgFile(base);
          });
    } else {
      rec.OpenFlag = 0;
    }
  }
}

}  // namespace vuded
