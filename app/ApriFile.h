#pragma once
// File > Open: the Open dialog, loading the chosen file into the shared buffers, Open Arr, and
// the recent-file list of the File menu.
#include <array>
#include <string>

#include <QPointer>

class QWidget;

namespace vuded {

class DialogoSalva;
class Sistema;
class frmMain;

// What the Open dialog is asked to show. Filtro holds description/pattern pairs separated by "|";
// IndiceFiltro counts its pairs from 1.
struct OpzioniApri {
  std::string DirIniziale;
  int IndiceFiltro = 1;
  bool SolaLettura = false;  // the read-only box, checked at start
  std::string Filtro;
  std::string Titolo;
  std::string TestoSolaLettura;  // caption of the read-only box
};

struct RisultatoApri {
  std::string Path;      // the chosen full path ("/" separated); "" when no name was given
  int IndiceFiltro = 1;  // the filter left selected
  bool SolaLettura = false;
};

// The Open dialog as the openers see it (QFileDialog in the windowed program).
class DialogoApri {
 public:
  virtual ~DialogoApri() = default;
  // Shows the dialog; false when it was cancelled.
  virtual bool Scegli(const OpzioniApri& in, RisultatoApri& out) = 0;
};

class DialogoApriQt : public DialogoApri {
 public:
  explicit DialogoApriQt(QWidget* genitore = nullptr) : genitore_(genitore) {}
  bool Scegli(const OpzioniApri& in, RisultatoApri& out) override;

 private:
  QPointer<QWidget> genitore_;
};

inline constexpr const char* kFiltroApri =
    "Arrangements (*.arr)|*.arr|Programs (*.pcg;*.pcc)|*.pcg;*.pcc| All files (*.*)|*.*|";

// frmMain_OpenFileDlg results.
enum EsitoApri : int {
  ApriCaricato = 0,   // BufFileArr (DirCorrente, NomeFileArr) or BufFilePcg (DirFilePcg, NomeFilePcg)
  ApriNulla = 1,      // cancelled, not loadable, or not a file of the kind asked (reported)
  ApriGiaAperto = 2,  // the file is open in a window already
  ApriAssente = 3,    // the file is empty or missing
};

// What the dialog left besides the result: the chosen path, and a program file's extension as
// chosen (its last three characters).
struct SceltaApri {
  std::string Path;
  std::string EstPcg;
};

// Kind 3 (arrangement file) or 12 (program file): shows the Open dialog and loads the chosen file
// of that kind. Kind 13 (new program file): the program template with its names and programs
// cleared, into BufFilePcg. Paths longer than a window holds are refused with a message.
int frmMain_OpenFileDlg(Sistema& sys, int kind, DialogoApri& dialogo, SceltaApri& scelta);

// File > Open Arr: the chosen arrangement file in a new user arrangement window, its program file
// beside it when that option is on, and its path in the recent files.
void frmMain_mnuOpenArrU_Click(frmMain& main, DialogoApri& dialogo);

// File > Open Pcg/c: the chosen program file in a new program-file window and its path in the
// recent files.
void frmMain_mnuOpenPcgU_Click(frmMain& main, DialogoApri& dialogo);

// File > New Arr: bank A's file with its names blanked and the style template with its names
// blanked, for a new arrangement file window (ShowArrNew). A missing bank A file or style
// template is reported (message code 5 with its path) and nothing opens.
void frmMain_mnuNewArr_Click(frmMain& main);

// File > New Pcg/c: the program template with its names and programs cleared in a new, untitled
// program-file window (the lowest free of 16 numbers); the item goes off when none is left.
void frmMain_mnuNewPcg_Click(frmMain& main);

// File > Save on the active window: Save As for an untitled document, else SalvaDoc (a read-only
// document is refused with message code 17). File > Save As: SalvaDocCome, then the window takes
// its new name (caption and the saved record that reopens it at the next start).
void frmMain_mnuSalva_Click(frmMain& main, DialogoSalva& dialogo);
void frmMain_mnuSalvaAs_Click(frmMain& main, DialogoSalva& dialogo);

// Recent-file entry k (0..7): the file opens in its window as File > Open would (an arrangement
// file with its automatic loading); one open already is reported (code 16). A file that is no
// longer there is reported (code 27) and its entry removed from the list; the list is otherwise
// unchanged.
void frmMain_mnuRecentFile_Click(frmMain& main, int k);

// Removes entry k of the recent files: the later ones move up, the last becomes empty.
void TogliRecentFile(std::array<std::string, 8>& recentFiles, int k);

// The recent-file items of the File menu from the settings: entries up to the first empty one
// shown with their captions, the others hidden (the separator with them).
void AggMenuRecentFile(frmMain& main);

// Puts path into the first empty entry of the recent files; with all eight used, the entries move
// down one (the last is dropped) and path becomes entry 0. Entries are space padded to 250.
void AggiungiRecentFile(std::array<std::string, 8>& recentFiles, const std::string& path);

// AggiungiRecentFile on the settings, then the menu entries up to the first empty one.
void AggRecentFile(frmMain& main, const std::string& path);

}  // namespace vuded
