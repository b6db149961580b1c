#include "arrangements/AperturaDBArr.h"

#include <QMdiSubWindow>

#include "arrangements/frmArrU.h"
#include "core/files/CartellaSistema.h"
#include "core/files/FileArr.h"
#include "core/files/Finestre.h"
#include "core/files/Percorsi.h"
#include "shell/FinestraPrincipale.h"
#include "shell/Sistema.h"

namespace vuded {

namespace {

constexpr int kErrFormato = 4;      // "Error reading _"
constexpr int kErrAssente = 5;      // "File _ not found"
constexpr int kErrDBAssente = 6;    // "File i5DBArr not found"
constexpr int kErrDBErrato = 7;     // "File i5DBArr data error"
constexpr int kErrLettura = 25;     // "Reading Error"

// The user arrangement window open on path is closed (its slot freed at once). False when its
// closing is cancelled.
bool ChiudiFinestraSulFile(Sistema& sys, const std::string& path) {
  StatoFinestre& fin = sys.fin;
  for (int k = 1; k <= 16; ++k) {
    const ArrWinRec& r = sys.config.ArrWinTab[static_cast<std::size_t>(k)];
    QMdiSubWindow* aperta = fin.FormArrU[static_cast<std::size_t>(k)];
    if (!aperta || !RecordAperto(VistaPath(r.Path), r.OpenFlag, path)) continue;
    fin.SlotArrU = k;
    if (!aperta->close()) return false;
    // Closed: the frame goes at the next turn of the event loop; its slot is free now.
    fin.FormArrU[static_cast<std::size_t>(k)] = nullptr;
    break;
  }
  return true;
}

}  // namespace

void SegnalaLetturaDBArr(Messaggi& msg, EsitoDBArr esito, const std::string& caption) {
  switch (esito) {
    case EsitoDBArr::Valido: break;
    case EsitoDBArr::Assente: msg.MsgErrore(kErrDBAssente, caption, ""); break;
    case EsitoDBArr::Danneggiato: msg.MsgErrore(kErrDBErrato, caption, ""); break;
    case EsitoDBArr::NonFile: msg.MsgErrore(kErrFormato, caption, kNomeFileDB); break;
    case EsitoDBArr::NonLeggibile: msg.MsgErrore(kErrLettura, caption, ""); break;
  }
}

void ApriEntryDBArr(Sistema& sys, FinestraPrincipale& main, const std::string& rec, const std::string& nome,
                    const AperturaEntryDBArr& modo) {
  StatoFinestre& fin = sys.fin;
  StatoFile& f = sys.file;
  if (!NomeValidoDBArr(nome)) {
    sys.msg.MsgErrore(kErrNomeDBArr, modo.caption, "");
    return;
  }
  IndiceCartellaArr indice(DirDBArr(rec));
  const std::string file = indice.Path(nome);
  const std::string path = file.substr(0, file.size() - 4);

  bool giaAperto = false;
  if (modo.riapri) {
    if (!ChiudiFinestraSulFile(sys, path)) return;
  } else {
    giaAperto = CercaArrWinRec(sys.config.ArrWinTab, path) == 1;
  }
  f.DirCorrente = EstraiDir(path);
  f.NomeFileArr = EstraiNomeFile(path);
  if (giaAperto) return;

  const int esito = CaricaFileArr(file, f, sys.msg);
  // The loader reports a bad file itself; a missing one is named here.
  if (esito == ArrAssente) sys.msg.MsgErrore(kErrAssente, modo.caption, EstraiNomeFile(file));
  if (esito != ArrCaricato) return;
  if (modo.idArr != 0) f.IDArr = modo.idArr;
  fin.SlotArrU = SlotLiberoArr(fin.slot);
  if (fin.SlotArrU == 0) return;
  fin.slot.ArrUSlotUsed[static_cast<std::size_t>(fin.SlotArrU - 1)] = 1;
  if (modo.senzaSelezione) {
    fin.SelDaFindID = false;
    fin.AutoLoadArrU = false;
    fin.AttivaDopoLoad = false;
  }
  frmArrU::Mostra(main, sys.Editor());
}

}  // namespace vuded
