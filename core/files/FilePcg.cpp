#include "core/files/FilePcg.h"

#include "core/files/FileLayer.h"
#include "core/files/Percorsi.h"
#include "core/messages/Messaggi.h"

namespace vuded {

namespace {

std::string Primi(const std::string& dati, std::size_t n) {
  std::string r = dati.substr(0, n);
  r.resize(n, '\0');
  return r;
}

// Program 0 of a ".pcg" is sound when name entry 0 repeats the name that begins record 0, or
// when the slot is empty as Cut leaves it: ten spaces of name, 164 zero bytes of record (its name
// bytes are zeros, so the two cannot match).
bool Programma0Valido(const std::string& dati) {
  if (dati.compare(kOffNomiPcg, kLenNome, dati, kOffRecPcg, kLenNome) == 0) return true;
  return dati.compare(kOffNomiPcg, kLenNome, std::string(kLenNome, ' ')) == 0 &&
         dati.compare(kOffRecPcg, kLenRecPcg, std::string(kLenRecPcg, '\0')) == 0;
}

}  // namespace

bool RecordRiferimento(std::string_view rec) { return !rec.empty() && rec[0] == 1; }

std::string MagiaPerRecord(std::string_view filePcg) {
  for (int i = 0; i < 64; ++i) {
    const std::size_t pos = static_cast<std::size_t>(kOffRecPcg + kLenRecPcg * i);
    if (pos < filePcg.size() && RecordRiferimento(filePcg.substr(pos, 1))) return "KPCC";
  }
  return "KORG";
}

void AggMagiaPcg(WinImage& img) {
  const int pos = img.PosFilePcg();
  if (pos == 0) return;
  img.Scrivi(pos, MagiaPerRecord(img.FilePcg()));
}

std::string EstensionePcg(bool magiaKorg) { return magiaKorg ? "pcg" : "pcc"; }

bool MagiaPcgValida(const std::string& dati) {
  return dati.size() >= kLenFilePcg && (dati.compare(0, 4, "KORG") == 0 || dati.compare(0, 4, "KPCC") == 0);
}

int CaricaFilePcg(const std::string& path, StatoFile& f, Messaggi& msg, const LettoreFile& leggi) {
  RecuperaDocumento(path, {"pcg", "pcc"});
  f.DirFilePcg = EstraiDir(path);
  const std::string nome = EstraiNomeFile(path);
  msg.st.MsgText = msg.Testo(111) + nome;
  const std::string titolo = msg.st.MsgText;
  f.NomeFilePcg = nome.size() > 4 ? nome.substr(0, nome.size() - 4) : std::string();
  f.BufFilePcg.assign(kLenFilePcg, '\0');

  if (!leggi && NonFileRegolare(path)) {
    msg.MsgErrore(4, titolo, nome);
    f.NomeFilePcg.clear();
    return PcgNonValido;
  }
  std::string dati;
  switch (LeggiFileDaCaricare(path, titolo, msg, leggi, dati, kLenFilePcg + 1)) {
    case EsitoLettura::Rinuncia: return PcgErroreDisco;
    case EsitoLettura::Assente: f.NomeFilePcg.clear(); return PcgAssente;
    case EsitoLettura::Letto: break;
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
  const std::string base = path;
  std::string nonRegolare;  // the first of the two names that is there but is not a regular file
  for (int giro = 0; giro < 2; ++giro) {
    path = PathConEstensione(base, giro == 0 ? ".pcg" : ".pcc");
    msg.st.MsgText = msg.Testo(111) + EstraiNomeFile(path);
    const std::string titolo = msg.st.MsgText;
    if (!leggi && NonFileRegolare(path)) {
      if (nonRegolare.empty()) nonRegolare = path;
      continue;
    }
    std::string dati;
    const EsitoLettura l = LeggiFileDaCaricare(path, titolo, msg, leggi, dati, kLenFilePcg + 1);
    if (l == EsitoLettura::Rinuncia) return VerificaPcgAssente;
    if (l == EsitoLettura::Assente || dati.size() != kLenFilePcg) continue;
    f.BufFilePcg = dati;
    bool valido = giro == 0 ? dati.compare(0, 4, "KORG") == 0 && Programma0Valido(dati)
                            : dati.compare(0, 4, "KPCC") == 0;
    if (valido) return VerificaPcgOk;
    msg.MsgErrore(4, titolo, EstraiNomeFile(path));
    return VerificaPcgErrato;
  }
  // Neither is a program file: a pipe or a folder under one of the names is not missing, it is
  // named with the reading error.
  if (!nonRegolare.empty()) {
    path = nonRegolare;
    msg.st.MsgText = msg.Testo(111) + EstraiNomeFile(path);
    msg.MsgErrore(4, msg.st.MsgText, EstraiNomeFile(path));
    return VerificaPcgErrato;
  }
  std::string nome = EstraiNomeFile(path);
  nome.replace(nome.size() - 3, 3, "Pcg/c");
  msg.st.MsgText = msg.Testo(111) + nome;
  msg.MsgErrore(27, msg.st.MsgText, "");
  return VerificaPcgAssente;
}

}  // namespace vuded
