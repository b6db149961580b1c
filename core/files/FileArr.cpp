/*
 * Loads an arrangement file into f.BufFileArr. Leftover saves of the file and its ".arr"/".sty"
 * siblings are recovered first, then the file is read, copied at exactly kLenFileArr bytes and
 * checked for its signature.
 */
#include "core/files/FileArr.h"

#include <vector>

#include "core/files/FileLayer.h"
#include "core/files/Percorsi.h"
#include "core/files/SalvaDoc.h"
#include "core/messages/Messaggi.h"

namespace vuded {

bool FileArrValido(const std::string& dati) {
  // A file shorter than the record is invalid before any byte is compared.
  if (dati.size() < kLenFileArr) return false;
  return dati.compare(0, 4, "KORG") == 0 &&
         dati.compare(kOffNomiArr, kLenNome, dati, kOffNomeRec0, kLenNome) == 0;
}

EsitoLettura LeggiFileDaCaricare(const std::string& path, const std::string& titolo, Messaggi& msg,
                                 const LettoreFile& leggi, std::string& dati, std::size_t massimo) {
  return LeggiSePresente(
      path,
      [&] {
        // A caller-supplied reader replaces the file layer; only the default read is capped at
        // massimo bytes.
        dati = leggi ? leggi(path) : LeggiFile(path, massimo);
        return static_cast<long long>(dati.size());
      },
      [&](int errore) { return msg.ErroreDisco(titolo, errore); });
}

void RecuperaDocumento(const std::string& path, std::initializer_list<const char*> estensioni) {
  std::vector<std::string> gruppo{path};
  const std::string base = PathSenzaEstensione(path, estensioni);
  // Equal bases mean the path does not end in one of the listed extensions, so only the path
  // itself is recovered.
  if (base != PathSenzaEstensione(path, {})) {
    for (const char* altra : estensioni) {
      const std::string est = std::string(".") + altra;
      gruppo.push_back(base + est);
      for (const std::string& p : FileConEstensione(base, est)) gruppo.push_back(p);
    }
  }
  RecuperaSalvataggi(gruppo);
}

int CaricaFileArr(const std::string& path, StatoFile& f, Messaggi& msg, const LettoreFile& leggi) {
  RecuperaDocumento(path, {"arr", "sty"});
  msg.st.MsgText = msg.Testo(111) + EstraiNomeFile(path);
  const std::string titolo = msg.st.MsgText;
  // Cleared first, so an early return leaves a zeroed record.
  f.BufFileArr.assign(kLenFileArr, '\0');
  if (!leggi && NonFileRegolare(path)) {
    msg.MsgErrore(4, titolo, EstraiNomeFile(path));
    return ArrNonValido;
  }

  std::string dati;
  switch (LeggiFileDaCaricare(path, titolo, msg, leggi, dati, kLenFileArr + 1)) {
    case EsitoLettura::Rinuncia: return ArrErroreDisco;
    case EsitoLettura::Assente: return ArrAssente;  // an empty file has been removed
    case EsitoLettura::Letto: break;
  }

  // The copy is made before validation: longer data is cut, shorter data zero-padded.
  f.BufFileArr = dati.substr(0, kLenFileArr);
  f.BufFileArr.resize(kLenFileArr, '\0');
  if (!FileArrValido(dati)) {
    msg.MsgErrore(4, titolo, EstraiNomeFile(path));
    return ArrNonValido;
  }
  return ArrCaricato;
}

}  // namespace vuded
