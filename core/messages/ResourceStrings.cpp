#include "core/messages/ResourceStrings.h"

#include <algorithm>
#include <iterator>

namespace vuded {

namespace {

struct Voce {
  int id;
  const char* italiano;
  const char* inglese;
};

// Sorted by id. Italian at id, English at id + 200. Ids not listed have no text.
constexpr Voce kTabella[] = {
    // Menu titles and items of the main window
    {2, "&File", "&File"},
    {3, "&Visualizza", "&View"},
    {4, "Fi&nestra", "&Window"},
    {6, "&Apri Arr", "&Open Arr"},
    {7, "&Esci", "E&xit"},
    {8, "&Chiudi", "&Close"},  // also the Close button of the child windows
    {9, "&Sovrapponi", "&Cascade"},
    // Status texts
    {10, "Elaborazione File Style", "Processing File Style"},
    {11, "Trasmissione Style", "Loading Styles"},
    {12, "Trasmissione Arrangement", "Loading Arrangement"},
    {13, "Trasmissione Program", "Loading Program"},
    // Error texts ("_" takes the insert)
    {14, "Formato dati _ errato", "Error reading _"},
    {15, "File assente", "File not found"},
    {16, "Non è ammessa più di una istanza di Vuded21", "Not more than one istance of Vuded21 allowed"},
    {17, "Apertura di Vuded21", "Opening Vuded21"},  // title of the start-up refusal
    {18, "Dispositivo MIDI di Uscita già in uso", "Output MIDI Device already in use"},
    {19, "Errore apertura Dispositivo MIDI di Uscita", "Error opening Output MIDI Device"},
    {20, "Dispositivo MIDI di Uscita assente", "Output MIDI Device not found"},
    {21, "Errore chiusura Dispositivo MIDI di Uscita", "Error closing Output MIDI Device"},
    {26, "Disco non pronto o non formattato", "Disk not ready or not formatted"},
    {27, "Errore di lettura da disco", "Disk reading error"},
    {28, "Disco pieno", "Disk full"},
    // About window
    {30, "Informazioni su Vuded21", "About Vuded21"},  // also the Help menu item
    {31, "Versione 2.1 2000", "Version 2.1 2000"},
    {32, "Trovelin per l'Arranger/Tastiera i5", "Plinvar for the Arranger/Keyboard i5"},
    {38, "Cerca Arra&ngement (ID)", "Find Arra&ngement (ID)"},
    {39, "A&ggiornamento i5DBArr", "&Update i5DBArr"},
    {40, "File i5DBArr assente", "File i5DBArr not found"},
    {41, "File i5DBArr errato", "File i5DBArr data error"},
    {42, "File Arrangement assente", "File Arrangement not found"},
    {43, "File i5DBArr vuoto", "File i5DBArr empty"},
    {44, "&Cancella", "&Delete"},   // database editor
    {46, "Nome File", "File Name"},  // database editor
    {47, "Guida Utente", "User's Guide"},
    {49, "Chiudere prima tutte le altre applicazioni", "Close before all other applications"},
    {50, "File i5Pcg assente", "File i5Pcg not found"},  // not shown by any command
    {51, "&Apri", "&Open"},  // database editor
    // Questions
    {52, "Il file è stato modificato", "The file has changed"},
    {53, "Salvare le modifiche ?", "Save changes ?"},
    {54, "&Salva", "&Save"},
    {62, "&Preferenze", "&Preferences"},
    {63, "&Lingua", "&Language"},
    {64, "Italiano", "Italian"},
    {65, "Inglese", "English"},
    {66, "Il cambio avrà effetto alla prossima esecuzione del programma",
     "The change will take place next time you will run the programme"},
    {67, "Apri File", "Open File"},  // Open dialog title
    {68, "Carica Stili", "Load Styles"},
    {69, "Visualizza Program", "Show Program"},
    {70, "Carica Program", "Load Program"},
    {71, "&Modifica", "&Edit"},
    {72, "Copia", "Copy"},
    {73, "Taglia", "Cut"},
    {74, "Incolla", "Paste"},
    {75, "Salva file come", "Save file as"},  // menu item and Save As dialog title
    {76, "errore generico", "generic error"},
    {77, "File i5ArrA assente", "File i5ArrA not found"},
    {78, "File i5ArrB assente", "File i5ArrB not found"},
    {79, "File _ assente", "File _ not found"},
    {80, "Nuovo File Arrangement", "New File Arrangement"},  // caption of a new arrangement window
    {81, "SenzaNome", "Untitled"},  // name of a document not yet saved
    {82, "Non sono consentiti più di 4 stili per file", "Not more than 4 styles per file are allowed"},
    {83, "Incolla Arrangement", "Paste arrangement"},  // title of paste messages
    {84, "Cambio lingua", "Change language"},
    {85, "Apri Pcg/c", "Open Pcg/c"},
    {86, "&Nuovo Arr", "&New Arr"},
    {87, "Nuovo Pcg/c", "New Pcg/c"},
    {88, "Nuovo File Program", "New File Program"},  // caption of a new program window
    {89, "Consentite non più di 10 applicazioni", "Not more than 10 applications Allowed "},
    {90, "File di Sola Lettura", "Read Only File"},  // error, option item and caption suffix
    {91, "Messaggi MIDI", "MIDI messages"},  // monitor window caption
    {92, "Cerca Arrangement (ID)", "Find Arrangement (ID)"},  // find window caption
    {93, "File già aperto", "File already open"},
    {94, "L'Arrangement è stato modificato.", "The Arrangement has changed."},
    {95, "Aggiorna Automaticamente i5DBArr", "Update Automatically i5DBArr"},
    {96, "Apertura di _", "Opening _"},
    {97, "Scegliere la directory del file aperto come directory di lavoro di i5DBArr ?",
     "Choose the directory of the opened file as working directory of i5DBArr ?"},
    {98, "Interno", "Internal"},  // program source of an arrangement
    {99, "Elaborazione di _", "Processing _"},
    {100, "_ errato", "_ error"},
    {101, "Aggiornamento di _", "Update _"},
    {102, "Carica Arrangement", "Load Arrangement"},
    {103, "Visualizza Barra di Stato", "Show Status Bar"},
    {104, "Errore di lettura", "Reading Error"},
    {105, "Lettura di ", "Reading "},  // title prefix of file messages
    {106, "Tastiera", "Keyboard"},  // menu item and keyboard window caption
    {107, "Carica Styles (Nuovo Arr)", "Load Styles (New Arr)"},
    {108, "Messaggi MIDI", "MIDI Messages"},  // menu item
    {109, "Errore di scrittura su disco", "Disk writing error"},
    {110, "Impossibile trovare il percorso", "Path not found"},
    {111, "Apertura di ", "Opening "},  // title prefix of file messages
    {112, "Errore I/O periferica", "Error I/O device"},
    {113, "Apertura dispositivo MIDI", "Opening MIDI out device"},  // title of MIDI messages
    {114, "Chiusura dispositivo MIDI di uscita", "Closing MIDI out device"},  // title at exit
    {115, "Salva ", "Saving "},  // title prefix of save messages
    {116, "Formato dati errato", "Data format error"},
    {117, "Errore Apertura Dispositivo MIDI di Ingresso", "Error Opening the MIDI Input Device"},
    {118, "Il Dispositivo MIDI non sarà utilizzato", "The MIDI Device will not be used"},
    {119, "Nessun Program da trasmettere", "No program to send"},  // status: a send with nothing in it
    {120, "File i5DBArr pieno: non più di 997 file", "File i5DBArr full: not more than 997 files"},
    {121, "Invio: ancora _ byte", "Sending: _ bytes left"},  // status: a send still on its way
    {122, "L'i5 può aver perso dei dati", "i5 may have missed some data"},  // a late MIDI cycle in a send
    {123, "Percorso troppo lungo: _", "Path too long: _"},  // the path, shortened as in the File menu
    {124, "Nome di file non valido in i5DBArr: voce esclusa",
     "Invalid file name in i5DBArr: entry left out"},  // an entry that could name a file outside its folder
};

constexpr bool Ordinata() {
  for (std::size_t i = 1; i < std::size(kTabella); ++i)
    if (kTabella[i - 1].id >= kTabella[i].id) return false;
  return true;
}
static_assert(Ordinata(), "resource table must be sorted by id without duplicates");

const Voce* Trova(int id) {
  auto it = std::lower_bound(std::begin(kTabella), std::end(kTabella), id,
                             [](const Voce& v, int n) { return v.id < n; });
  return (it != std::end(kTabella) && it->id == id) ? it : nullptr;
}

// The text behind a full id (base included), or nullptr.
const char* Cerca(int id) {
  if (id >= kBaseInglese + 2 && id <= kBaseInglese + kUltimaRisorsa) {
    const Voce* v = Trova(id - kBaseInglese);
    return v ? v->inglese : nullptr;
  }
  if (id >= kBaseItaliano + 2 && id <= kBaseItaliano + kUltimaRisorsa) {
    const Voce* v = Trova(id - kBaseItaliano);
    return v ? v->italiano : nullptr;
  }
  return nullptr;
}

}  // namespace

std::string TestoRisorsa(int id) {
  const char* t = Cerca(id);
  return t ? std::string(t) : std::string();
}

bool EsisteRisorsa(int id) { return Cerca(id) != nullptr; }

}  // namespace vuded
