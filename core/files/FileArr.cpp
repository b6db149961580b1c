#include "core/files/FileArr.h"

#include "core/files/FileLayer.h"
#include "core/files/Percorsi.h"
#include "core/messages/Messaggi.h"

namespace vuded {

bool FileArrValido(const std::string& dati) {
  if (dati.size() < kLenFileArr) return false;
  return dati.compare(0, 4, "KORG") == 0 &&
         dati.compare(kOffNomiArr, kLenNome, dati, kOffNomeRec0, kLenNome) == 0;
}

int CaricaFileArr(const std::string& path, StatoFile& f, Messaggi& msg, const LettoreFile& leggi) {
  msg.st.MsgText = msg.Testo(111) + EstraiNomeFile(path);
  const std::string titolo = msg.st.MsgText;
  f.BufFileArr.assign(kLenFileArr, '\0');

  std::string dati;
  bool assente = false;
  bool letto = ConRiprova(
      [&] {
        try {
          dati = leggi ? leggi(path) : LeggiFile(path);
        } catch (const FileError& e) {
          if (e.codice != ErrFileNonTrovato) throw;
          assente = true;
        }
      },
      [&](int errore) { return msg.ErroreDisco(titolo, errore); });
  if (!letto) return ArrErroreDisco;
  if (assente) return ArrAssente;

  if (dati.empty()) {
    // An empty file is removed; when that fails it is still reported to the caller as missing.
    try {
      EliminaFile(path);
    } catch (const FileError&) {
    }
    return ArrAssente;
  }

  f.BufFileArr = dati.substr(0, kLenFileArr);
  f.BufFileArr.resize(kLenFileArr, '\0');
  if (!FileArrValido(dati)) {
    msg.MsgErrore(4, titolo, "");
    return ArrNonValido;
  }
  return ArrCaricato;
}

}  // namespace vuded
