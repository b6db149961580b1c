#pragma once
// The internal clipboard: Copy, Cut and Paste of arrangements (with the user styles they use) and
// of programs between the documents of the child windows. The system clipboard is never used.
//
// Plain functions on a window's image and on what its controls show (VistaAppunti): the main
// window's Edit handlers read the view from the active window, call them and put the view back.
// A command that stops with a message leaves the image and the view exactly as they were.
//
// Positions are those of WinImage: arrangement records at 943 + 131 i (byte 10 the style number,
// byte 11 its source; 48..51 with source 0 is user style 1..4 of the style part), names at
// 303 + 10 i; the style part's names at 24574 + 10 s, directory entries at 24614 + 6 s (bytes 0
// and 2 the offset, 4 and 5 the size, low byte first), data from 24638, the four styles one after
// the other in slot order; program records at 3702 + 164 p, names at 359 + 10 p; the selection
// directory (flag, then the 14-character list line) at 9327, 685 or 14526 by kind.
#include <array>
#include <string>
#include <vector>

#include "core/files/WinImage.h"

namespace vuded {

class Messaggi;
struct StatoFile;

// The clipboard: a copy of the source window's image with its selection directory, and its kind.
// An empty image means an empty clipboard.
struct Appunti {
  WinImage ClipImage;
  int ClipKind = 0;
};

// What a window's controls show: read before a command, written back after it.
struct VistaAppunti {
  std::vector<std::string> righe;  // the window's list, its lines as shown (bytes), line i of entry i
  std::vector<bool> selezionate;   // which lines are selected
  int corrente = -1;               // the list's current line
  std::vector<std::string> stili;  // the items of the styles box (arrangement windows)
  std::string testoStile;          // the styles box's text
  std::string testoID;             // the ID box's text (a new arrangement file: its program source)
  // CommLoad and CommLS after the command: -1 left as they are, 0 disabled, 1 enabled.
  int commLoad = -1;
  int commLS = -1;
};

// What Cut and Paste need besides the image: the messages, the style template (read into
// file.BufSty when a user style is removed) and the instrument's style names.
struct AmbienteAppunti {
  Messaggi& msg;
  StatoFile& file;
  const std::array<std::string, 80>& styleNames;
  std::string pathSty;  // the style template "i5Sty"
};

// Largest style data a style part takes (the four sizes together).
constexpr long kMaxDatiStili = 65526;

// Whether a style part with these four sizes can be written: their total at most 65526 bytes,
// every directory offset (32 for the first style, each next one the previous offset plus its size
// raised to a multiple of 16) within the 16 bits of its entry, and the style file (96 bytes, then
// the data in records of 16) at most 67000 bytes.
bool StiliEntrano(const std::array<long, 4>& dimensioni);

// The four directory offsets of a style part with these sizes (32, then each raised to 16).
std::array<long, 4> OffsetStili(const std::array<long, 4>& dimensioni);

// Edit > Copy: the image, with the view's lines and selection written into its directory (each
// entry whole: the line padded with spaces to 14 characters), becomes the clipboard; the source
// keeps the same directory. A window without a directory (drum kits, tool windows) leaves the
// clipboard as it is: false.
bool Copia(Appunti& clip, WinImage& img, const VistaAppunti& vista);

// Edit > Cut on arrangement windows (kinds 1 to 4) and program files (12, 13): Copy, then the
// selected entries emptied (an arrangement's user style removed from the style part when no named
// arrangement of the file uses it any more). A read-only document is refused with message 17; a
// cut that stops with a message (a missing style template, a user-style line whose record names no
// user style) changes nothing either, the clipboard included. True when the image and the view
// changed.
bool Taglia(Appunti& clip, WinImage& img, VistaAppunti& vista, AmbienteAppunti& amb);

// Edit > Paste into a user or new arrangement file (3, 4) of arrangements, or into a program file
// (12, 13) of programs, from the selected line on into empty lines. A read-only document is refused
// with message 17. True when the image and the view changed (nothing pasted: false).
bool Incolla(const Appunti& clip, WinImage& img, VistaAppunti& vista, AmbienteAppunti& amb);

}  // namespace vuded
