#pragma once
// A temporary folder for the life of a test, removed with everything in it. It can stand as the
// system folder (VUDED21_SYSDIR) meanwhile; the previous setting is given back at the end.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace vuded {

class CartellaProva {
 public:
  // The folder /tmp/vuded21-<nome>-XXXXXX; the system folder from now on when comeSistema.
  explicit CartellaProva(const std::string& nome, bool comeSistema = false) {
    std::string modello = "/tmp/vuded21-" + nome + "-XXXXXX";
    if (::mkdtemp(modello.data()) != nullptr) dir = modello;
    if (comeSistema) ComeSistema();
  }
  CartellaProva(const CartellaProva&) = delete;
  CartellaProva& operator=(const CartellaProva&) = delete;
  ~CartellaProva() {
    if (sistemaImpostato_) {
      if (sistemaPrima_) ::setenv("VUDED21_SYSDIR", sistemaPrima_->c_str(), 1);
      else ::unsetenv("VUDED21_SYSDIR");
    }
    if (!dir.empty()) {
      std::error_code e;
      std::filesystem::remove_all(dir, e);
    }
  }

  // Makes this folder (or the sub-folder sotto, created) the system folder until the end.
  CartellaProva& ComeSistema(const std::string& sotto = "") {
    const std::string sys = sotto.empty() ? dir : P(sotto);
    std::filesystem::create_directories(sys);
    if (!sistemaImpostato_) {
      if (const char* v = std::getenv("VUDED21_SYSDIR")) sistemaPrima_ = v;
      sistemaImpostato_ = true;
    }
    ::setenv("VUDED21_SYSDIR", sys.c_str(), 1);
    return *this;
  }

  std::string P(const std::string& nome) const { return dir + "/" + nome; }

  std::string dir;

 private:
  bool sistemaImpostato_ = false;
  std::optional<std::string> sistemaPrima_;
};

}  // namespace vuded
