#include "core/files/FileLayer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

void ScriviTutto(int fd, const std::string& path, const char* p, std::size_t n) {
  if (Guasto()) {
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
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // A missing folder on the way is a path error; a missing file in an existing folder is not.
    int e = errno;
    if (e == ENOENT && !EsisteDir(Cartella(path))) throw FileError(ErrPercorso, path);
    throw FileError(CodiceDaErrno(e), path);
  }
  struct stat s {};
  if (::fstat(fd, &s) == 0 && S_ISDIR(s.st_mode)) {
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

void ScriviFileAtomico(const std::string& path, const std::string& bytes) {
  const std::string dir = Cartella(path);
  if (!EsisteDir(dir)) throw FileError(ErrPercorso, path);
  if (EsisteDir(path)) throw FileError(ErrAccessoPercorso, path);
  static thread_local std::mt19937_64 rng{std::random_device{}()};
  std::string tmp;
  int fd = -1;
  for (int tentativo = 0; tentativo < 16 && fd < 0; ++tentativo) {
    char suffisso[32];
    std::snprintf(suffisso, sizeof suffisso, ".tmp%08llx", static_cast<unsigned long long>(rng() & 0xffffffffu));
    tmp = path + suffisso;
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) throw FileError(CodiceDaErrno(errno), path);
  }
  if (fd < 0) throw FileError(ErrAccessoPercorso, path);
  // Keep the permissions of the file being replaced.
  struct stat vecchio {};
  if (::stat(path.c_str(), &vecchio) == 0) ::fchmod(fd, vecchio.st_mode & 07777);
  try {
    ScriviTutto(fd, path, bytes.data(), bytes.size());
    if (::fsync(fd) != 0) throw FileError(CodiceDaErrno(errno), path);
  } catch (...) {
    ::close(fd);
    ::unlink(tmp.c_str());
    throw;
  }
  if (::close(fd) != 0) {
    int e = errno;
    ::unlink(tmp.c_str());
    throw FileError(CodiceDaErrno(e), path);
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    int e = errno;
    ::unlink(tmp.c_str());
    throw FileError(CodiceDaErrno(e), path);
  }
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

void CreaFileVuoto(const std::string& path) {
  if (EsisteFile(path)) return;
  if (!EsisteDir(Cartella(path))) throw FileError(ErrPercorso, path);
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) throw FileError(CodiceDaErrno(errno), path);
  ::close(fd);
}

void EliminaFile(const std::string& path) {
  if (::unlink(path.c_str()) != 0) throw FileError(CodiceDaErrno(errno), path);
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
  if (lunRecord == 0) throw FileError(ErrAccessoPercorso, path);
  std::string dati;
  if (EsisteFile(path)) {
    dati = LeggiFile(path);
  } else if (crea) {
    CreaFileVuoto(path);
  } else {
    LeggiFile(path);  // throws the right error for the missing file or folder
  }
  path_ = path;
  dati_ = std::move(dati);
  lunRecord_ = lunRecord;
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
  if (modificato_) ScriviFileAtomico(path_, dati_);
  Abbandona();
}

void FileRandom::Abbandona() {
  aperto_ = false;
  modificato_ = false;
  dati_.clear();
}

}  // namespace vuded
