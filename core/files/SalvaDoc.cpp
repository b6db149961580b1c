#include "core/files/SalvaDoc.h"

#include <vector>

#include "core/files/ErroriScrittura.h"
#include "core/files/FileLayer.h"
#include "core/files/FilePcg.h"
#include "core/files/FileSty.h"
#include "core/files/Percorsi.h"
#include "core/messages/Messaggi.h"
#include "core/messages/ResourceStrings.h"

namespace vuded {

namespace {

constexpr const char* kFiltroArr = "Arrangements (*.arr)|*.arr| All files (*.*)|*.*|";
constexpr const char* kFiltroPcg = "Programs (*.pcg)|*.pcg| All files (*.*)|*.*|";
constexpr const char* kFiltroPcc = "Programs (*.pcc)|*.pcc| All files (*.*)|*.*|";

// The file operations of one save, run in order once every byte to write is known.
struct Passo {
  std::string path;
  std::string bytes;
  bool elimina = false;  // delete path when it exists, instead of writing it
  // The style file's write has a title of its own ("Opening x.sty"): it becomes MsgText and its
  // errors go to the shared disk-error routine under it, whichever save runs it.
  std::string titolo;
};

using Reazione = std::function<int(int errore)>;

// The steps run as one save (SalvaInsieme): every file written whole before any is replaced, the
// renames one right after the other. A failure goes to the reaction of the file that failed; Retry
// runs the whole save again.
bool Esegui(const std::vector<Passo>& passi, const Reazione& reazioneSalva, Messaggi& msg) {
  std::vector<FileDaSalvare> files;
  for (const Passo& p : passi) {
    files.push_back(FileDaSalvare{p.path, p.bytes, p.elimina});
    if (!p.titolo.empty()) msg.st.MsgText = p.titolo;
  }
  for (;;) {
    try {
      SalvaInsieme(files);
      return true;
    } catch (const FileError& e) {
      const Passo* colpa = nullptr;
      for (const Passo& p : passi)
        if (p.path == e.path) {
          colpa = &p;
          break;
        }
      int risposta;
      if (colpa != nullptr && !colpa->titolo.empty()) {
        msg.st.MsgText = colpa->titolo;
        risposta = ErroreScritturaDisco(msg, colpa->titolo, e.codice);
      } else {
        risposta = reazioneSalva(e.codice);
      }
      if (risposta != EsitoRiprova) return false;
    }
  }
}

Passo Scrittura(std::string path, std::string bytes) { return {std::move(path), std::move(bytes), false, {}}; }
Passo Eliminazione(std::string path) { return {std::move(path), {}, true, {}}; }

// The style side file of nuova written (true) or deleted; false when its style part does not fit.
// The delete is a step of the save itself; the write is the style writer's, with its own title.
bool PassoStili(const WinImage& nuova, bool scrivi, std::vector<Passo>& passi, const Messaggi& msg) {
  if (!scrivi) {
    // Every case of its extension: a twin left over would be read at the next opening.
    for (const std::string& p : FileConEstensione(nuova.Titolo(), ".sty")) passi.push_back(Eliminazione(p));
    return true;
  }
  std::string sty;
  if (!ContenutoFileSty(nuova, sty)) return false;
  Passo p = Scrittura(PathFileSty(nuova), std::move(sty));
  p.titolo = msg.Testo(111) + EstraiNomeFile(p.path);
  passi.push_back(std::move(p));
  return true;
}

// The other program format's file of pathSenzaEst deleted (any case of its extension), never
// the file the save writes.
void PassiAltroPcg(const std::string& pathSenzaEst, const std::string& est, const std::string& scritto,
                   std::vector<Passo>& passi) {
  for (const std::string& p : FileConEstensione(pathSenzaEst, "." + AltraEstensionePcg(est)))
    if (p != scritto) passi.push_back(Eliminazione(p));
}

// An image cut short would write a short file: such an image is refused.
bool ImmagineIntera(const WinImage& img) { return img.Lunghezza() == WinImage::LunghezzaPerKind(img.Kind()); }

// The suffix alone is a name, not an extension.
bool FiniscePer(const std::string& nome, const std::string& suffisso) {
  return nome.size() > suffisso.size() && HaEstensione(nome, suffisso);
}

}  // namespace

std::string PathSenzaEstensione(const std::string& path, std::initializer_list<const char*> estensioni) {
  const auto barra = path.rfind('/');
  std::string nome = EstraiNomeFile(path);
  for (const char* e : estensioni) {
    const std::string suffisso = std::string(".") + e;
    if (FiniscePer(nome, suffisso)) {
      nome.resize(nome.size() - suffisso.size());
      break;
    }
  }
  return barra == std::string::npos ? nome : path.substr(0, barra + 1) + nome;
}

int SalvaFileArr(WinImage& img, StatoFile& f, Messaggi& msg) {
  if (img.ReadOnly()) {
    msg.MsgErrore(17, "", "");
    return NonSalvato;
  }
  if (!KindArr(img.Kind()) || !ImmagineIntera(img)) {
    msg.MsgErrore(29, kTitoloApp, "");
    return NonSalvato;
  }
  WinImage nuova = img;
  f.PathLavoro = PathConEstensione(nuova.Titolo(), ".arr");
  f.BufFileArr = nuova.FileArr();
  std::vector<Passo> passi{Scrittura(f.PathLavoro, f.BufFileArr)};
  nuova.SetArrModificati(false);
  if (nuova.StatoStili() == 1 || nuova.StiliModificati()) {
    if (!PassoStili(nuova, nuova.StatoStili() != 1, passi, msg)) {
      msg.MsgErrore(32, kTitoloApp, "");
      return NonSalvato;
    }
    nuova.SetStiliModificati(false);
  }
  if (!Esegui(passi, [&](int e) { return ErroreScritturaPropria(msg, e); }, msg)) return NonSalvato;
  img = std::move(nuova);
  return Salvato;
}

int SalvaDoc(WinImage& img, Messaggi& msg, const ImpostazioniSalva& imp) {
  const int k = img.Kind();
  if (!KindArr(k) && !KindFilePcg(k)) return Salvato;  // nothing of theirs is written
  if (img.ReadOnly()) {
    msg.MsgErrore(17, "", "");
    return NonSalvato;
  }
  // Untitled documents have no file yet: File > Save goes to Save As for them.
  if ((k == KindArrNew || k == KindPcgNew) && img.SenzaTitolo()) return NonSalvato;

  std::string path;
  if (k == KindArrA || k == KindArrB) {
    path = k == KindArrA ? imp.PathArrA : imp.PathArrB;
  } else if (KindArr(k)) {
    path = PathConEstensione(img.Titolo(), ".arr");
  } else {
    path = PathConEstensione(img.Titolo(), "." + EstensionePcg(img.MagiaKorg()));
  }
  msg.st.MsgText = msg.Testo(115) + EstraiNomeFile(path);
  const std::string titolo = msg.st.MsgText;
  if (!ImmagineIntera(img)) {
    msg.MsgErrore(32, titolo, "");
    return NonSalvato;
  }

  WinImage nuova = img;
  std::vector<Passo> passi;
  bool stiliOk = true;
  if (KindArr(k)) {
    passi.push_back(Scrittura(path, nuova.FileArr()));
    nuova.SetArrModificati(false);
    if (k == KindArrU && nuova.StatoStili() != 0) {
      stiliOk = PassoStili(nuova, true, passi, msg);
      nuova.SetStiliModificati(false);
    } else if (k == KindArrNew) {
      stiliOk = PassoStili(nuova, nuova.StatoStili() == 2, passi, msg);
      if (nuova.StatoStili() == 2) nuova.SetStiliModificati(false);
    }
  } else {
    const std::string est = EstensionePcg(nuova.MagiaKorg());
    passi.push_back(Scrittura(path, nuova.FilePcg()));
    PassiAltroPcg(nuova.Titolo(), est, path, passi);
    nuova.SetProgramModificati(false);
  }
  if (!stiliOk) {
    msg.MsgErrore(32, titolo, "");
    return NonSalvato;
  }
  if (!Esegui(passi, [&](int e) { return ErroreScritturaDisco(msg, titolo, e); }, msg)) return NonSalvato;
  img = std::move(nuova);
  return Salvato;
}

OpzioniDialogo OpzioniSalvaCome(const WinImage& img, const Messaggi& msg, const ImpostazioniSalva& imp) {
  OpzioniDialogo o;
  o.Titolo = msg.Testo(75);
  const int k = img.Kind();
  if (KindArr(k)) {
    o.DirIniziale = imp.DirArr;
    o.EstDefault = "arr";
    switch (k) {
      case KindArrA: o.NomeFile = "i5ArrA.arr"; break;
      case KindArrB: o.NomeFile = "i5ArrB.arr"; break;
      case KindArrU: o.NomeFile = img.Titolo() + ".arr"; break;
      default: o.NomeFile = msg.Testo(81) + ".arr"; break;
    }
    o.Filtro = kFiltroArr;
  } else if (KindFilePcg(k)) {
    const std::string est = EstensionePcg(img.MagiaKorg());
    o.EstDefault = est;
    if (k == KindPcgU) {
      o.DirIniziale = EstraiDir(img.Titolo());
      o.NomeFile = EstraiNomeFile(img.Titolo()) + "." + est;
    } else {
      o.DirIniziale = imp.DirPcg;
      o.NomeFile = msg.Testo(81) + "." + est;
    }
    o.Filtro = est == "pcg" ? kFiltroPcg : kFiltroPcc;
  } else {
    return o;
  }
  const std::string est = o.EstDefault;
  o.IndiceFiltro = 1;
  o.PathFinale = [est](const std::string& p) {
    return PathConEstensione(est == "arr" ? PathSenzaEstensione(p, {"arr"}) : PathSenzaEstensione(p, {"pcg", "pcc"}),
                             "." + est);
  };
  return o;
}

int SalvaDocCome(WinImage& img, StatoFile& f, Messaggi& msg, const ImpostazioniSalva& imp,
                 DialogoSalva& dialogo) {
  if (img.ReadOnly()) {
    msg.MsgErrore(17, "", "");
    return NonSalvato;
  }
  const int k = img.Kind();
  if (!KindArr(k) && !KindFilePcg(k)) return Salvato;  // no file format to offer
  if (!ImmagineIntera(img)) {
    msg.MsgErrore(29, kTitoloApp, "");
    return NonSalvato;
  }
  if (KindFilePcg(k)) imp.FiltroSalva = img.MagiaKorg() ? 2 : 3;

  RisultatoDialogo scelta;
  if (!dialogo.Scegli(OpzioniSalvaCome(img, msg, imp), scelta)) return NonSalvato;
  if (EstraiNomeFile(scelta.Path).empty()) return Salvato;

  // Whatever filter was left selected, the document is written in its own format.
  WinImage nuova = img;
  std::vector<Passo> passi;
  std::string pathSenzaEst;
  if (KindArr(k)) {
    pathSenzaEst = PathSenzaEstensione(scelta.Path, {"arr"});
    if (!ControllaPercorso(msg, kTitoloApp, pathSenzaEst, scelta.Path)) return NonSalvato;
    nuova.SetTitolo(pathSenzaEst);
    passi.push_back(Scrittura(PathConEstensione(pathSenzaEst, ".arr"), nuova.FileArr()));
    const bool conStili = nuova.StatoStili() == 2;
    if (!PassoStili(nuova, conStili, passi, msg)) {
      msg.MsgErrore(32, kTitoloApp, "");
      return NonSalvato;
    }
    nuova.SetArrModificati(false);
    if (conStili) nuova.SetStiliModificati(false);
    if (k == KindArrNew) nuova.SetSenzaTitolo(false);
  } else {
    imp.DirPcg = EstraiDir(scelta.Path);
    const std::string est = EstensionePcg(nuova.MagiaKorg());
    pathSenzaEst = PathSenzaEstensione(scelta.Path, {"pcg", "pcc"});
    if (!ControllaPercorso(msg, kTitoloApp, pathSenzaEst, scelta.Path)) return NonSalvato;
    nuova.SetTitolo(pathSenzaEst);
    const std::string path = PathConEstensione(pathSenzaEst, "." + est);
    passi.push_back(Scrittura(path, nuova.FilePcg()));
    PassiAltroPcg(pathSenzaEst, est, path, passi);
    nuova.SetProgramModificati(false);
    nuova.SetSenzaTitolo(false);
  }
  if (!Esegui(passi, [&](int e) { return ErroreScritturaPropria(msg, e); }, msg)) return NonSalvato;
  if (KindArr(k))
    f.NomeFileArr = EstraiNomeFile(pathSenzaEst);
  else
    f.NomeFilePcg = EstraiNomeFile(pathSenzaEst);
  img = std::move(nuova);
  return Salvato;
}

}  // namespace vuded
