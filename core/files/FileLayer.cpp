#include "core/files/FileLayer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

namespace vuded {

namespace {

GuastoScrittura& Guasto() {
  static GuastoScrittura guasto;
  return guasto;
}

std::string Cartella(const std::string& path) {
  auto pos = path.find_last_of('/');
  if (pos == std::string::npos) return ".";
  if (pos == 0) return "/";
  return path.substr(0, pos);
}

void ScriviTutto(int fd, const std::string& path, const char* p, std::size_t n, bool conGuasto = true) {
  if (conGuasto && Guasto()) {
    if (int e = Guasto()(path, n)) {
      // Fail half-way, as a disk that fills up during the write.
      std::size_t meta = n / 2;
      if (meta > 0 && ::write(fd, p, meta) < 0) throw FileError(CodiceDaErrno(errno), path);
      throw FileError(e, path);
    }
  }
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      throw FileError(CodiceDaErrno(errno), path);
    }
    p += w;
    n -= static_cast<std::size_t>(w);
  }
}

}  // namespace

int CodiceDaErrno(int err) {
  switch (err) {
    case 0: return ErrNessuno;
    case ENOENT: return ErrFileNonTrovato;
    case ENOTDIR: return ErrPercorso;
    case ENOSPC:
    case EDQUOT: return ErrDiscoPieno;
    case EIO: return ErrIOPeriferica;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
    case EAGAIN:
    case EBUSY: return ErrDiscoNonPronto;
    case EACCES:
    case EPERM:
    case EROFS: return ErrPermessoNegato;
    case EISDIR:
    case ENAMETOOLONG:
    case ELOOP: return ErrAccessoPercorso;
    default: return ErrAccessoPercorso;
  }
}

int ClasseErrore(int codice) {
  switch (codice) {
    case ErrDiscoNonPronto:
    case ErrIOPeriferica:
    case ErrPercorso: return codice;
    default: return 0;
  }
}

FileError::FileError(int c, const std::string& p)
    : std::runtime_error("file error " + std::to_string(c) + ": " + p), codice(c), path(p) {}

bool EsisteFile(const std::string& path) {
  struct stat s {};
  return ::stat(path.c_str(), &s) == 0 && S_ISREG(s.st_mode);
}

bool EsisteDir(const std::string& path) {
  struct stat s {};
  return ::stat(path.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

long long LunghezzaFile(const std::string& path) {
  struct stat s {};
  if (::stat(path.c_str(), &s) != 0 || !S_ISREG(s.st_mode)) return -1;
  return static_cast<long long>(s.st_size);
}

std::string LeggiFile(const std::string& path, std::size_t massimo) {
  // Without waiting: a named pipe would hold the open until another process opened it.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    // A missing folder on the way is a path error; a missing file in an existing folder is not.
    int e = errno;
    if (e == ENOENT && !EsisteDir(Cartella(path))) throw FileError(ErrPercorso, path);
    throw FileError(CodiceDaErrno(e), path);
  }
  struct stat s {};
  if (::fstat(fd, &s) != 0 || !S_ISREG(s.st_mode)) {
    ::close(fd);
    throw FileError(ErrAccessoPercorso, path);
  }
  std::string out;
  char buf[65536];
  while (out.size() < massimo) {
    const std::size_t r = LeggiBlocco(fd, buf, std::min(sizeof buf, massimo - out.size()), path);
    if (r == 0) break;
    out.append(buf, r);
  }
  ::close(fd);
  return out;
}

std::size_t LeggiBlocco(int fd, char* dove, std::size_t n, const std::string& path) {
  for (;;) {
    const ssize_t r = ::read(fd, dove, n);
    if (r >= 0) return static_cast<std::size_t>(r);
    if (errno == EINTR) continue;
    int e = errno;
    ::close(fd);
    throw FileError(CodiceDaErrno(e), path);
  }
}

std::string PathEffettivo(const std::string& path) {
  std::string p = path;
  for (int giro = 0; giro < 40; ++giro) {
    struct stat s {};
    if (::lstat(p.c_str(), &s) != 0 || !S_ISLNK(s.st_mode)) return p;
    std::string dest(PATH_MAX, '\0');
    const ssize_t n = ::readlink(p.c_str(), dest.data(), dest.size());
    if (n <= 0) return p;
    dest.resize(static_cast<std::size_t>(n));
    p = dest[0] == '/' ? dest : Cartella(p) + "/" + dest;
  }
  throw FileError(ErrAccessoPercorso, path);
}

namespace {

constexpr const char* kSuffTemp = ".tmp";   // a new file being written
constexpr const char* kSuffElimina = ".del";  // a deletion of a save of several files
constexpr const char* kSuffNota = ".ok";      // the commit note of a save of several files
constexpr const char* kInizioNota = "NOTA 2\n";
constexpr const char* kFineNota = "FINE\n";
// A longer note is not one this program wrote.
constexpr std::size_t kMassimoNota = 1 << 20;

std::string NomeFile(const std::string& path) {
  auto pos = path.find_last_of('/');
  return pos == std::string::npos ? path : path.substr(pos + 1);
}

std::string Assoluto(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  std::string cwd(PATH_MAX, '\0');
  if (::getcwd(cwd.data(), cwd.size()) == nullptr) return path;
  cwd.resize(std::strlen(cwd.c_str()));
  return cwd + "/" + path;
}

bool Esadecimale8(const std::string& s, std::size_t da) {
  if (s.size() != da + 8) return false;
  for (std::size_t i = da; i < s.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

bool RegolareSenzaLink(const std::string& path) {
  struct stat s {};
  return ::lstat(path.c_str(), &s) == 0 && S_ISREG(s.st_mode);
}

// A name a save may delete: a regular file, or a link (the link goes, what it names stays).
bool Eliminabile(const std::string& path) {
  struct stat s {};
  return ::lstat(path.c_str(), &s) == 0 && (S_ISREG(s.st_mode) || S_ISLNK(s.st_mode));
}

// Flushes the folder's entries to disk. A file system that cannot flush a folder (EINVAL) and a
// folder that may be written but not listed are taken as flushed.
int FlushCartella(const std::string& dir) {
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return errno == EACCES ? 0 : errno;
  int e = 0;
  if (::fsync(dfd) != 0 && errno != EINVAL) e = errno;
  ::close(dfd);
  return e;
}

std::string NuovoId() {
  static thread_local std::mt19937_64 rng{std::random_device{}()};
  char id[16];
  std::snprintf(id, sizeof id, "%08llx", static_cast<unsigned long long>(rng() & 0xffffffffu));
  return id;
}

// Finishes the save whose commit note is at nota (id: its 8 digits). Only the save's own files
// are touched: a target is replaced only by its "<target>.tmp<id>", deleted only while its
// "<target>.del<id>" is there. A note cut short or damaged (the save never reached its renames)
// is dropped.
void CompletaDaNota(const std::string& nota, const std::string& id) {
  std::string testo;
  try {
    testo = LeggiFile(nota, kMassimoNota + 1);
  } catch (const FileError&) {
    return;
  }
  const auto voci = testo.size() <= kMassimoNota ? LeggiNotaSalvataggio(testo) : std::nullopt;
  if (voci) {
    std::vector<std::string> cartelle;
    for (const VoceNota& v : *voci) {
      if (v.tipo == 'R') {
        const std::string tmp = v.target + kSuffTemp + id;
        if (RegolareSenzaLink(tmp) && ::rename(tmp.c_str(), v.target.c_str()) == 0) cartelle.push_back(Cartella(v.target));
      } else {
        const std::string segno = v.target + kSuffElimina + id;
        if (RegolareSenzaLink(segno)) {
          if (Eliminabile(v.target)) ::unlink(v.target.c_str());
          ::unlink(segno.c_str());
          cartelle.push_back(Cartella(v.target));
        }
      }
    }
    for (const std::string& d : cartelle) FlushCartella(d);
  }
  ::unlink(nota.c_str());
}

// The leftovers beside target: its commit notes (note true: finished or dropped), or its temporary
// files and deletion marks (note false: removed).
void RecuperaUno(const std::string& target, bool note) {
  const std::string dir = Cartella(target);
  const std::string base = NomeFile(target);
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return;
  std::vector<std::string> trovati;
  while (dirent* e = ::readdir(d)) {
    const std::string nome = e->d_name;
    if (nome.size() <= base.size() || nome.compare(0, base.size(), base) != 0) continue;
    for (const char* suff : {kSuffTemp, kSuffElimina, kSuffNota}) {
      const std::size_t l = std::strlen(suff);
      if ((suff == kSuffNota) == note && nome.compare(base.size(), l, suff) == 0 &&
          Esadecimale8(nome, base.size() + l))
        trovati.push_back(nome);
    }
  }
  ::closedir(d);
  if (note) {
    for (const std::string& n : trovati) CompletaDaNota(dir + "/" + n, n.substr(n.size() - 8));
    return;
  }
  bool tolti = false;
  for (const std::string& n : trovati) {
    const std::string p = dir + "/" + n;
    if (RegolareSenzaLink(p) && ::unlink(p.c_str()) == 0) tolti = true;
  }
  if (tolti) FlushCartella(dir);
}

// One file of a save being carried out.
struct Voce {
  const FileDaSalvare* f = nullptr;
  std::string target;  // links followed, absolute
  std::string tmp;     // temporary file or deletion mark
  struct stat vecchio {};
  bool esiste = false;
  bool creato = false;
};

// A target that cannot be replaced refuses the save before anything is written.
void ControllaTarget(Voce& v) {
  const std::string& path = v.f->path;
  const std::string dir = Cartella(v.target);
  if (v.f->elimina) {
    // Only a regular file or a link (the name, not what it names) is deleted; the folder must
    // take the change.
    v.esiste = Eliminabile(v.target);
    if (v.esiste && ::faccessat(AT_FDCWD, dir.c_str(), W_OK, AT_EACCESS) != 0)
      throw FileError(CodiceDaErrno(errno), path);
    return;
  }
  if (!EsisteDir(dir)) throw FileError(ErrPercorso, path);
  struct stat s {};
  if (::stat(v.target.c_str(), &s) != 0) {
    if (errno != ENOENT) throw FileError(CodiceDaErrno(errno), path);
    v.esiste = false;
    return;
  }
  if (!S_ISREG(s.st_mode)) throw FileError(ErrAccessoPercorso, path);
  v.esiste = true;
  v.vecchio = s;
  // The permissions of the file itself (and a read-only disk) decide, as for any program that
  // opens it to write: a file the user may not write is never replaced.
  const int fd = ::open(v.target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) throw FileError(CodiceDaErrno(errno), path);
  ::close(fd);
}

void TogliTemporanei(std::vector<Voce>& voci) {
  for (auto it = voci.rbegin(); it != voci.rend(); ++it) {
    if (it->creato) ::unlink(it->tmp.c_str());
    it->creato = false;
  }
}

// Creates v's temporary file (or deletion mark) with id; false when the name is taken.
bool CreaTemporaneo(Voce& v, const std::string& id) {
  const FileDaSalvare& f = *v.f;
  v.tmp = v.target + (f.elimina ? kSuffElimina : kSuffTemp) + id;
  int fd = ::open(v.tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, f.elimina ? 0600 : 0666);
  if (fd < 0) {
    if (errno == EEXIST) return false;
    throw FileError(CodiceDaErrno(errno), f.path);
  }
  v.creato = true;
  try {
    if (!f.elimina) {
      if (v.esiste) {
        // The new file keeps the owner (when the user may give it) and the permissions of the old.
        if (::fchown(fd, v.vecchio.st_uid, v.vecchio.st_gid) != 0) { /* another owner: kept as created */ }
        if (::fchmod(fd, v.vecchio.st_mode & 07777) != 0) throw FileError(CodiceDaErrno(errno), f.path);
      }
      ScriviTutto(fd, f.path, f.bytes.data(), f.bytes.size());
      if (::fsync(fd) != 0) throw FileError(CodiceDaErrno(errno), f.path);
    }
  } catch (...) {
    ::close(fd);
    throw;
  }
  if (::close(fd) != 0) throw FileError(CodiceDaErrno(errno), f.path);
  return true;
}

void FlushCartelle(const std::vector<Voce>& voci, bool eliminazioni) {
  std::vector<std::string> fatte;
  for (const Voce& v : voci) {
    if (v.f->elimina != eliminazioni) continue;
    const std::string dir = Cartella(v.target);
    if (std::find(fatte.begin(), fatte.end(), dir) != fatte.end()) continue;
    fatte.push_back(dir);
    if (int e = FlushCartella(dir)) throw FileError(CodiceDaErrno(e), v.f->path);
  }
}

}  // namespace

void RecuperaSalvataggi(const std::vector<std::string>& paths) {
  // Every name and the file it names: a save's temporary files lie beside the file, its deletion
  // marks beside the name.
  std::vector<std::string> nomi;
  for (const std::string& p : paths) {
    nomi.push_back(Assoluto(p));
    try {
      const std::string effettivo = Assoluto(PathEffettivo(p));
      if (effettivo != nomi.back()) nomi.push_back(effettivo);
    } catch (const FileError&) {
    }
  }
  // Every commit note first: a save to finish may own marks beside another of the files.
  for (bool note : {true, false})
    for (const std::string& n : nomi) RecuperaUno(n, note);
}

std::string TestoNotaSalvataggio(const std::vector<VoceNota>& voci) {
  std::string t = kInizioNota;
  for (const VoceNota& v : voci) {
    t += v.tipo;
    t += ' ' + std::to_string(v.target.size()) + ' ';
    t += v.target;
    t += '\n';
  }
  return t + kFineNota;
}

namespace {

// A path a note may name: absolute, without NUL.
bool PathDaNota(const std::string& p) { return !p.empty() && p[0] == '/' && p.find('\0') == std::string::npos; }

// The earlier form of the note, written only for paths without newlines: a line per file and
// "FINE". Every line must be one of those.
std::optional<std::vector<VoceNota>> LeggiNotaARighe(const std::string& testo) {
  std::vector<VoceNota> voci;
  std::size_t pos = 0;
  while (pos < testo.size()) {
    const std::size_t fine = testo.find('\n', pos);
    if (fine == std::string::npos) return std::nullopt;
    const std::string riga = testo.substr(pos, fine - pos);
    pos = fine + 1;
    if (riga == "FINE") {
      if (pos != testo.size()) return std::nullopt;
      return voci;
    }
    if (riga.size() < 3 || (riga[0] != 'R' && riga[0] != 'D') || riga[1] != ' ' || !PathDaNota(riga.substr(2)))
      return std::nullopt;
    voci.push_back({riga[0], riga.substr(2)});
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<VoceNota>> LeggiNotaSalvataggio(const std::string& testo) {
  const std::string inizio = kInizioNota;
  if (testo.compare(0, inizio.size(), inizio) != 0) return LeggiNotaARighe(testo);
  std::vector<VoceNota> voci;
  std::size_t pos = inizio.size();
  for (;;) {
    if (testo.compare(pos, std::string::npos, kFineNota) == 0) return voci;
    // Kind and blank.
    if (testo.size() - pos < 2 || (testo[pos] != 'R' && testo[pos] != 'D') || testo[pos + 1] != ' ')
      return std::nullopt;
    const char tipo = testo[pos];
    pos += 2;
    // The length: 1 to 7 digits, no leading zero, then a blank.
    std::size_t lunghezza = 0, cifre = 0;
    while (pos < testo.size() && testo[pos] >= '0' && testo[pos] <= '9' && cifre < 8) {
      lunghezza = lunghezza * 10 + static_cast<std::size_t>(testo[pos] - '0');
      ++pos;
      ++cifre;
    }
    if (cifre == 0 || cifre > 7 || testo[pos - cifre] == '0' || pos >= testo.size() || testo[pos] != ' ')
      return std::nullopt;
    ++pos;
    // The path and the end of its line.
    if (testo.size() - pos < lunghezza + 1 || testo[pos + lunghezza] != '\n') return std::nullopt;
    std::string target = testo.substr(pos, lunghezza);
    if (!PathDaNota(target)) return std::nullopt;
    voci.push_back({tipo, std::move(target)});
    pos += lunghezza + 1;
  }
}

void SalvaInsieme(const std::vector<FileDaSalvare>& files) {
  std::vector<Voce> voci;
  // The writes first, in the order given, then the deletions.
  for (bool eliminazioni : {false, true})
    for (const FileDaSalvare& f : files)
      if (f.elimina == eliminazioni) {
        Voce v;
        v.f = &f;
        // A write goes through links to the file they name; a deletion removes the name itself.
        v.target = Assoluto(f.elimina ? f.path : PathEffettivo(f.path));
        voci.push_back(std::move(v));
      }
  if (voci.empty()) return;
  {
    std::vector<std::string> targets;
    for (const Voce& v : voci) targets.push_back(v.target);
    RecuperaSalvataggi(targets);
  }
  for (Voce& v : voci) ControllaTarget(v);
  // Deletions of files that are not there (or not regular files) are no part of the save.
  std::erase_if(voci, [](const Voce& v) { return v.f->elimina && !v.esiste; });
  if (voci.empty()) return;

  const bool primaScrittura = !voci.front().f->elimina;
  // A save of several files, or one that deletes: its commit note is kept beside the first file
  // written while the renames and deletions run.
  bool conNota = primaScrittura && voci.size() > 1;
  for (const Voce& v : voci)
    if (v.target[0] != '/') conNota = false;
  std::string testoNota;
  if (conNota) {
    std::vector<VoceNota> righe;
    for (const Voce& v : voci) righe.push_back({v.f->elimina ? 'D' : 'R', v.target});
    testoNota = TestoNotaSalvataggio(righe);
    if (testoNota.size() > kMassimoNota) throw FileError(ErrAccessoPercorso, voci.front().f->path);
  }

  std::string id, nota;
  for (int tentativo = 0;; ++tentativo) {
    if (tentativo == 16) throw FileError(ErrAccessoPercorso, voci.front().f->path);
    id = NuovoId();
    bool liberi = true;
    try {
      for (Voce& v : voci)
        if (!(liberi = CreaTemporaneo(v, id))) break;
      if (liberi && conNota) {
        nota = voci.front().target + kSuffNota + id;
        int fd = ::open(nota.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
          if (errno != EEXIST) throw FileError(CodiceDaErrno(errno), voci.front().f->path);
          liberi = false;
        } else {
          try {
            ScriviTutto(fd, voci.front().f->path, testoNota.data(), testoNota.size(), false);
            if (::fsync(fd) != 0) throw FileError(CodiceDaErrno(errno), voci.front().f->path);
          } catch (...) {
            ::close(fd);
            ::unlink(nota.c_str());
            throw;
          }
          ::close(fd);
          // The temporary files and the note are on disk before the first rename.
          if (int e = FlushCartella(Cartella(nota))) {
            ::unlink(nota.c_str());
            throw FileError(CodiceDaErrno(e), voci.front().f->path);
          }
        }
      }
    } catch (...) {
      TogliTemporanei(voci);
      throw;
    }
    if (liberi) break;
    TogliTemporanei(voci);
  }

  // The renames, one right after the other. Once the first is done the save is committed: a
  // failure after it leaves the note and the files still to rename or delete, and the next
  // opening or save of the document finishes it (RecuperaSalvataggi).
  bool iniziato = false;
  auto Fallito = [&](int codice, const std::string& path) {
    if (!iniziato || nota.empty()) {
      TogliTemporanei(voci);
      if (!nota.empty()) ::unlink(nota.c_str());
    }
    return FileError(codice, path);
  };
  for (Voce& v : voci) {
    if (v.f->elimina) continue;
    if (::rename(v.tmp.c_str(), v.target.c_str()) != 0) throw Fallito(CodiceDaErrno(errno), v.f->path);
    v.creato = false;
    iniziato = true;
  }
  try {
    FlushCartelle(voci, false);
    for (Voce& v : voci) {
      if (!v.f->elimina) continue;
      if (::unlink(v.target.c_str()) != 0 && errno != ENOENT) throw FileError(CodiceDaErrno(errno), v.f->path);
      ::unlink(v.tmp.c_str());
      v.creato = false;
    }
    FlushCartelle(voci, true);
  } catch (const FileError& e) {
    throw Fallito(e.codice, e.path);
  }
  if (!nota.empty()) ::unlink(nota.c_str());
}

void ScriviFileAtomico(const std::string& path, const std::string& bytes) {
  SalvaInsieme({FileDaSalvare{path, bytes, false}});
}

void CreaFileVuoto(const std::string& path) {
  struct stat s {};
  if (::stat(path.c_str(), &s) == 0) {
    if (S_ISREG(s.st_mode)) return;
    throw FileError(ErrAccessoPercorso, path);
  }
  if (!EsisteDir(Cartella(path))) throw FileError(ErrPercorso, path);
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) throw FileError(CodiceDaErrno(errno), path);
  if (::fstat(fd, &s) != 0 || !S_ISREG(s.st_mode)) {
    ::close(fd);
    throw FileError(ErrAccessoPercorso, path);
  }
  ::close(fd);
}

void EliminaFile(const std::string& path) {
  if (::unlink(path.c_str()) != 0) throw FileError(CodiceDaErrno(errno), path);
  if (int e = FlushCartella(Cartella(path))) throw FileError(CodiceDaErrno(e), path);
}

void CreaDirSeManca(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec) throw FileError(CodiceDaErrno(ec.value()), path);
  if (!EsisteDir(path)) throw FileError(ErrPercorso, path);
}

void ImpostaGuastoScrittura(GuastoScrittura guasto) { Guasto() = std::move(guasto); }

FileRandom::~FileRandom() = default;

void FileRandom::Apri(const std::string& path, std::size_t lunRecord, bool crea) {
  Apri(path, lunRecord, crea, 0);
}

void FileRandom::Apri(const std::string& path, std::size_t lunRecord, bool crea, long numRecord) {
  if (lunRecord == 0) throw FileError(ErrAccessoPercorso, path);
  const std::size_t massimo = numRecord > 0 ? static_cast<std::size_t>(numRecord) * lunRecord
                                            : static_cast<std::size_t>(-1);
  std::string dati;
  struct stat s {};
  if (::stat(path.c_str(), &s) == 0 && !S_ISREG(s.st_mode)) throw FileError(ErrAccessoPercorso, path);
  if (EsisteFile(path)) {
    dati = LeggiFile(path, numRecord > 0 ? massimo + 1 : massimo);
  } else if (crea) {
    CreaFileVuoto(path);
  } else {
    LeggiFile(path);  // throws the right error for the missing file or folder
  }
  path_ = path;
  dati_ = std::move(dati);
  lunRecord_ = lunRecord;
  massimo_ = massimo;
  aperto_ = true;
  modificato_ = false;
}

std::string FileRandom::Get(long record) const {
  std::string out(lunRecord_, '\0');
  if (!aperto_ || record < 1) return out;
  std::size_t inizio = static_cast<std::size_t>(record - 1) * lunRecord_;
  if (inizio < dati_.size()) {
    std::size_t n = std::min(lunRecord_, dati_.size() - inizio);
    out.replace(0, n, dati_, inizio, n);
  }
  return out;
}

void FileRandom::Put(long record, const std::string& dati) {
  if (!aperto_ || record < 1) return;
  std::string rec = dati.substr(0, lunRecord_);
  rec.resize(lunRecord_, '\0');
  std::size_t inizio = static_cast<std::size_t>(record - 1) * lunRecord_;
  if (dati_.size() < inizio + lunRecord_) dati_.resize(inizio + lunRecord_, '\0');
  dati_.replace(inizio, lunRecord_, rec);
  modificato_ = true;
}

void FileRandom::Chiudi() {
  if (!aperto_) return;
  if (modificato_) ScriviFileAtomico(path_, dati_.size() > massimo_ ? dati_.substr(0, massimo_) : dati_);
  Abbandona();
}

void FileRandom::Abbandona() {
  aperto_ = false;
  modificato_ = false;
  dati_.clear();
}

}  // namespace vuded
