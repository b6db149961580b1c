#pragma once
// Writing a window's document back to disk: the user arrangement window's own save
// (SalvaFileArr), File > Save (SalvaDoc) and File > Save As (SalvaDocCome).
//
// Each takes the window's image by reference. On success the image's "changed" flags (and, for
// Save As, its path) are updated in place; the window stores the image back and, after Save As,
// sets its caption from CaptionFinestra. A save that fails or is cancelled leaves the image exactly
// as it was, so the window still counts as changed. The files of one save (the arrangement file
// and its style file written or deleted, the program file and its other-format twin deleted) are
// one change of the file layer (SalvaInsieme): all are written whole before any is replaced, a
// failed write leaves every old file intact, and a written file has exactly its format's length.
// A link is saved through to the file it names; a file the user may not write is refused with the
// writing error (message code 29) in all three savers.
#include <functional>
#include <string>

#include "core/files/FileArr.h"
#include "core/files/WinImage.h"

namespace vuded {

class Messaggi;

// What the Save As dialog is asked to show. Filtro holds description/pattern pairs separated by
// "|" ("Arrangements (*.arr)|*.arr| All files (*.*)|*.*|"); IndiceFiltro counts its pairs from 1.
// The dialog asks before overwriting the file that will actually be written (PathFinale).
struct OpzioniDialogo {
  std::string DirIniziale;
  std::string EstDefault;  // "arr", "pcg" or "pcc", added to a name typed without one
  std::string NomeFile;    // proposed name (a full path for a user arrangement file)
  int IndiceFiltro = 1;
  std::string Filtro;
  std::string Titolo;
  // The path that will actually be written for a chosen path (the document's extension forced
  // on it). The dialog asks about overwriting that path, not the one typed.
  std::function<std::string(const std::string&)> PathFinale;
};

struct RisultatoDialogo {
  std::string Path;      // the chosen full path ("/" separated); "" when no name was given
  int IndiceFiltro = 1;  // the filter left selected
};

// The Save As dialog as the savers see it (QFileDialog in the windowed program).
class DialogoSalva {
 public:
  virtual ~DialogoSalva() = default;
  // Shows the dialog; false when it was cancelled.
  virtual bool Scegli(const OpzioniDialogo& in, RisultatoDialogo& out) = 0;
};

// The settings and start-up paths the savers use. The program builds it over its own state:
//   ImpostazioniSalva imp{avvio.PathArrA, avvio.PathArrB, config.DirArr, config.DirPcg,
//                         config.FiltroSalva};
struct ImpostazioniSalva {
  const std::string& PathArrA;  // bank file A ("i5ArrA" in the start-up folder)
  const std::string& PathArrB;
  const std::string& DirArr;    // first folder of the dialog for arrangement files
  std::string& DirPcg;          // the same for program files; Save As of a program file sets it
  int& FiltroSalva;             // Save As of a program file sets it to 2 (".pcg") or 3 (".pcc")
};

// Results of the three savers.
enum EsitoSalva : int { Salvato = 0, NonSalvato = 1 };

// The user arrangement window's save: writes the ".arr" file, then deletes the side style file
// (style part emptied, image character 9 = 1) or rewrites it (character 10 = 1). Full disk and
// disk not ready ask Retry/Cancel; other errors show message code 29. The style file's write keeps
// its own title and error handling (as SalvaFileSty) in all three savers. A read-only image is refused
// with message code 17. f.PathLavoro and f.BufFileArr get the path and bytes written.
int SalvaFileArr(WinImage& img, StatoFile& f, Messaggi& msg);

// File > Save by window kind: banks A and B to their bank files; a user arrangement file and a
// new one already saved under a name to their ".arr" with their side style file; a program file
// (and a new one already saved under a name) with the extension of its magic, deleting the file
// with the other extension. Other kinds write nothing (0). msg.st.MsgText becomes "Saving " + the
// file name; a full disk asks Retry/Cancel, other errors go to ErroreDisco. A read-only document
// is refused with message code 17; an untitled one (character 18 = 1) needs Save As and gives 1.
int SalvaDoc(WinImage& img, Messaggi& msg, const ImpostazioniSalva& imp);

// File > Save As. A read-only image gets message code 17 and no dialog (1). The dialog offers
// the document's own format; whatever name or filter is chosen, the document is written in its
// own format with its extension forced on the name (".arr"; ".pcg" or ".pcc" by the magic). Then
// the image takes the new path; a new document is no longer untitled. Returns 0 when saved or
// when no name was given, 1 when cancelled (no message) or not written. Errors as in SalvaFileArr.
int SalvaDocCome(WinImage& img, StatoFile& f, Messaggi& msg, const ImpostazioniSalva& imp,
                 DialogoSalva& dialogo);

// The dialog's settings for an image (for the kinds without a file format: Titolo set, no filter).
OpzioniDialogo OpzioniSalvaCome(const WinImage& img, const Messaggi& msg, const ImpostazioniSalva& imp);

// A chosen path without the document's extension: one of estensioni ending the file name
// (any case) is removed, unless it is the whole name; every other character is kept.
std::string PathSenzaEstensione(const std::string& path, std::initializer_list<const char*> estensioni);

}  // namespace vuded
