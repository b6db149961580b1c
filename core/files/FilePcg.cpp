#include "core/files/FilePcg.h"

#include "core/files/FileLayer.h"
#include "core/files/Percorsi.h"
#include "core/messages/Messaggi.h"

namespace vuded {

namespace {

enum class Lettura { Letto, Assente, Rinuncia };

// Reads path whole; a missing file is Assente (never created), an empty one is deleted and is
// Assente too. Read errors go to ErroreDisco under titolo, Retry repeating the read.
Lettura LeggiOAssente(const std::string& path, const std::string& titolo, Messaggi& msg,
                      const LettoreFile& leggi, std::string& dati) {
  bool assente = false;
  bool letto = ConRiprova(
      [&] {
        assente = false;
        try {
          dati = leggi ? leggi(path) : LeggiFile(path);
        } catch (const FileError& e) {
          if (e.codice != ErrFileNonTrovato) throw;
          assente = true;
        }
      },
      [&](int errore) { return msg.ErroreDisco(titolo, errore); });
  if (!letto) return Lettura::Rinuncia;
  if (assente) return Lettura::Assente;
  if (dati.empty()) {
    try {
      EliminaFile(path);
    } catch (const FileError&) {
    }
    return Lettura::Assente;
  }
  return Lettura::Letto;
}

std::string Primi(const std::string& dati, std::size_t n) {
  std::string r = dati.substr(0, n);
  r.resize(n, '\0');
  return r;
}

}  // namespace

std::string EstensionePcg(bool magiaKorg) { return magiaKorg ? "pcg" : "pcc"; }

bool MagiaPcgValida(const std::string& dati) {
  return dati.size() >= kLenFilePcg && (dati.compare(0, 4, "KORG") == 0 || dati.compare(0, 4, "KPCC") == 0);
}

int CaricaFilePcg(const std::string& path, StatoFile& f, Messaggi& msg, const LettoreFile& leggi) {
  f.DirFilePcg = EstraiDir(path);
  const std::string nome = EstraiNomeFile(path);
  msg.st.MsgText = msg.Testo(111) + nome;
  const std::string titolo = msg.st.MsgText;
  f.NomeFilePcg = nome.size() > 4 ? nome.substr(0, nome.size() - 4) : std::string();
  f.BufFilePcg.assign(kLenFilePcg, '\0');

  std::string dati;
  switch (LeggiOAssente(path, titolo, msg, leggi, dati)) {
    case Lettura::Rinuncia: return PcgErroreDisco;
    case Lettura::Assente: f.NomeFilePcg.clear(); return PcgAssente;
    case Lettura::Letto: break;
  }
  f.BufFilePcg = Primi(dati, kLenFilePcg);
  if (!MagiaPcgValida(dati)) {
    msg.MsgErrore(32, titolo, "");
    f.NomeFilePcg.clear();
    return PcgNonValido;
  }
  return PcgCaricato;
}

int VerificaFilePcg(std::string& path, StatoFile& f, Messaggi& msg, const LettoreFile& leggi) {
  path += ".pcg";
  for (int giro = 0; giro < 2; ++giro) {
    if (giro == 1) path.replace(path.size() - 3, 3, "pcc");
    msg.st.MsgText = msg.Testo(111) + EstraiNomeFile(path);
    const std::string titolo = msg.st.MsgText;
    std::string dati;
    Lettura l = LeggiOAssente(path, titolo, msg, leggi, dati);
    if (l == Lettura::Rinuncia) return VerificaPcgAssente;
    if (l == Lettura::Assente || dati.size() != kLenFilePcg) continue;
    f.BufFilePcg = dati;
    bool valido = giro == 0 ? dati.compare(0, 4, "KORG") == 0 &&
                                  dati.compare(kOffNomiPcg, kLenNome, dati, kOffRecPcg, kLenNome) == 0
                            : dati.compare(0, 4, "KPCC") == 0;
    if (valido) return VerificaPcgOk;
    msg.MsgErrore(4, titolo, "");
    return VerificaPcgErrato;
  }
  std::string nome = EstraiNomeFile(path);
  nome.replace(nome.size() - 3, 3, "Pcg/c");
  msg.st.MsgText = msg.Testo(111) + nome;
  msg.MsgErrore(27, msg.st.MsgText, "");
  return VerificaPcgAssente;
}

}  // namespace vuded
