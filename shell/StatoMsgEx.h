#pragma once
// The MIDI monitor's state for the run, without widgets: its size and position between openings
// and the state of its View menu item. Sistema keeps one; the monitor window (programs/) works
// on it.

namespace vuded {

// What the monitor keeps between openings (sizes and position in twips) and the state of its View
// menu item. The settings file reads and writes the sizes and the position (tool window 19).
struct StatoMsgEx {
  int MsgExHeight = 3100;
  int MsgExWidth = 6550;
  int Top = 0;   // WinPosTool(19)
  int Left = 0;
  // The View item mnuMsgEx is disabled exactly while the window is open; the monitor gate reads
  // this flag.
  bool mnuMsgExDisabilitato = false;
};

}  // namespace vuded
