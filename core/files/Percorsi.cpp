/*
 * Splits "/"-separated paths into folder and name, finds a document's file whatever the case of
 * its extension, and keeps a path within the title length a window holds. PathConEstensione takes
 * the first entry FileConEstensione lists, or the plain name when there is none. ControllaPercorso
 * refuses a long path with a message that shows it shortened by PercorsoAbbreviato.
 */
#include "core/files/Percorsi.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/files/FileLayer.h"
#include "core/files/WinImage.h"
#include "core/messages/Messaggi.h"

namespace vuded {

std::string TrimDestro(const std::string& testo) {
  auto fine = testo.find_last_not_of(' ');
  return fine == std::string::npos ? std::string() : testo.substr(0, fine + 1);
}

std::string Maiuscolo(std::string testo) {
  for (char& c : testo)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return testo;
}

// Example: 7 gives " 7" and -7 gives "-7", so both take the same width for the sign.
std::string StrNumero(long n) { return n < 0 ? std::to_string(n) : " " + std::to_string(n); }

bool HaEstensione(std::string_view path, std::string_view estensione) {
  if (path.size() < estensione.size()) return false;
  // Only a tail as long as estensione is compared, so a name that is ".arr" alone also matches.
  return Maiuscolo(std::string(path.substr(path.size() - estensione.size()))) == Maiuscolo(std::string(estensione));
}

std::string EstraiDir(const std::string& path) {
  auto pos = path.rfind('/');
  return pos == std::string::npos ? std::string() : path.substr(0, pos);
}

std::string EstraiNomeFile(const std::string& path) {
  auto pos = path.rfind('/');
  return TrimDestro(pos == std::string::npos ? path : path.substr(pos + 1));
}

namespace {

constexpr int kErrPercorsoLungo = 37;  // "Path too long: _"

}  // namespace

// Example: "/m/SONG" with ".arr" in a folder holding SONG.arr and SONG.ARR gives {"/m/SONG.arr",
// "/m/SONG.ARR"}. With only SONG.ARR present, it gives {"/m/SONG.ARR"}.
std::vector<std::string> FileConEstensione(const std::string& pathSenzaEstensione, const std::string& estensione) {
  const auto barra = pathSenzaEstensione.rfind('/');
  const std::string prefisso = barra == std::string::npos ? std::string() : pathSenzaEstensione.substr(0, barra + 1);
  const std::string nome = pathSenzaEstensione.substr(prefisso.size());
  const std::string cartella = prefisso.empty() ? std::string(".") : prefisso;
  const std::string esatto = nome + estensione;

  std::vector<std::string> altri;
  bool trovatoEsatto = false;
  std::error_code ec;
  // A folder that cannot be listed, or an error while listing, ends the loop without a message.
  for (std::filesystem::directory_iterator it(cartella, ec), fine; !ec && it != fine; it.increment(ec)) {
    const std::string n = it->path().filename().string();
    // The length must be equal and the stem must match in the same case, so only the extension's
    // case may differ.
    if (n.size() != esatto.size() || n.compare(0, nome.size(), nome) != 0) continue;
    if (!HaEstensione(n, estensione)) continue;
    std::error_code ecTipo;
    if (!it->is_regular_file(ecTipo)) continue;
    if (n == esatto)
      trovatoEsatto = true;
    else
      altri.push_back(prefisso + n);
  }
  // A folder that cannot be listed may still let its files be opened by name.
  if (!trovatoEsatto && EsisteFile(pathSenzaEstensione + estensione) && altri.empty()) trovatoEsatto = true;
  // The others are sorted before the exact name goes in front, so the exact name stays first.
  std::sort(altri.begin(), altri.end());
  if (trovatoEsatto) altri.insert(altri.begin(), pathSenzaEstensione + estensione);
  return altri;
}

std::string PathConEstensione(const std::string& pathSenzaEstensione, const std::string& estensione) {
  const std::vector<std::string> trovati = FileConEstensione(pathSenzaEstensione, estensione);
  return trovati.empty() ? pathSenzaEstensione + estensione : trovati.front();
}

bool NonFileRegolare(const std::string& path) {
  std::error_code ec;
  const auto st = std::filesystem::status(path, ec);
  return !ec && std::filesystem::exists(st) && !std::filesystem::is_regular_file(st);
}

std::string PercorsoAbbreviato(const std::string& path) {
  const int L = static_cast<int>(path.size());
  if (L <= 35) return path;
  int c = 0;
  // c counts only the "/" from the fourth character on, because the first three characters are
  // kept in every shortened form.
  for (int i = 4; i <= L; ++i)
    if (path[static_cast<std::size_t>(i - 1)] == '/') ++c;
  if (c == 0) return path.substr(0, 35) + "...";
  int n = 0;
  // The first "/" whose tail fits wins. Example: with "/" at positions 1, 6 and 15 of a
  // 40-character path, the tail after 15 has 25 characters, which is at most 28.
  for (int i = 1; i <= L; ++i) {
    if (path[static_cast<std::size_t>(i - 1)] != '/') continue;
    ++n;
    if (L - i <= 28) return path.substr(0, 3) + ".../" + path.substr(static_cast<std::size_t>(i));
    if (n == c + 1) return path.substr(0, 3) + ".../" + path.substr(static_cast<std::size_t>(i), 28) + "...";
  }
  return path.substr(0, 3) + ".../...";
}

bool PercorsoAccettabile(const std::string& pathSenzaEst) {
  // The limit is kLenTitolo, the same one WinImage::SetTitolo throws past.
  return pathSenzaEst.size() <= static_cast<std::size_t>(kLenTitolo);
}

bool ControllaPercorso(Messaggi& msg, const std::string& titolo, const std::string& pathSenzaEst,
                       const std::string& pathMostrato) {
  if (PercorsoAccettabile(pathSenzaEst)) return true;
  msg.MsgErrore(kErrPercorsoLungo, titolo, PercorsoAbbreviato(pathMostrato.empty() ? pathSenzaEst : pathMostrato));
  return false;
}

}  // namespace vuded
