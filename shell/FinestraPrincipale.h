#pragma once
// How a child window reaches the main window. The main window (app/frmMain) implements this
// interface; a window in arrangements/ or programs/ takes a FinestraPrincipale& and never
// includes app/.
//
// A window:
//   - enters the MDI area with AggiungiFiglio (its widget, deleted when closed), places its frame
//     with PosizionaFiglio (twips) and brings an open instance to the front with AttivaFiglio;
//   - derives from FinestraFiglia (its tag, its list, its own Cut, ...): the main window reads what it needs
//     from there and calls its Form_Activate when the window becomes the active child;
//   - tells the main window what moved with Notifica (loaded and counted, unloaded, a new list
//     selection, the database created) and never sets a menu item itself: the main window computes
//     every item from the active window and what the windows reported (no item follows a
//     document's changed state: Save stays on while the window is active);
//   - shows its right-button menu with MostraMenuModifica, the status-line texts with
//     MostraUltimoStile / MostraArrInviato / MostraProgramInviato;
//   - runs a main-window command with Comando (e.g. Cut from its Delete key), opens a program file
//     with OpenPcgFile and another window with ApriFinestra (by window kind);
//   - reads the options from the run-wide state (sys.config.OptCaricaPrograms, ...), not from the
//     menu check marks.
#include <QPoint>
#include <string>

class QMdiSubWindow;
class QWidget;

namespace vuded {

class FinestraFiglia;
class Sistema;

// What a window reports to the main window so that its menus follow.
enum class EventoFinestra {
  Caricata,    // loaded: it has counted itself (NumWinArr, NumWinPcg or NumWinTool) and is shown
  Scaricata,   // closing for good: it has uncounted itself
  Selezione,   // its list selection moved (a line click, keys, a selection set from code)
  DatabaseCreato,  // it has created the arrangement database: the database menus come on
};

// Main-window commands a child window may trigger.
enum class ComandoPrincipale {
  Taglia,  // Edit > Cut on the active window (a list's Delete key)
};

class FinestraPrincipale {
 public:
  explicit FinestraPrincipale(Sistema& sistema) : sys(sistema) {}
  virtual ~FinestraPrincipale() = default;
  FinestraPrincipale(const FinestraPrincipale&) = delete;
  FinestraPrincipale& operator=(const FinestraPrincipale&) = delete;

  // The run-wide state.
  Sistema& sys;

  // ---- The MDI area
  // Puts a child window's widget into the MDI area (deleted when closed) and returns its frame.
  virtual QMdiSubWindow* AggiungiFiglio(QWidget* widget) = 0;
  // Places a child's frame at top/left (twips, relative to the MDI area) and, when given, its
  // height/width; a frame that would reach past the area's view is cut to it (never below its
  // minimum) and moved back into it.
  virtual void PosizionaFiglio(QMdiSubWindow* finestra, int top, int left, int height = -1,
                               int width = -1) = 0;
  // Makes an open child the active one (brought to the front).
  virtual void AttivaFiglio(QMdiSubWindow* finestra) = 0;

  // ---- The status line (texts as bytes, shown as Latin-1)
  virtual void MostraUltimoStile(const std::string& nome) = 0;     // last style file sent
  virtual void MostraArrInviato(const std::string& nome) = 0;      // arrangement sent last
  virtual void MostraProgramInviato(const std::string& nome) = 0;  // program sent last

  // ---- Menus
  // What moved in a window; the main window updates its menus from it.
  virtual void Notifica(EventoFinestra evento, FinestraFiglia& finestra) = 0;
  // The Edit menu as the window's pop-up menu, at a point of the screen.
  virtual void MostraMenuModifica(FinestraFiglia& finestra, const QPoint& globale) = 0;

  // ---- Commands and other windows
  virtual void Comando(ComandoPrincipale comando) = 0;
  // Opens the program file base & ".pcg" (exactly 14255 bytes) or base & ".pcc" in a program-file
  // window; base comes back with the extension tried last. 0 opened, 1 not (no free slot, or the
  // file did not load).
  virtual int OpenPcgFile(std::string& base) = 0;
  // Opens (or brings to the front) the window of a kind, as its View item does: 1, 2 the
  // arrangement banks, 5..9 the program banks, 10 drum, 11 percussion, 14 find, 15 the database
  // editor, 17 global parameters, 18 the keyboard, 19 the MIDI monitor.
  virtual void ApriFinestra(int kind) = 0;
};

}  // namespace vuded
