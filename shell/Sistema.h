#pragma once
// Everything the windows share for one run, in one place: the message routines, the MIDI port and
// the senders, the instrument state, the settings, the name tables, the file buffers, the start-up
// state, the child-window instances with their slots and counters, and the internal clipboard.
// main() builds one Sistema; tests build a fresh one per case. Windows take a Sistema& and reach
// the parts they need by name (sys.config.OptRdOnly, sys.fin.NumWinPcg, sys.file.BufFilePcg, ...).
#include <QMdiSubWindow>
#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include <memory>

#include "core/files/Appunti.h"
#include "core/files/FileArr.h"
#include "core/files/Finestre.h"
#include "core/files/UltimoSty.h"
#include "core/files/WinImage.h"
#include "core/messages/Messaggi.h"
#include "core/midi/Invio.h"
#include "core/midi/MidiBackend.h"
#include "core/midi/MidiPort.h"
#include "core/midi/Strumento.h"
#include "shell/Avvio.h"
#include "shell/Config.h"
#include "shell/EditorLink.h"
#include "shell/NomiStrumento.h"
#include "shell/StatoEditArr.h"
#include "shell/StatoMsgEx.h"

namespace vuded {

// A child window as the shell keeps it: its MDI sub-window, or null when it is not open (a closed
// window is deleted; the next use of the element creates it again).
using Finestra = QPointer<QMdiSubWindow>;

// The child windows, their slots and counters, and the values an opener hands to the window it is
// about to show. Arrays keep their classic bounds; indices below the first bound are unused.
struct StatoFinestre {
  // Instances.
  std::array<Finestra, 3> FormArrAB;    // [1..2] arrangement banks A, B (index CurBankAB)
  std::array<Finestra, 17> FormArrU;    // [1..16] user arrangement files (index SlotArrU)
  std::array<Finestra, 17> FormPcgU;    // [1..16] program files (index SlotPcgU)
  std::array<Finestra, 17> FormPcgNew;  // [1..16] new program files (index SlotPcgU)
  std::array<Finestra, 12> FormDrum;    // [10..11] drum kits, percussion (index KindPcgWin)
  std::array<Finestra, 11> FormArrNew;  // [1..10] new arrangement files (index NewArrIndex)
  Finestra FormFindID;
  Finestra FormEditDBArr;
  Finestra FormEditArr;
  Finestra FormGlobalParam;
  Finestra FormTastiera;
  Finestra FormAbout;
  Finestra FormHelp;

  // Slots of the user arrangement and program-file windows (ArrUSlotUsed, PcgUSlotUsed, element
  // k - 1 for slot k), and the numbers of the new-file windows ([1..16], [1..10]).
  StatoSlot slot;
  std::array<std::int16_t, 17> NewPcgSlotUsed{};
  std::array<std::int16_t, 11> NewArrSlotUsed{};

  // Open arrangement, program and tool windows.
  std::int16_t NumWinArr = 0;
  std::int16_t NumWinPcg = 0;
  std::int16_t NumWinTool = 0;

  // Set by the opener immediately before a window is shown; read by the window's load.
  int CurBankAB = 0;
  int SlotArrU = 0;
  int SlotPcgU = 0;
  int KindPcgWin = 0;
  int NewArrIndex = 0;
  bool RdOnlyArr = false;
  bool RdOnlyPcg = false;
  // Find-window hand-off and the automatic load chain of a user arrangement window.
  bool SelDaFindID = false;
  int IndiceFindID = 0;
  bool AutoLoadArrU = false;
  bool AttivaDopoLoad = false;

  // Run flags of the windows.
  bool EditDBArrAperto = false;  // database editor open
  bool TastieraAperta = false;   // on-screen keyboard open
  // Moves the open keyboard's split selector to a note (the editor's split change); set by the
  // keyboard window, empty while there is none.
  std::function<void(int nota)> SplitTastiera;
};

// The lowest free number of the new-file windows (NewPcgSlotUsed, NewArrSlotUsed: [1..] used,
// [0] unused), 0 when every number is taken.
template <std::size_t N>
int NumeroLibero(const std::array<std::int16_t, N>& usati) {
  for (std::size_t n = 1; n < N; ++n)
    if (usati[n] == 0) return static_cast<int>(n);
  return 0;
}

class Sistema {
 public:
  // ui receives every message box and status text; the MIDI transport is chosen from the
  // environment (VUDED21_MIDI_OUT).
  explicit Sistema(UserPrompts& ui);
  // The same over a given MIDI transport (tests).
  Sistema(UserPrompts& ui, std::unique_ptr<MidiBackend> backend);
  Sistema(const Sistema&) = delete;
  Sistema& operator=(const Sistema&) = delete;

  Messaggi msg;
  MidiPort midi;
  StatoStrumento strumento;
  Invio invio;  // the senders (its monitor and mode label are wired by the main window)
  StatoConfig config;
  NomiStrumento nomi;
  StatoFile file;
  StatoAvvio avvio;
  StatoFinestre fin;
  Appunti clip;  // the internal clipboard (core/files/Appunti.h)
  StatoMsgEx msgEx;  // the MIDI monitor's size, position and menu state
  UltimoStyInviato ultimoSty;  // the style file this run sent last (path, length, time)
  StatoEditArr editArr;  // the arrangement editor's record, flags and pick mode
  // The editor as the arrangement and program windows reach it: set by the main window (the
  // arrangement editor's link), null while there is none.
  std::unique_ptr<EditorLink> linkEditArr;
  // The editor link, or the "no editor" link while none is set.
  EditorLink& Editor() { return linkEditArr ? *linkEditArr : EditorAssente(); }

  // The monitor's size and position between the settings and the monitor's own state.
  void MsgExDaConfig();
  void MsgExInConfig();

  // True while a message is queued or being sent over a paced transport (a long dump takes
  // seconds there): the exit waits for it, painting, before it closes the port.
  bool InvioSulFilo() const;

 private:
  void SeguiInvio();
};

}  // namespace vuded
