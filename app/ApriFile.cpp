#include "app/ApriFile.h"
#include "app/ColonneDialogoFile.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QStringList>
#include <algorithm>

#include "app/DialogoSalvaQt.h"
#include "shell/Sistema.h"
#include "app/frmMain.h"
#include "arrangements/frmArrU.h"
#include "arrangements/frmEditDBArr.h"
#include "core/files/DBArr.h"
#include "core/files/FileLayer.h"
#include "core/files/FilePcg.h"
#include "core/files/FileSty.h"
#include "core/files/Finestre.h"
#include "core/files/Percorsi.h"
#include "core/files/SalvaDoc.h"
#include "core/messages/ResourceStrings.h"
#include "shell/FinestraFiglia.h"
#include "shell/TestoLatin1.h"

namespace vuded {

namespace {

constexpr int kTestoApriFile = 67;    // "Open File"
constexpr int kTestoSolaLettura = 90;  // "Read Only File"
constexpr int kTestoApertura = 111;   // "Opening "
constexpr int kErrFormato = 4;        // "Error reading _"
constexpr int kErrAssenteNome = 5;    // "File _ not found"
constexpr int kErrGiaAperto = 16;     // "File already open"
constexpr int kErrAssente = 27;       // "File not found"
constexpr std::size_t kLenRecente = 250;

enum TipoScelto { TipoNessuno, TipoArr, TipoPcg };

std::string DaQt(const QString& path) { return QFile::encodeName(path).toStdString(); }
QString AQt(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

std::string Ultimi(const std::string& s, std::size_t n) { return s.size() >= n ? s.substr(s.size() - n) : s; }
std::string SenzaUltimi(const std::string& s, std::size_t n) { return s.substr(0, s.size() >= n ? s.size() - n : 0); }

// The type of the chosen file: by the filter left selected, or, under "All files", by the name's
// ending.
TipoScelto Tipo(const RisultatoApri& r) {
  if (r.Path.empty()) return TipoNessuno;
  if (r.IndiceFiltro == 1) return TipoArr;
  if (r.IndiceFiltro == 2) return TipoPcg;
  if (HaEstensione(r.Path, "arr")) return TipoArr;
  if (HaEstensione(r.Path, "pcc") || HaEstensione(r.Path, "pcg")) return TipoPcg;
  return TipoNessuno;
}

// A recent-file caption as a menu text: its leading "&" marks the entry number; an "&" of the
// path itself is shown as it is.
QString CaptionMenuRecente(const std::string& caption) {
  const QString q = TestoMisto(caption);
  return q.left(1) + q.mid(1).replace('&', QStringLiteral("&&"));
}

// The new program file: the template with its 64 names and records cleared (zero bytes).
int ModelloPcgNuovo(Sistema& sys) {
  std::string modello;
  try {
    modello = LeggiFile(sys.avvio.PathPcgTmpl, kLenFilePcg);
  } catch (const FileError&) {
  }
  if (modello.size() < kLenFilePcg) {
    sys.msg.MsgErrore(kErrAssenteNome, kTitoloApp, sys.avvio.PathPcgTmpl);
    return ApriNulla;
  }
  modello.resize(kLenFilePcg);
  for (int i = 0; i < 64; ++i) {
    modello.replace(static_cast<std::size_t>(kOffNomiPcg + kLenNome * i), kLenNome, kLenNome, '\0');
    modello.replace(static_cast<std::size_t>(kOffRecPcg + kLenRecPcg * i), kLenRecPcg, kLenRecPcg, '\0');
  }
  sys.file.BufFilePcg = std::move(modello);
  return ApriCaricato;
}

// The arrangement database's addition of the file being opened (mode 3) goes here.
// The window just opened shows the ID the file gets.
void AddDBArr(frmMain& main, int /*modo*/) {
  Sistema& sys = main.sys;
  AgganciDBArr agganci;
  agganci.AbilitaMenu = [&main] { main.AbilitaMenuDBArr(); };
  agganci.AggiornaEditor = [&sys] { frmEditDBArr::Aggiorna(sys); };
  const int id = vuded::AddDBArr(sys.file, sys.msg, sys.fin.EditDBArrAperto, agganci);
  const int slot = sys.fin.SlotArrU;
  QMdiSubWindow* s = slot >= 1 && slot <= 16 ? sys.fin.FormArrU[static_cast<std::size_t>(slot)] : nullptr;
  if (auto* finestra = s ? qobject_cast<frmArrU*>(s->widget()) : nullptr) finestra->MostraIDArr(id);
}

}  // namespace

bool DialogoApriQt::Scegli(const OpzioniApri& in, RisultatoApri& out) {
  QFileDialog dlg(genitore_);
  dlg.setOption(QFileDialog::DontUseNativeDialog);  // the read-only box lives in the dialog's layout
  dlg.setAcceptMode(QFileDialog::AcceptOpen);
  dlg.setFileMode(QFileDialog::ExistingFile);
  dlg.setWindowTitle(QString::fromUtf8(in.Titolo));
  // Several patterns of one filter are separated by blanks in a name filter.
  QStringList filtri = FiltriQt(in.Filtro);
  for (QString& f : filtri) f.replace(QLatin1Char(';'), QLatin1Char(' '));
  dlg.setNameFilters(filtri);
  if (in.IndiceFiltro >= 1 && in.IndiceFiltro <= filtri.size()) dlg.selectNameFilter(filtri[in.IndiceFiltro - 1]);
  if (!in.DirIniziale.empty()) dlg.setDirectory(AQt(in.DirIniziale));
  auto* solaLettura = new QCheckBox(QString::fromUtf8(in.TestoSolaLettura), &dlg);
  solaLettura->setObjectName("SolaLettura");
  solaLettura->setChecked(in.SolaLettura);
  if (auto* griglia = qobject_cast<QGridLayout*>(dlg.layout()))
    griglia->addWidget(solaLettura, griglia->rowCount(), 0, 1, -1);
  AdattaColonneDialogoFile(dlg);
  if (dlg.exec() != QDialog::Accepted) return false;
  const QStringList scelti = dlg.selectedFiles();
  out.Path = scelti.isEmpty() ? std::string() : DaQt(scelti.first());
  const int indice = filtri.indexOf(dlg.selectedNameFilter());
  out.IndiceFiltro = indice >= 0 ? indice + 1 : in.IndiceFiltro;
  out.SolaLettura = solaLettura->isChecked();
  return true;
}

int frmMain_OpenFileDlg(Sistema& sys, int kind, DialogoApri& dialogo, SceltaApri& scelta) {
  scelta = SceltaApri{};
  if (kind == KindPcgNew) return ModelloPcgNuovo(sys);
  if (kind != KindArrU && kind != KindPcgU) return ApriNulla;

  StatoConfig& cfg = sys.config;
  StatoFile& f = sys.file;
  Messaggi& msg = sys.msg;
  const bool arr = kind == KindArrU;
  const std::string dirArr = TrimDestro(cfg.DirArr);
  const std::string dirPcg = TrimDestro(cfg.DirPcg);

  OpzioniApri o;
  o.IndiceFiltro = arr ? 1 : 2;
  o.DirIniziale = arr ? (dirArr.empty() ? dirPcg : dirArr) : (dirPcg.empty() ? dirArr : dirPcg);
  o.SolaLettura = cfg.OptRdOnly;
  o.Filtro = kFiltroApri;
  o.Titolo = std::string(kTitoloApp) + "- " + msg.Testo(kTestoApriFile);
  o.TestoSolaLettura = msg.Testo(kTestoSolaLettura);
  RisultatoApri r;
  if (!dialogo.Scegli(o, r)) {
    if (!arr) {
      f.NomeFilePcg.clear();
      f.DirFilePcg.clear();
    }
    return ApriNulla;
  }
  (arr ? sys.fin.RdOnlyArr : sys.fin.RdOnlyPcg) = r.SolaLettura;
  scelta.Path = r.Path;
  if (r.Path.empty()) return ApriNulla;

  // Only a file of the kind asked is loaded, under a name with its extension: the window, its side
  // files and its saves take their names from it.
  const std::string titolo = msg.Testo(kTestoApertura) + EstraiNomeFile(r.Path);
  const TipoScelto tipo = Tipo(r);
  const bool nomeValido =
      arr ? HaEstensione(r.Path, ".arr") : HaEstensione(r.Path, ".pcg") || HaEstensione(r.Path, ".pcc");
  if (tipo != (arr ? TipoArr : TipoPcg) || !nomeValido) {
    msg.st.MsgText = titolo;
    msg.MsgErrore(kErrFormato, titolo, EstraiNomeFile(r.Path));
    return ApriNulla;
  }
  const std::string senzaEst = SenzaUltimi(r.Path, 4);
  if (!ControllaPercorso(msg, titolo, senzaEst, r.Path)) return ApriNulla;

  if (arr) {
    f.NomeFileArr = senzaEst;
    if (CercaArrWinRec(cfg.ArrWinTab, senzaEst) != 0) return ApriGiaAperto;
    cfg.DirArr = EstraiDir(r.Path);
    switch (CaricaFileArr(r.Path, f, msg)) {
      case ArrCaricato:
        f.DirCorrente = cfg.DirArr;
        f.NomeFileArr = SenzaUltimi(EstraiNomeFile(r.Path), 4);
        return ApriCaricato;
      case ArrAssente:
        return ApriAssente;
      default:
        return ApriNulla;
    }
  }

  f.NomeFilePcg = senzaEst;
  if (CercaPcgWinRec(cfg.PcgWinTab, senzaEst) != 0) return ApriGiaAperto;
  cfg.DirPcg = EstraiDir(r.Path);
  scelta.EstPcg = Ultimi(r.Path, 3);
  switch (CaricaFilePcg(r.Path, f, msg)) {
    case PcgCaricato:
      f.DirFilePcg = cfg.DirPcg;
      f.NomeFilePcg = SenzaUltimi(EstraiNomeFile(r.Path), 4);
      return ApriCaricato;
    case PcgAssente:
      return ApriAssente;
    default:
      return ApriNulla;
  }
}

namespace {

// Open File for a user file of kind: true when the chosen file is loaded; a file already open or
// not found is said ("Opening name").
bool ApriScelto(Sistema& sys, int kind, DialogoApri& dialogo, SceltaApri& scelta) {
  const int esito = frmMain_OpenFileDlg(sys, kind, dialogo, scelta);
  if (esito == ApriCaricato) return true;
  if (esito == ApriGiaAperto || esito == ApriAssente) {
    sys.msg.st.MsgText = sys.msg.Testo(kTestoApertura) + EstraiNomeFile(scelta.Path);
    sys.msg.MsgErrore(esito == ApriGiaAperto ? kErrGiaAperto : kErrAssente, sys.msg.st.MsgText);
  }
  return false;
}

// The user arrangement file just read (BufFileArr) takes slot SlotArrU: its window opens, comes to
// the front once loaded, and the program files it names follow when the option asks.
void MostraArrUCaricato(frmMain& main) {
  Sistema& sys = main.sys;
  StatoFinestre& fin = sys.fin;
  fin.slot.ArrUSlotUsed[static_cast<std::size_t>(fin.SlotArrU - 1)] = 1;
  fin.AttivaDopoLoad = true;
  main.ShowArrU();
  CaricaPcgArr(
      sys.file, sys.config.OptVisualizzaPrograms,
      [&sys](const std::string& p) { return CercaPcgWinRec(sys.config.PcgWinTab, p); },
      [&main](const std::string& p) {
        std::string base = p;
        main.OpenPcgFile(base);
      });
}

// The user program file just read (BufFilePcg) takes slot SlotPcgU and its window opens.
void MostraPcgUCaricato(frmMain& main) {
  StatoFinestre& fin = main.sys.fin;
  fin.slot.PcgUSlotUsed[static_cast<std::size_t>(fin.SlotPcgU - 1)] = 1;
  fin.KindPcgWin = KindPcgU;
  main.ShowPcgU(KindPcgU);
}

}  // namespace

void frmMain_mnuOpenArrU_Click(frmMain& main, DialogoApri& dialogo) {
  Sistema& sys = main.sys;
  StatoFinestre& fin = sys.fin;
  StatoFile& f = sys.file;
  fin.AutoLoadArrU = true;
  fin.SlotArrU = SlotLiberoArr(fin.slot);
  if (fin.SlotArrU == 0) return;

  SceltaApri scelta;
  if (!ApriScelto(sys, KindArrU, dialogo, scelta)) return;

  MostraArrUCaricato(main);
  if (!fin.SelDaFindID && sys.config.OptAggDBArr) AddDBArr(main, 3);
  AggRecentFile(main, PathConEstensione(f.DirCorrente + "/" + f.NomeFileArr, ".arr"));
}

void frmMain_mnuOpenPcgU_Click(frmMain& main, DialogoApri& dialogo) {
  Sistema& sys = main.sys;
  StatoFinestre& fin = sys.fin;
  StatoFile& f = sys.file;
  fin.SlotPcgU = SlotLiberoPcg(fin.slot);
  if (fin.SlotPcgU == 0) return;

  SceltaApri scelta;
  if (!ApriScelto(sys, KindPcgU, dialogo, scelta)) return;

  const int slot = fin.SlotPcgU;
  MostraPcgUCaricato(main);
  // The window may have refused the file (and given the slot back): only an open one is recent.
  if (fin.FormPcgU[static_cast<std::size_t>(slot)])
    AggRecentFile(main, f.DirFilePcg + "/" + f.NomeFilePcg + "." + scelta.EstPcg);
  if (SlotLiberoPcg(fin.slot) == 0) main.mnuOpenPcgU->setEnabled(false);
}

void AggiungiRecentFile(std::array<std::string, 8>& recentFiles, const std::string& path) {
  std::size_t i = 0;
  while (i < recentFiles.size() && !TrimDestro(recentFiles[i]).empty()) ++i;
  if (i == recentFiles.size()) {
    std::move_backward(recentFiles.begin(), recentFiles.end() - 1, recentFiles.end());
    i = 0;
  }
  std::string voce = path;
  if (voce.size() < kLenRecente) voce.resize(kLenRecente, ' ');
  recentFiles[i] = std::move(voce);
}

void AggRecentFile(frmMain& main, const std::string& path) {
  AggiungiRecentFile(main.sys.config.RecentFiles, path);
  AggMenuRecentFile(main);
}

void TogliRecentFile(std::array<std::string, 8>& recentFiles, int k) {
  if (k < 0 || k >= static_cast<int>(recentFiles.size())) return;
  std::move(recentFiles.begin() + k + 1, recentFiles.end(), recentFiles.begin() + k);
  recentFiles.back() = std::string(kLenRecente, ' ');
}

void AggMenuRecentFile(frmMain& main) {
  const auto& recenti = main.sys.config.RecentFiles;
  bool fine = false;
  for (int k = 0; k < static_cast<int>(recenti.size()); ++k) {
    QAction* voce = main.mnuRecentFile[static_cast<std::size_t>(k)];
    fine = fine || TrimDestro(recenti[static_cast<std::size_t>(k)]).empty();
    if (!fine) voce->setText(CaptionMenuRecente(RecentFileCaption(recenti, k)));
    voce->setVisible(!fine);
  }
  main.mnuSep16->setVisible(!TrimDestro(recenti[0]).empty());
}

void frmMain_mnuNewArr_Click(frmMain& main) {
  Sistema& sys = main.sys;
  StatoFile& f = sys.file;
  // Bank A's file with every name blank: its header and all its parameters become the new file's.
  if (CaricaFileArr(sys.avvio.PathArrA, f, sys.msg) > 0) {
    sys.msg.MsgErrore(kErrAssenteNome, kTitoloApp, sys.avvio.PathArrA);
    return;
  }
  const auto nomi = static_cast<std::size_t>(64 * kLenNome);
  const auto nome = static_cast<std::size_t>(kLenNome);
  f.BufFileArr.replace(static_cast<std::size_t>(kOffNomiArr), nomi, nomi, ' ');
  for (int i = 0; i < 64; ++i) f.BufFileArr.replace(static_cast<std::size_t>(kOffRecArr + kLenRecArr * i), nome, nome, ' ');
  // The style template with its four names blank.
  if (CaricaFileSty(sys.avvio.PathSty, f, sys.msg) != StyLetto) {
    sys.msg.MsgErrore(kErrAssenteNome, kTitoloApp, sys.avvio.PathSty);
    return;
  }
  const auto nomiSty = static_cast<std::size_t>(4 * kLenNome);
  if (f.BufSty.size() >= static_cast<std::size_t>(kOffNomiSty) + nomiSty)
    f.BufSty.replace(static_cast<std::size_t>(kOffNomiSty), nomiSty, nomiSty, ' ');
  // The new arrangement file window.
  main.ShowArrNew();
}

void frmMain_mnuNewPcg_Click(frmMain& main) {
  Sistema& sys = main.sys;
  StatoFinestre& fin = sys.fin;
  const int n = NumeroLibero(fin.NewPcgSlotUsed);
  if (n == 0) {
    main.mnuNewPcg->setEnabled(false);
    return;
  }
  DialogoApriQt nessuno;  // a new file is made from the template: no dialog
  SceltaApri scelta;
  if (frmMain_OpenFileDlg(sys, KindPcgNew, nessuno, scelta) != ApriCaricato) return;
  fin.NewPcgSlotUsed[static_cast<std::size_t>(n)] = 1;
  fin.KindPcgWin = KindPcgNew;
  fin.SlotPcgU = n;
  main.ShowPcgU(KindPcgNew);
  if (NumeroLibero(fin.NewPcgSlotUsed) == 0) main.mnuNewPcg->setEnabled(false);
}

namespace {

// After a save: the caption from the image, and the record that reopens the window at the next
// start follows the file it now shows.
void DopoSalva(frmMain& main, FinestraFiglia& figlia) {
  Sistema& sys = main.sys;
  WinImage& img = figlia.Tag();
  if (auto* w = dynamic_cast<QWidget*>(&figlia)) w->setWindowTitle(TestoMisto(CaptionFinestra(img, sys.msg)));
  const int slot = img.NumFinestra();
  if (slot >= 1 && slot <= 16) {
    const std::size_t s = static_cast<std::size_t>(slot);
    if (img.Kind() == KindArrU) {
      sys.config.ArrWinTab[s].Path = img.Titolo();
    } else if (img.Kind() == KindPcgU) {
      sys.config.PcgWinTab[s].Path = img.Titolo();
      sys.config.PcgWinTab[s].IsPcc = img.MagiaKorg() ? 0 : 1;
    }
  }
}

ImpostazioniSalva Impostazioni(Sistema& sys) {
  return ImpostazioniSalva{sys.avvio.PathArrA, sys.avvio.PathArrB, sys.config.DirArr, sys.config.DirPcg,
                           sys.config.FiltroSalva};
}

}  // namespace

void frmMain_mnuSalva_Click(frmMain& main, DialogoSalva& dialogo) {
  FinestraFiglia* figlia = main.FigliaAttiva();
  if (!figlia) return;
  if (figlia->Tag().SenzaTitolo()) {
    frmMain_mnuSalvaAs_Click(main, dialogo);
    return;
  }
  if (SalvaDoc(figlia->Tag(), main.sys.msg, Impostazioni(main.sys)) == Salvato) DopoSalva(main, *figlia);
}

void frmMain_mnuSalvaAs_Click(frmMain& main, DialogoSalva& dialogo) {
  FinestraFiglia* figlia = main.FigliaAttiva();
  if (!figlia) return;
  Sistema& sys = main.sys;
  if (SalvaDocCome(figlia->Tag(), sys.file, sys.msg, Impostazioni(sys), dialogo) == Salvato) DopoSalva(main, *figlia);
}

void frmMain_mnuRecentFile_Click(frmMain& main, int k) {
  Sistema& sys = main.sys;
  StatoConfig& cfg = sys.config;
  StatoFinestre& fin = sys.fin;
  StatoFile& f = sys.file;
  Messaggi& msg = sys.msg;
  if (k < 0 || k >= static_cast<int>(cfg.RecentFiles.size())) return;
  const std::string path = TrimDestro(cfg.RecentFiles[static_cast<std::size_t>(k)]);
  if (path.empty()) return;
  msg.st.MsgText = msg.Testo(kTestoApertura) + EstraiNomeFile(path);
  const std::string base = SenzaUltimi(path, 4);
  // A file that is gone: said once, and the entry goes. A pipe or a folder under the name is not
  // gone: the loader names it with the reading error, and the entry stays.
  auto assente = [&] {
    msg.MsgErrore(kErrAssente, msg.st.MsgText);
    TogliRecentFile(cfg.RecentFiles, k);
    AggMenuRecentFile(main);
  };
  if (!EsisteFile(path) && !NonFileRegolare(path)) {
    assente();
    return;
  }
  // A path a window cannot hold whole is refused before anything is read, never cut.
  if (!ControllaPercorso(msg, msg.st.MsgText, base, path)) return;

  if (HaEstensione(path, ".arr")) {
    if (CercaArrWinRec(cfg.ArrWinTab, base) != 0) {
      msg.MsgErrore(kErrGiaAperto, msg.st.MsgText);
      return;
    }
    cfg.DirArr = EstraiDir(path);
    switch (CaricaFileArr(path, f, msg)) {
      case ArrCaricato: break;
      case ArrAssente: assente(); return;
      default: return;
    }
    f.DirCorrente = cfg.DirArr;
    f.NomeFileArr = SenzaUltimi(EstraiNomeFile(path), 4);
    fin.AutoLoadArrU = true;
    fin.SlotArrU = SlotLiberoArr(fin.slot);
    if (fin.SlotArrU == 0) return;
    MostraArrUCaricato(main);
    if (SlotLiberoArr(fin.slot) == 0) main.mnuOpenArrU->setEnabled(false);
    return;
  }

  if (CercaPcgWinRec(cfg.PcgWinTab, base) != 0) {
    msg.MsgErrore(kErrGiaAperto, msg.st.MsgText);
    return;
  }
  cfg.DirPcg = EstraiDir(path);
  switch (CaricaFilePcg(path, f, msg)) {
    case PcgCaricato: break;
    case PcgAssente: assente(); return;
    default: return;
  }
  fin.SlotPcgU = SlotLiberoPcg(fin.slot);
  if (fin.SlotPcgU == 0) return;
  f.DirFilePcg = EstraiDir(path);
  f.NomeFilePcg = SenzaUltimi(EstraiNomeFile(path), 4);
  MostraPcgUCaricato(main);
  if (SlotLiberoPcg(fin.slot) == 0) main.mnuOpenPcgU->setEnabled(false);
}

}  // namespace vuded
