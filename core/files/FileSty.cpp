#include "core/files/FileSty.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "core/files/CartellaSistema.h"
#include "core/files/ErroriScrittura.h"
#include "core/files/FileLayer.h"
#include "core/files/Percorsi.h"
#include "core/messages/Messaggi.h"
#include "core/messages/UserPrompts.h"

namespace vuded {

namespace {

// The first max bytes of path, and its whole length. Throws FileError (ErrFileNonTrovato for a
// missing file in an existing folder).
std::string LeggiInizio(const std::string& path, std::size_t max, long long& lunghezza) {
  // Without waiting: a named pipe would hold the open until another process opened it.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    int e = errno;
    std::string dir = EstraiDir(path);
    if (e == ENOENT && !dir.empty() && !EsisteDir(dir)) throw FileError(ErrPercorso, path);
    throw FileError(CodiceDaErrno(e), path);
  }
  struct stat s {};
  if (::fstat(fd, &s) != 0 || !S_ISREG(s.st_mode)) {
    ::close(fd);
    throw FileError(ErrAccessoPercorso, path);
  }
  lunghezza = static_cast<long long>(s.st_size);
  std::string out(std::min<std::size_t>(max, static_cast<std::size_t>(s.st_size)), '\0');
  std::size_t letti = 0;
  while (letti < out.size()) {
    const std::size_t r = LeggiBlocco(fd, out.data() + letti, out.size() - letti, path);
    if (r == 0) break;
    letti += r;
  }
  ::close(fd);
  out.resize(letti);
  return out;
}

constexpr std::size_t kLenRecIstanza = 145;  // the instance file's one record

int Byte(const std::string& s, std::size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0; }

std::string PathIstanza(const std::string& path) { return path.empty() ? PathSistema(kNomeFileIstanza) : path; }

// Reads the instance file's record (at most its length and one byte, whatever the file's size)
// into dati, path becoming its path; missing is Assente, empty is deleted and Assente.
EsitoLettura LeggiIstanza(const std::string& pathDato, Messaggi& msg, const std::string& titolo,
                          std::string& path, std::string& dati) {
  return LeggiSePresente(
      path,
      [&] {
        path = PathIstanza(pathDato);
        dati = LeggiFile(path, kLenRecIstanza + 1);
        return static_cast<long long>(dati.size());
      },
      [&](int errore) { return msg.ErroreDisco(titolo, errore); });
}

}  // namespace

long TotaleStili(const std::string& sty) {
  long total = 0;
  for (int k = 0; k < 4; ++k) {
    std::size_t pos = kOffDirSty + 6 * k + 4;
    total += Byte(sty, pos) + 256L * Byte(sty, pos + 1);
  }
  return total;
}

bool FileStyValido(const std::string& dati, long long lunghezza) {
  if (lunghezza < kLenHeaderSty || dati.size() < static_cast<std::size_t>(kLenHeaderSty)) return false;
  if (dati.compare(0, 4, "KORG") != 0 || Byte(dati, 6) != 4) return false;
  const long total = TotaleStili(dati);
  if (kLenHeaderSty + total > lunghezza || kLenHeaderSty + total > kMaxFileSty) return false;
  if (dati.size() < static_cast<std::size_t>(kOffDatiSty + kLenNome)) return total == 0;
  return dati.compare(kOffNomiSty, kLenNome, dati, kOffDatiSty, kLenNome) == 0;
}

int CaricaFileSty(const std::string& path, StatoFile& f, Messaggi& msg) {
  msg.st.MsgText = msg.Testo(111) + EstraiNomeFile(path);
  const std::string titolo = msg.st.MsgText;

  std::string dati;
  long long lunghezza = 0;
  switch (LeggiSePresente(
      path,
      [&] {
        dati = LeggiInizio(path, static_cast<std::size_t>(kMaxFileSty), lunghezza);
        return lunghezza;
      },
      [&](int errore) { return msg.ErroreDisco(titolo, errore); })) {
    case EsitoLettura::Rinuncia: return StyNonValido;
    case EsitoLettura::Assente: return StyAssente;  // an empty file has been removed
    case EsitoLettura::Letto: break;
  }
  if (!FileStyValido(dati, lunghezza)) {
    // Reported in the notice window: the file named in the title is not a style file.
    msg.ui().MostraAvviso(titolo, msg.Testo(IdErrore(32)));
    return StyNonValido;
  }
  f.BufSty = std::move(dati);
  f.LenSty = static_cast<long>(f.BufSty.size());
  f.StyCaricato = true;
  return StyLetto;
}

std::string PathFileSty(const WinImage& img) { return PathConEstensione(img.Titolo(), ".sty"); }

bool ContenutoFileSty(const WinImage& img, std::string& out) {
  const std::string parte = img.ParteStili();
  if (parte.size() < static_cast<std::size_t>(kLenHeaderSty)) return false;
  long total = 0;
  for (int s = 0; s < 4; ++s) total += img.LenStile(s);
  if (kLenHeaderSty + total > kMaxFileSty) return false;
  const std::size_t n = static_cast<std::size_t>(kLenHeaderSty + (total + 15) / 16 * 16);
  std::string r = parte.substr(0, n);
  r.resize(n, ' ');
  out = std::move(r);
  return true;
}

bool SalvaFileSty(const WinImage& img, Messaggi& msg) {
  const std::string path = PathFileSty(img);
  msg.st.MsgText = msg.Testo(111) + EstraiNomeFile(path);
  const std::string titolo = msg.st.MsgText;
  std::string bytes;
  if (!ContenutoFileSty(img, bytes)) {
    msg.MsgErrore(32, titolo, "");
    return false;
  }
  return ConRiprova([&] { ScriviFileAtomico(path, bytes); },
                    [&](int errore) { return ErroreScritturaDisco(msg, titolo, errore); });
}

void CancFileSty(const WinImage& img) {
  // A twin left under another case would be read as the side file at the next opening.
  for (const std::string& path : FileConEstensione(img.Titolo(), ".sty"))
    if (EsisteFile(path)) EliminaFile(path);
}

// Trimmed again after the cut, so that it compares equal to what LeggiUltimoSty gives back.
std::string NomeUltimoSty(const WinImage& img) {
  return TrimDestro(EstraiNomeFile(img.Titolo()).substr(0, kLenLastStyle));
}

std::string LeggiUltimoSty(Messaggi& msg, const std::string& pathIstanza) {
  msg.st.MsgText = msg.Testo(111) + kNomeFileIstanza;
  const std::string titolo = msg.st.MsgText;
  std::string path, dati;
  if (LeggiIstanza(pathIstanza, msg, titolo, path, dati) != EsitoLettura::Letto) return {};
  // A short file holds no name past its end.
  std::string campo = dati.size() > static_cast<std::size_t>(kOffLastStyle)
                          ? dati.substr(kOffLastStyle, kLenLastStyle)
                          : std::string();
  return TrimDestro(campo);
}

int SalvaUltimoSty(const WinImage& img, Messaggi& msg, const std::string& pathIstanza,
                   const std::function<void(const std::string&)>& aggEtichetta) {
  msg.st.MsgText = msg.Testo(111) + kNomeFileIstanza;
  const std::string titolo = msg.st.MsgText;
  // The file name cut to the field; the label shows it as cut, a blank at the cut included.
  const std::string nome = EstraiNomeFile(img.Titolo()).substr(0, kLenLastStyle);
  std::string path, dati;
  if (LeggiIstanza(pathIstanza, msg, titolo, path, dati) != EsitoLettura::Letto) return 1;
  std::string campo = nome;
  campo.resize(kLenLastStyle, ' ');
  // A record cut short is completed as a record put over it would be (zeros).
  // The file is written back at exactly its record's length.
  dati.resize(kLenRecIstanza, '\0');
  dati.replace(kOffLastStyle, kLenLastStyle, campo);
  if (!ConRiprova([&] { ScriviFileAtomico(path, dati); },
                  [&](int errore) { return ErroreScritturaDisco(msg, titolo, errore); }))
    return 1;
  if (aggEtichetta) aggEtichetta(nome + ".sty");
  return 0;
}

}  // namespace vuded
