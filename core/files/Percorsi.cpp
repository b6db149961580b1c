#include "core/files/Percorsi.h"

#include "core/files/WinImage.h"
#include "core/messages/Messaggi.h"

namespace vuded {

std::string TrimDestro(const std::string& testo) {
  auto fine = testo.find_last_not_of(' ');
  return fine == std::string::npos ? std::string() : testo.substr(0, fine + 1);
}

std::string EstraiDir(const std::string& path) {
  auto pos = path.rfind('/');
  return pos == std::string::npos ? std::string() : path.substr(0, pos);
}

std::string EstraiNomeFile(const std::string& path) {
  auto pos = path.rfind('/');
  return TrimDestro(pos == std::string::npos ? path : path.substr(pos + 1));
}

bool PercorsoAccettabile(const std::string& pathSenzaEst) {
  return pathSenzaEst.size() <= static_cast<std::size_t>(kLenTitolo);
}

bool ControllaPercorso(Messaggi& msg, const std::string& titolo, const std::string& pathSenzaEst) {
  if (PercorsoAccettabile(pathSenzaEst)) return true;
  msg.MsgErrore(2, titolo, pathSenzaEst);
  return false;
}

}  // namespace vuded
