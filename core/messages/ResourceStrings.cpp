#include "core/messages/ResourceStrings.h"

#include <map>

namespace vuded {

namespace {
// id -> Italian text; the English text of id n is at n + 200.
const std::map<int, const char*>& Tabella() {
  static const std::map<int, const char*> t = {
      {26, "Disco non pronto o non formattato"},
      {226, "Disk not ready or not formatted"},
  };
  return t;
}
}  // namespace

std::string TestoRisorsa(int id) {
  auto it = Tabella().find(id);
  return it == Tabella().end() ? std::string() : std::string(it->second);
}

bool EsisteRisorsa(int id) { return Tabella().count(id) != 0; }

}  // namespace vuded
