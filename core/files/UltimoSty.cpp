/*
 * Records the style file sent last as its normalised path, size and modification time. Together
 * with the instance file's name, that record decides whether the file must be sent again.
 */
#include "core/files/UltimoSty.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "core/files/FileSty.h"

namespace vuded {

UltimoStyInviato IdentitaFileSty(const std::string& path) {
  UltimoStyInviato id;
  std::error_code e;
  std::filesystem::path p = std::filesystem::absolute(path, e);
  // If the absolute path cannot be built, the given path is used. If links cannot be resolved, the
  // path is only normalised lexically.
  if (e) p = path;
  const std::filesystem::path n = std::filesystem::weakly_canonical(p, e);
  id.path = (e ? p.lexically_normal() : n).string();
  struct stat st {};
  if (::stat(id.path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    id.lunghezza = static_cast<long long>(st.st_size);
    id.modifica = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  }
  return id;
}

bool StyDaInviare(const UltimoStyInviato& ultimo, const std::string& nomeIstanza, const WinImage& img) {
  if (nomeIstanza.empty() || nomeIstanza != NomeUltimoSty(img)) return true;
  // The name matches but this run has sent nothing, so the name alone decides.
  if (ultimo.path.empty()) return false;
  return ultimo.lunghezza < 0 || !(IdentitaFileSty(PathFileSty(img)) == ultimo);
}

UltimoStyInviato RegistraStyInviato(const WinImage& img) { return IdentitaFileSty(PathFileSty(img)); }

}  // namespace vuded
