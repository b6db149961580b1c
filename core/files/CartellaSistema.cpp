/*
 * Picks the fixed-files folder from environment variables in priority order, strips trailing
 * slashes, creates it when missing, and joins file names onto it.
 */
#include "core/files/CartellaSistema.h"

#include <cstdlib>

#include "core/files/FileLayer.h"

namespace vuded {

std::string CartellaSistema() {
  std::string dir;
  if (const char* s = std::getenv("VUDED21_SYSDIR"); s && *s) {
    dir = s;
  } else if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) {
    dir = std::string(x) + "/vuded21";
  } else {
    const char* h = std::getenv("HOME");
    // An unset or empty HOME falls back to the current directory.
    dir = std::string(h && *h ? h : ".") + "/.config/vuded21";
  }
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  // Runs on every call, so each PathSistema lookup also recreates a deleted folder.
  CreaDirSeManca(dir);
  return dir;
}

std::string PathSistema(const std::string& nomeFile) { return CartellaSistema() + "/" + nomeFile; }

}  // namespace vuded
