#pragma once
// Window captions, the slot tables of the file windows and the searches of the saved
// window-state tables.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/files/WinImage.h"

namespace vuded {

class Messaggi;
struct StatoFile;

// The caption of the window that holds image, in the current language of msg.
std::string CaptionFinestra(const WinImage& image, const Messaggi& msg);

// Slot flags of the user arrangement windows and of the program-file windows: slot k (1-16) is
// element k - 1; 0 free, nonzero used.
struct StatoSlot {
  std::array<std::int16_t, 16> ArrUSlotUsed{};
  std::array<std::int16_t, 16> PcgUSlotUsed{};
};

// The lowest slot 1-16 whose flag is 0, or 0 when all are used. Does not mark the slot.
int SlotLibero(const std::array<std::int16_t, 16>& flags);
inline int SlotLiberoArr(const StatoSlot& s) { return SlotLibero(s.ArrUSlotUsed); }
inline int SlotLiberoPcg(const StatoSlot& s) { return SlotLibero(s.PcgUSlotUsed); }

// A saved window record's path as text: a string, a string_view or a fixed char array
// (all 240 characters, never read past the array).
template <class P>
std::string_view VistaPath(const P& p) {
  if constexpr (std::is_array_v<P>) {
    return std::string_view(p, std::extent_v<P>);
  } else if constexpr (std::is_convertible_v<const P&, std::string_view>) {
    return std::string_view(p);
  } else {
    return std::string_view(p.data(), p.size());
  }
}

// True when a saved record (path, reopen state) shows path open: the path, trailing spaces
// removed, equals path exactly (case-sensitive) and the state is 1 (normal) or 2 (minimized).
bool RecordAperto(std::string_view pathRecord, int stato, const std::string& path);

// Searches a table of saved window records in order; 1 at the first record open on path, else 0.
// pathDi and statoDi pick the two fields of a record.
template <class Tab, class PathDi, class StatoDi>
int CercaWinRec(const Tab& tab, const std::string& path, PathDi pathDi, StatoDi statoDi) {
  for (const auto& r : tab)
    if (RecordAperto(VistaPath(pathDi(r)), static_cast<int>(statoDi(r)), path)) return 1;
  return 0;
}

// The two searches over the settings' tables: any range of records with the fields Path and
// OpenState (PcgWinTab) or Path and OpenFlag (ArrWinTab).
template <class Tab>
int CercaPcgWinRec(const Tab& PcgWinTab, const std::string& path) {
  return CercaWinRec(
      PcgWinTab, path, [](const auto& r) -> const auto& { return r.Path; },
      [](const auto& r) { return r.OpenState; });
}
template <class Tab>
int CercaArrWinRec(const Tab& ArrWinTab, const std::string& path) {
  return CercaWinRec(
      ArrWinTab, path, [](const auto& r) -> const auto& { return r.Path; },
      [](const auto& r) { return r.OpenFlag; });
}

// Opens the program file beside the arrangement file being opened: PathLavoro becomes
// DirCorrente + "/" + NomeFileArr; when optVisualizzaPrograms is on and cercaPcgWinRec(PathLavoro)
// is 0, openPcgFile(PathLavoro) is called (its result is not examined).
void CaricaPcgArr(StatoFile& f, bool optVisualizzaPrograms,
                  const std::function<int(const std::string&)>& cercaPcgWinRec,
                  const std::function<void(const std::string&)>& openPcgFile);

}  // namespace vuded
