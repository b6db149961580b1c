#pragma once
// The settings file "Vuded21.ini": 45 random-access records of 250 bytes, read once at start
// (CaricaConfig) and written once at a normal exit (SalvaConfig). Everything that survives from
// one run to the next lives in StatoConfig; the language lives in Messaggi::st and the global MIDI
// channel in StatoStrumento.
//
// Arrays keep their classic bounds: SetTastiera[1..16], WinPosAB[1..2], WinPosBank[5..11],
// WinPosTool[15..19], PosFindID[1..3], PosMain[1..5], ArrWinTab[1..16], PcgWinTab[1..16],
// TabValoriFX[1..47][0..1]; index 0 (and the indices below the first bound) are unused.
#include <array>
#include <functional>
#include <string>

#include "core/messages/Messaggi.h"
#include "core/midi/Strumento.h"

namespace vuded {

constexpr int kLunRecConfig = 250;
constexpr int kNumRecConfig = 45;
constexpr int kLunPathWin = 240;

// Saved state of one user arrangement window.
struct ArrWinRec {
  std::string Path;  // path without extension, 240 characters as stored
  int OpenFlag = 0;  // 0 not reopened, 1 normal, 2 minimized
  int Top = 0;
  int Left = 0;
  int ReadOnly = 0;
  int IDArr = 0;  // database ID of the file; not stored
};

// Saved state of one program-file window.
struct PcgWinRec {
  std::string Path;  // 240 characters as stored
  int Channel = 0;   // 0..15
  int OpenState = 0; // 0 closed, 1 normal, 2 minimized
  int Top = 0;
  int Left = 0;
  int ReadOnly = 0;
  int IsPcc = 0;
};

// Bank windows A and B, program-bank, drum and percussion windows.
struct WinPosRec {
  int OpenFlag = 0;
  int Channel = 0;
  int Top = 0;
  int Left = 0;
};

// Tool windows: database editor, arrangement editor, global parameters, keyboard, monitor.
struct ToolPosRec {
  int Top = 0;
  int Left = 0;
};

// First-run value of SetTastiera(i), and whether v is a value the keyboard window can show.
int SetTastieraDefault(int i);
bool SetTastieraValido(int i, int v);
// Whether v is a value the global-parameter editor can produce for column c of a set.
bool ValoreGlobalParamValido(int colonna, int v);
// First-run value of TabValoriFX(tipo, colonna), tipo 1..47.
int TabValoriFXDefault(int tipo, int colonna);

// Default-constructed, every value holds its first-run default.
struct StatoConfig {
  StatoConfig();

  // Options (Preferences menu). OptCaricaArr and OptBarraStato mirror the check marks of
  // mnuCaricaArr and mnuVisBarraStato; the main window copies the marks here before SalvaConfig.
  bool OptCaricaArr = false;
  bool OptCaricaStiliArr = false;
  bool OptCaricaStiliNuovoArr = false;
  bool OptVisualizzaPrograms = false;
  bool OptCaricaPrograms = false;
  bool OptChangeProgram = false;
  bool OptRdOnly = false;
  bool OptBarraStato = true;
  bool OptAggDBArr = false;
  bool MidiThru = false;

  std::array<int, 17> SetTastiera{};  // [1..16]

  std::array<WinPosRec, 3> WinPosAB{};     // [1..2]
  std::array<WinPosRec, 12> WinPosBank{};  // [5..11] by WinKind
  std::array<ToolPosRec, 20> WinPosTool{}; // [15..19]
  std::array<int, 4> PosFindID{};          // [1] Top, [2] Left, [3] open at exit
  // [1] Top, [2] Left, [3] Height, [4] Width, [5] state 0 normal, 1 minimized, 2 maximized.
  // The main window updates [1..4] only while it is in the normal state, and [5] before exit.
  std::array<int, 6> PosMain{};
  int MsgExHeight = 3100;
  int MsgExWidth = 6550;

  std::array<ArrWinRec, 17> ArrWinTab{};  // [1..16]
  std::array<PcgWinRec, 17> PcgWinTab{};  // [1..16]

  std::string DirArr;
  std::string DirPcg;

  // Effect value remembered per effect type: [tipo 1..47][0 effect 1, 1 effect 2], 0..100.
  std::array<std::array<int, 2>, 48> TabValoriFX{};
  bool FXTabModificata = false;

  // Global-parameter sets: row 0 "DEFAULT", rows 1..8 "User 1".."User 8", (9, 0) the last set.
  std::array<std::array<int, 28>, 10> MatGlobalParam{};

  std::array<std::string, 8> RecentFiles;  // 250 characters each, blank padded

  int FiltroSalva = 1;  // filter index of the Save As dialog
  int TwipsPixY = 15;   // twips per pixel in height (12: large fonts); set by the main window
};

// Row 0 of MatGlobalParam (the "DEFAULT" set) to 0.
void AzzeraMatGlobalParam(StatoConfig& cfg);

// Record 1 carries the signature "Vuded21" followed by a 0 byte.
bool FirmaConfigValida(const std::string& rec1);

// Codec of the records. Records are 250 bytes; rec numbers 1..45. The decoders check every value
// before use: a value the program could not use falls back to its first-run default.
void DecodificaRecord1(const std::string& rec, StatoConfig& cfg, int& lingua, int& globalChannel);
void DecodificaRecord(int n, const std::string& rec, StatoConfig& cfg);  // n = 2..45
// The record n as written at exit; letto is the record as read from the file (record 1 and
// record 4 keep bytes from it).
std::string CodificaRecord1(const StatoConfig& cfg, int lingua, int globalChannel,
                            const std::string& letto);
std::string CodificaRecord(int n, const StatoConfig& cfg, const std::string& letto);  // n = 2..45

// Whole files. DecodificaConfig expects a file whose record 1 is valid; records missing from a
// short file keep their first-run defaults.
void DecodificaConfig(const std::string& file, StatoConfig& cfg, int& lingua, int& globalChannel);
// The 45 records written at exit over the file as read (bytes past record 45 are kept).
std::string CodificaConfig(const StatoConfig& cfg, int lingua, int globalChannel,
                           const std::string& file);
// The 45 records of a fresh settings file, language already chosen.
std::string FileConfigPrimoAvvio(int lingua);

// 16-bit positions, high byte first. Biased: limited to -16000..16000, stored plus 16000. Plain:
// stored unchanged, limited to 0..limite (a negative value is stored as 0).
void ScriviBiased(std::string& rec, int offset, int v);
int LeggiBiased(const std::string& rec, int offset);
void ScriviPlain(std::string& rec, int offset, int v, int limite = 65535);
int LeggiPlain(const std::string& rec, int offset);

// Language question of the first run: 0 when it was left without a choice, else 1 or 2.
using DomandaLingua = std::function<int()>;

// Reads the settings (at most 45 records and one byte: a huge file is never read whole), or at the
// first run (file absent, empty, with a wrong signature or a record 1 cut short) writes
// a fresh instance file when that is absent or invalid, asks the language and writes the default
// settings. Returns false when the language question was left without a choice: the settings
// file is then deleted and start-up must end. Read and write errors are silent (a disk that is
// not ready is retried a few times); the values not read keep their defaults.
bool CaricaConfig(StatoConfig& cfg, StatoStrumento& strum, Messaggi& msg,
                  const DomandaLingua& chiediLingua);

// Writes the settings file at exit (language from msg.st, channel from strum): its 45 records,
// exactly 11250 bytes, whatever the file held past them. Read errors go to ErroreDisco with
// msg.st.MsgText as title; a full disk while writing asks Retry/Cancel and a file or folder that
// may not be written shows the writing error (ErroreScritturaDisco). Retry repeats the step.
// Returns false when the file was not written.
bool SalvaConfig(const StatoConfig& cfg, const StatoStrumento& strum, Messaggi& msg);

}  // namespace vuded
