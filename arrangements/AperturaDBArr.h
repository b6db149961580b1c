#pragma once
// What the database editor and the find window do alike with the arrangement database: a read of
// the database that failed, told in their words, and the file of a database entry opened in a user
// arrangement window.
#include <string>

#include "core/files/DBArr.h"

namespace vuded {

class FinestraPrincipale;
class Messaggi;
class Sistema;

// A read of the database that failed (esito other than Valido) in a message box titled caption:
// the file missing, its data wrong, a folder or a pipe in its place, unreadable.
void SegnalaLetturaDBArr(Messaggi& msg, EsitoDBArr esito, const std::string& caption);

// How the file of an entry opens.
struct AperturaEntryDBArr {
  // The title of the messages.
  std::string caption;
  // A user arrangement window open on the file: true, it is closed (asking about its changes) and
  // the file opened afresh, or nothing more happens when its closing is cancelled; false, the
  // window stays and the file is not opened again.
  bool riapri = false;
  // The ID the new window shows (sys.file.IDArr), set once the file is loaded; 0 leaves it as it
  // is (the window looks its file up in the database).
  int idArr = 0;
  // True: the new window opens on its own, with no selection handed over from the find window, no
  // automatic load and no activation after the load. False: those flags stay as the caller set
  // them.
  bool senzaSelezione = false;
};

// Opens the file of the entry named nome (no extension) in the database record rec: a name that is
// no file name of the record's folder opens nothing; the file (its extension in any case, or a name
// cut by the name field) is loaded into sys.file, a missing one named; the loaded file opens in the
// first free user arrangement window.
void ApriEntryDBArr(Sistema& sys, FinestraPrincipale& main, const std::string& rec, const std::string& nome,
                    const AperturaEntryDBArr& modo);

}  // namespace vuded
