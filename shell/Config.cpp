/*
 * Reads and writes the settings file, a set of kNumRecConfig fixed-length records of kLunRecConfig
 * bytes each. Record 1 begins with a signature and packs options, keyboard settings and window
 * positions at fixed byte offsets; records 2 and 3 hold folders, 4 the effect table, 5 to 20 and
 * 21 to 36 the program and arrangement windows to reopen, 37 the global-parameter matrix, and 38
 * to 45 the recent files. Decoding checks each value and falls back to a fresh StatoConfig's
 * defaults, and records missing from a short file take their defaults. Records 1 and 4 are encoded
 * over the bytes as read, so what they do not set is kept. CaricaConfig decodes the file at
 * start-up, or asks for the language and writes a fresh file when record 1 is invalid. SalvaConfig
 * rewrites every record.
 */
#include "shell/Config.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "shell/Istanza.h"
#include "core/files/CartellaSistema.h"
#include "core/files/ErroriScrittura.h"
#include "core/files/FileLayer.h"

namespace vuded {

namespace {

// Seven characters followed by a NUL at byte 7, which is what FirmaConfigValida checks.
constexpr char kFirmaConfig[] = "Vuded21";
// A signed value is stored as value + 16000 in an unsigned 16-bit field. Example: -300 is stored
// as 15700, bytes 0x3D 0x54.
constexpr int kBias = 16000;
// Upper limit for the Top values written unsigned.
constexpr int kMaxTop = 32000;

// Effect value of the first run per effect type 1..47: effect 1, effect 2.
constexpr int kFXDefault[48][2] = {
    {0, 0},     {25, 34},   {30, 30},  {25, 25},  {32, 32},  {25, 25},  {40, 40},  {30, 30},
    {20, 20},   {20, 20},   {33, 33},  {40, 40},  {40, 40},  {25, 25},  {30, 30},  {30, 30},
    {50, 50},   {50, 50},   {50, 50},  {40, 40},  {40, 40},  {50, 50},  {50, 50},  {100, 50},
    {50, 100},  {80, 80},   {50, 50},  {50, 50},  {100, 100}, {100, 100}, {50, 50}, {50, 50},
    {75, 75},   {40, 40},   {100, 100}, {100, 100}, {100, 100}, {100, 100}, {30, 30}, {50, 50},
    {30, 30},   {30, 30},   {30, 30},  {30, 30},  {40, 40},  {40, 40},  {30, 30},  {40, 40},
};

// Reads the byte as unsigned, so stored values 128 to 255 do not come back negative.
int Byte(const std::string& rec, int off) { return static_cast<unsigned char>(rec[off]); }
void PutByte(std::string& rec, int off, int v) { rec[off] = static_cast<char>(v & 0xFF); }
// Writes big-endian, high byte first: 15700 becomes 0x3D then 0x54.
void Put16(std::string& rec, int off, int v) {
  PutByte(rec, off, (v >> 8) & 0xFF);
  PutByte(rec, off + 1, v & 0xFF);
}

// Cuts or pads with NULs to exactly one record, so the decoders can read any offset even from
// shorter input.
std::string Record(const std::string& dati) {
  std::string r = dati.substr(0, kLunRecConfig);
  r.resize(kLunRecConfig, '\0');
  return r;
}

// Pads with blanks rather than NULs, the padding SenzaBlankFinali removes again.
std::string Riempito(const std::string& s, std::size_t n) {
  std::string r = s.substr(0, n);
  r.resize(n, ' ');
  return r;
}

// A string that is all blanks becomes empty.
std::string SenzaBlankFinali(std::string s) {
  auto pos = s.find_last_not_of(' ');
  s.erase(pos == std::string::npos ? 0 : pos + 1);
  return s;
}

// The empty recent-file entry: a whole record of blanks.
std::string Blank250() { return std::string(kLunRecConfig, ' '); }

// Keeps a channel byte within 0 to 15; any other value takes def.
int Canale(int v, int def) { return v >= 0 && v <= 15 ? v : def; }

// Offsets in record 1.
int OffWinPosAB(int i) { return 50 + 6 * (i - 1); }
// Seven windows, k from 5 to 11, of 6 bytes each from byte 62; k = 11 starts at 98 and ends at
// 103, just before MsgExHeight at 104.
int OffWinPosBank(int k) { return 62 + 6 * (k - 5); }
// Five tool windows, k from 15 to 19, of 5 bytes each (Top and Left only) from byte 122; k = 19
// starts at 142.
int OffWinPosTool(int k) { return 122 + 5 * (k - 15); }

// The values of record n that a file too short to hold it leaves at their first-run defaults.
void DefaultRecord(int n, StatoConfig& cfg) {
  // A fresh StatoConfig supplies the first-run value for the one record being reset.
  const StatoConfig def;
  if (n == 2) {
    cfg.DirArr = def.DirArr;
  } else if (n == 3) {
    cfg.DirPcg = def.DirPcg;
  } else if (n == 4) {
    cfg.TabValoriFX = def.TabValoriFX;
  } else if (n >= 5 && n <= 20) {
    cfg.PcgWinTab[n - 4] = def.PcgWinTab[n - 4];
  } else if (n >= 21 && n <= 36) {
    cfg.ArrWinTab[n - 20] = def.ArrWinTab[n - 20];
  } else if (n == 37) {
    cfg.MatGlobalParam = def.MatGlobalParam;
  } else if (n >= 38 && n <= 45) {
    cfg.RecentFiles[n - 38] = def.RecentFiles[n - 38];
  }
}

// Runs a file step, repeating it a few times while the disk is not ready; any other error gives
// up at once. Silent.
template <class Passo>
bool Silenzioso(Passo&& passo) {
  // Counts the not-ready errors: the first 10 wait 100 ms and retry, and the 11th gives up, so the
  // total wait is about one second.
  int tentativi = 0;
  return ConRiprova(passo, [&](int errore) {
    if (errore != ErrDiscoNonPronto || ++tentativi > 10) return static_cast<int>(EsitoRinuncia);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return static_cast<int>(EsitoRiprova);
  });
}

}  // namespace

// Keyboard settings are numbered 1 to 16, the same entries SetTastieraValido checks; any entry not
// listed here defaults to 0.
int SetTastieraDefault(int i) {
  switch (i) {
    case 2: return 1;
    case 4: return 2;
    case 5: return 100;
    case 6:
    case 7:
    case 8:
    case 11: return 64;
    case 16: return 60;
    default: return 0;
  }
}

bool SetTastieraValido(int i, int v) {
  if (i == 1) return v >= 0 && v <= 15;             // keyboard channel
  if (i == 2 || i == 3) return v == 0 || v == 1;    // Click Key, Hold Note
  if (i == 4) return v >= 0 && v <= 3;              // octave
  if (i >= 5 && i <= 15) return v >= 0 && v <= 127; // sliders
  if (i == 16) return v >= 36 && v <= 96;           // split note
  return false;
}

bool ValoreGlobalParamValido(int c, int v) {
  if (v < 0 || v > 255) return false;
  // Signed values are stored as one two's-complement byte: -50 to 50 appear as 0 to 50 or 206 to
  // 255. For example, -3 is stored as 253.
  if (c == 0 || (c >= 7 && c <= 18)) return v <= 50 || v >= 206;  // -50..50
  switch (c) {
    // -12 is stored as 244, so 13 to 243 are out of range.
    case 1: return v <= 12 || v >= 244;  // transpose -12..12
    case 2: return v <= 1;
    case 3:
    case 4: return v <= 43;  // pedal functions
    case 5:
    case 21: return v <= 9;  // scale types
    case 6:
    case 22: return v <= 11;  // keys
    case 19:
    case 20: return v <= 7;  // curves
    // Any other column is valid only at 0.
    default: return v == 0;
  }
}

int TabValoriFXDefault(int tipo, int colonna) {
  // An effect type or column outside the table gives 0 instead of reading past kFXDefault.
  if (tipo < 1 || tipo > 47 || colonna < 0 || colonna > 1) return 0;
  return kFXDefault[tipo][colonna];
}

StatoConfig::StatoConfig() {
  // Row 0 of the effect table is left unset; effect types run from 1 to 47.
  for (int i = 1; i <= 16; ++i) SetTastiera[i] = SetTastieraDefault(i);
  for (int k = 5; k <= 11; ++k) WinPosBank[k].Channel = 1;
  PosMain[5] = 2;
  for (int t = 1; t <= 47; ++t) {
    TabValoriFX[t][0] = kFXDefault[t][0];
    TabValoriFX[t][1] = kFXDefault[t][1];
  }
  RecentFiles.fill(Blank250());
}

// Clears row 0 only; rows 1 to 9 keep what the file gave.
void AzzeraMatGlobalParam(StatoConfig& cfg) { cfg.MatGlobalParam[0].fill(0); }

bool FirmaConfigValida(const std::string& rec1) {
  // Needs at least 8 bytes, so the NUL after the signature can be tested.
  return rec1.size() >= 8 && rec1.compare(0, 7, kFirmaConfig) == 0 && rec1[7] == '\0';
}

void ScriviBiased(std::string& rec, int offset, int v) {
  // Clamps to -16000 to 16000 before adding the bias, so the field holds 0 to 32000.
  Put16(rec, offset, std::clamp(v, -kBias, kBias) + kBias);
}

int LeggiBiased(const std::string& rec, int offset) { return LeggiPlain(rec, offset) - kBias; }

void ScriviPlain(std::string& rec, int offset, int v, int limite) {
  Put16(rec, offset, std::clamp(v, 0, limite));
}

// Big-endian, the inverse of Put16: bytes 0x3D 0x54 give 15700.
int LeggiPlain(const std::string& rec, int offset) {
  return Byte(rec, offset) * 256 + Byte(rec, offset + 1);
}

void DecodificaRecord1(const std::string& dati, StatoConfig& cfg, int& lingua, int& globalChannel) {
  const std::string r = Record(dati);
  // Read-only is set only by the byte 1 exactly; the other options take any nonzero byte as on.
  cfg.OptRdOnly = Byte(r, 16) == 1;
  cfg.OptChangeProgram = Byte(r, 17) != 0;
  cfg.OptCaricaStiliNuovoArr = Byte(r, 19) != 0;
  cfg.OptCaricaStiliArr = Byte(r, 20) != 0;
  cfg.OptVisualizzaPrograms = Byte(r, 21) != 0;
  cfg.OptCaricaPrograms = Byte(r, 22) != 0;
  const int l = Byte(r, 24);
  // Only languages 1 and 2 exist; any other byte selects 1.
  lingua = (l == 1 || l == 2) ? l : 1;
  cfg.OptAggDBArr = Byte(r, 25) != 0;
  cfg.OptBarraStato = Byte(r, 26) != 0;
  cfg.OptCaricaArr = Byte(r, 27) != 0;
  globalChannel = Canale(Byte(r, 28), 0);
  // Bytes 29 to 44 hold settings 1 to 16. Each one is checked on its own, so a bad byte resets
  // only that entry to its default.
  for (int i = 1; i <= 16; ++i) {
    const int v = Byte(r, 28 + i);
    cfg.SetTastiera[i] = SetTastieraValido(i, v) ? v : SetTastieraDefault(i);
  }
  cfg.MidiThru = Byte(r, 45) != 0;

  for (int i = 1; i <= 2; ++i) {
    const int o = OffWinPosAB(i);
    cfg.WinPosAB[i].Top = LeggiBiased(r, o);
    cfg.WinPosAB[i].Left = LeggiBiased(r, o + 2);
    cfg.WinPosAB[i].OpenFlag = Byte(r, o + 4);
  }
  for (int k = 5; k <= 11; ++k) {
    const int o = OffWinPosBank(k);
    // Bank window Top is read unsigned and Left is read biased, matching how CodificaRecord1
    // writes them.
    cfg.WinPosBank[k].Top = LeggiPlain(r, o);
    cfg.WinPosBank[k].Left = LeggiBiased(r, o + 2);
    cfg.WinPosBank[k].OpenFlag = Byte(r, o + 4);
    cfg.WinPosBank[k].Channel = Canale(Byte(r, o + 5), 1);
  }
  cfg.MsgExHeight = LeggiPlain(r, 104);
  cfg.MsgExWidth = LeggiPlain(r, 106);
  cfg.PosMain[1] = LeggiBiased(r, 108);
  cfg.PosMain[2] = LeggiBiased(r, 110);
  cfg.PosMain[3] = LeggiPlain(r, 112);
  cfg.PosMain[4] = LeggiPlain(r, 114);
  // Read as a plain byte; when it is nonzero, CodificaRecord1 leaves bytes 108 to 115 as they were
  // read.
  cfg.PosMain[5] = Byte(r, 116);
  cfg.PosFindID[1] = LeggiPlain(r, 117);
  cfg.PosFindID[2] = LeggiBiased(r, 119);
  cfg.PosFindID[3] = Byte(r, 121);
  for (int k = 15; k <= 19; ++k) {
    const int o = OffWinPosTool(k);
    cfg.WinPosTool[k].Top = LeggiPlain(r, o);
    cfg.WinPosTool[k].Left = LeggiBiased(r, o + 2);
  }
}

void DecodificaRecord(int n, const std::string& dati, StatoConfig& cfg) {
  const std::string r = Record(dati);
  if (n == 2 || n == 3) {
    (n == 2 ? cfg.DirArr : cfg.DirPcg) = SenzaBlankFinali(r.substr(0, kLunPathWin));
  } else if (n == 4) {
    for (int t = 1; t <= 47; ++t) {
      for (int c = 0; c <= 1; ++c) {
        // Column 0 holds bytes 0 to 46 and column 1 holds bytes 47 to 93. For example, type 3 in
        // column 1 is byte 49. Any value above 100 takes the type's default.
        const int v = Byte(r, 47 * c + t - 1);
        cfg.TabValoriFX[t][c] = v <= 100 ? v : TabValoriFXDefault(t, c);
      }
    }
  } else if (n >= 5 && n <= 20) {
    PcgWinRec& w = cfg.PcgWinTab[n - 4];
    // The window path keeps its padding here; CodificaRecord trims it only to check its length.
    w.Path = r.substr(0, kLunPathWin);
    w.OpenState = Byte(r, 240);
    w.Channel = Canale(Byte(r, 241), 0);
    w.Top = LeggiPlain(r, 242);
    w.Left = LeggiBiased(r, 244);
    w.ReadOnly = Byte(r, 246);
    w.IsPcc = Byte(r, 247);
  } else if (n >= 21 && n <= 36) {
    ArrWinRec& w = cfg.ArrWinTab[n - 20];
    w.Path = r.substr(0, kLunPathWin);
    w.OpenFlag = Byte(r, 240);
    w.Top = LeggiPlain(r, 242);
    w.Left = LeggiBiased(r, 244);
    w.ReadOnly = Byte(r, 246);
  } else if (n == 37) {
    for (int riga = 1; riga <= 8; ++riga) {
      for (int c = 0; c <= 27; ++c) {
        // Each row stores columns 0 to 22 in 23 bytes, so rows 1 to 8 fill bytes 0 to 183; columns
        // 23 to 27 are not in the file and are always 0.
        const int v = c <= 22 ? Byte(r, (riga - 1) * 23 + c) : 0;
        cfg.MatGlobalParam[riga][c] = ValoreGlobalParamValido(c, v) ? v : 0;
      }
    }
    // Byte 184 fills row 9, column 0; it accepts 0 to 8, and anything else becomes 0.
    const int ultimo = Byte(r, 184);
    cfg.MatGlobalParam[9][0] = ultimo <= 8 ? ultimo : 0;
  } else if (n >= 38 && n <= 45) {
    cfg.RecentFiles[n - 38] = r;
  }
}

std::string CodificaRecord1(const StatoConfig& cfg, int lingua, int globalChannel,
                            const std::string& letto) {
  std::string r = Record(letto);
  // A file removed or damaged during the run is written whole again, readable at the next start.
  if (!FirmaConfigValida(r)) r.replace(0, 8, std::string(kFirmaConfig) + '\0');
  PutByte(r, 24, lingua);
  PutByte(r, 45, cfg.MidiThru);
  PutByte(r, 27, cfg.OptCaricaArr);
  PutByte(r, 19, cfg.OptCaricaStiliNuovoArr);
  PutByte(r, 20, cfg.OptCaricaStiliArr);
  PutByte(r, 17, cfg.OptChangeProgram);
  PutByte(r, 21, cfg.OptVisualizzaPrograms);
  PutByte(r, 22, cfg.OptCaricaPrograms);
  PutByte(r, 16, cfg.OptRdOnly);
  PutByte(r, 25, cfg.OptAggDBArr);
  PutByte(r, 26, cfg.OptBarraStato);
  PutByte(r, 28, globalChannel);
  for (int i = 1; i <= 16; ++i) PutByte(r, 28 + i, cfg.SetTastiera[i]);

  // Bytes 50 to 103 are cleared first, so a window that is not open leaves zeros rather than its
  // old position.
  std::fill(r.begin() + 50, r.begin() + 104, '\0');
  for (int i = 1; i <= 2; ++i) {
    const WinPosRec& w = cfg.WinPosAB[i];
    if (w.OpenFlag == 0) continue;
    const int o = OffWinPosAB(i);
    ScriviBiased(r, o, w.Top);
    ScriviBiased(r, o + 2, w.Left);
    PutByte(r, o + 4, w.OpenFlag);
  }
  for (int k = 5; k <= 11; ++k) {
    const WinPosRec& w = cfg.WinPosBank[k];
    if (w.OpenFlag == 0) continue;
    const int o = OffWinPosBank(k);
    ScriviPlain(r, o, w.Top, kMaxTop);
    ScriviBiased(r, o + 2, w.Left);
    PutByte(r, o + 4, w.OpenFlag);
    PutByte(r, o + 5, w.Channel);
  }
  ScriviPlain(r, 104, cfg.MsgExHeight);
  ScriviPlain(r, 106, cfg.MsgExWidth);
  // Bytes 108 to 115 are written only when PosMain[5] is 0; otherwise the bytes read from the file
  // are kept.
  if (cfg.PosMain[5] == 0) {
    ScriviBiased(r, 108, cfg.PosMain[1]);
    ScriviBiased(r, 110, cfg.PosMain[2]);
    ScriviPlain(r, 112, cfg.PosMain[3]);
    ScriviPlain(r, 114, cfg.PosMain[4]);
  }
  PutByte(r, 116, cfg.PosMain[5]);
  ScriviPlain(r, 117, cfg.PosFindID[1]);
  ScriviBiased(r, 119, cfg.PosFindID[2]);
  PutByte(r, 121, cfg.PosFindID[3]);
  for (int k = 15; k <= 19; ++k) {
    const int o = OffWinPosTool(k);
    ScriviPlain(r, o, cfg.WinPosTool[k].Top, kMaxTop);
    ScriviBiased(r, o + 2, cfg.WinPosTool[k].Left);
  }
  return r;
}

std::string CodificaRecord(int n, const StatoConfig& cfg, const std::string& letto) {
  // Starts from NULs, so a window record that is not written below comes out all zeros, which
  // decodes as not open.
  std::string r(kLunRecConfig, '\0');
  if (n == 2 || n == 3) {
    r = Riempito(n == 2 ? cfg.DirArr : cfg.DirPcg, kLunRecConfig);
  } else if (n == 4) {
    r = Record(letto);
    // The effect table is written only when it was changed; otherwise the bytes read from the file
    // stay in place.
    if (cfg.FXTabModificata) {
      for (int t = 1; t <= 47; ++t) {
        for (int c = 0; c <= 1; ++c) PutByte(r, 47 * c + t - 1, cfg.TabValoriFX[t][c]);
      }
    }
  } else if (n >= 5 && n <= 20) {
    const PcgWinRec& w = cfg.PcgWinTab[n - 4];
    // A path longer than the record holds is never cut: the window is simply not reopened.
    if (w.OpenState != 0 && SenzaBlankFinali(w.Path).size() <= static_cast<std::size_t>(kLunPathWin)) {
      r.replace(0, kLunPathWin, Riempito(w.Path, kLunPathWin));
      PutByte(r, 240, w.OpenState);
      PutByte(r, 241, w.Channel);
      ScriviPlain(r, 242, w.Top, kMaxTop);
      ScriviBiased(r, 244, w.Left);
      PutByte(r, 246, w.ReadOnly);
      PutByte(r, 247, w.IsPcc);
    }
  } else if (n >= 21 && n <= 36) {
    const ArrWinRec& w = cfg.ArrWinTab[n - 20];
    if (w.OpenFlag != 0 && SenzaBlankFinali(w.Path).size() <= static_cast<std::size_t>(kLunPathWin)) {
      r.replace(0, kLunPathWin, Riempito(w.Path, kLunPathWin));
      PutByte(r, 240, w.OpenFlag);
      ScriviPlain(r, 242, w.Top, kMaxTop);
      ScriviBiased(r, 244, w.Left);
      PutByte(r, 246, w.ReadOnly);
    }
  } else if (n == 37) {
    for (int riga = 1; riga <= 8; ++riga) {
      for (int c = 0; c <= 22; ++c) PutByte(r, (riga - 1) * 23 + c, cfg.MatGlobalParam[riga][c]);
    }
    PutByte(r, 184, cfg.MatGlobalParam[9][0]);
  } else if (n >= 38 && n <= 45) {
    // A recent file whose path does not fit its 250 characters is left out, never cut.
    const std::string& p = cfg.RecentFiles[n - 38];
    // The check uses the trimmed length, so a path exactly 250 characters long still fits.
    r = SenzaBlankFinali(p).size() <= static_cast<std::size_t>(kLunRecConfig) ? Riempito(p, kLunRecConfig) : Blank250();
  }
  return r;
}

void DecodificaConfig(const std::string& file, StatoConfig& cfg, int& lingua, int& globalChannel) {
  DecodificaRecord1(file, cfg, lingua, globalChannel);
  for (int n = 2; n <= kNumRecConfig; ++n) {
    // Offset of record n: record 2 starts one record length into the file.
    const std::size_t inizio = static_cast<std::size_t>(n - 1) * kLunRecConfig;
    // Only records the data holds completely are decoded. For example, with 10 whole records,
    // records 11 to 45 take their defaults.
    if (file.size() >= inizio + kLunRecConfig) {
      DecodificaRecord(n, file.substr(inizio, kLunRecConfig), cfg);
    } else {
      DefaultRecord(n, cfg);
    }
  }
  AzzeraMatGlobalParam(cfg);
}

std::string CodificaConfig(const StatoConfig& cfg, int lingua, int globalChannel,
                           const std::string& file) {
  std::string out = file;
  // Shorter input is padded with NULs to all 45 records; bytes past them are kept unchanged.
  if (out.size() < static_cast<std::size_t>(kNumRecConfig) * kLunRecConfig) {
    out.resize(static_cast<std::size_t>(kNumRecConfig) * kLunRecConfig, '\0');
  }
  // Each record is encoded from the bytes of the input as given, held in this copy.
  const std::string vecchio = out;
  for (int n = 1; n <= kNumRecConfig; ++n) {
    const std::size_t inizio = static_cast<std::size_t>(n - 1) * kLunRecConfig;
    const std::string letto = vecchio.substr(inizio, kLunRecConfig);
    out.replace(inizio, kLunRecConfig,
                n == 1 ? CodificaRecord1(cfg, lingua, globalChannel, letto)
                       : CodificaRecord(n, cfg, letto));
  }
  return out;
}

std::string FileConfigPrimoAvvio(int lingua) {
  // A first-run file: record 1 holds only the signature and the language, records 2 to 37 are
  // NULs, and the recent-file records are blanks.
  std::string rec1(kLunRecConfig, '\0');
  rec1.replace(0, 7, kFirmaConfig);
  PutByte(rec1, 24, lingua);
  std::string out = rec1;
  for (int n = 2; n <= 37; ++n) out += std::string(kLunRecConfig, '\0');
  for (int n = 38; n <= kNumRecConfig; ++n) out += Blank250();
  return out;
}

bool CaricaConfig(StatoConfig& cfg, StatoStrumento& strum, Messaggi& msg,
                  const DomandaLingua& chiediLingua) {
  cfg.FiltroSalva = 1;
  std::string path;
  FileRandom f;
  // If the file cannot be opened, start-up goes on with the settings as they are.
  if (!Silenzioso([&] {
        path = PathSistema(kNomeFileConfig);
        f.Apri(path, kLunRecConfig, true, kNumRecConfig);
      })) {
    return true;
  }

  // A record 1 cut short is no record: the file is taken as missing (first run, defaults).
  const std::string rec1 = f.Get(1);
  if (f.Lunghezza() >= kLunRecConfig && FirmaConfigValida(rec1)) {
    std::string dati;
    // Counts records, rounding up, so a partial last record is read as well: a length of 1100
    // gives 5 records of 250 bytes.
    const long n = static_cast<long>((f.Lunghezza() + kLunRecConfig - 1) / kLunRecConfig);
    for (long i = 1; i <= std::min<long>(n, kNumRecConfig); ++i) dati += f.Get(i);
    // Cuts the data back to the file's real length, capped at 45 records, so a partial last record
    // goes to DefaultRecord instead of being decoded.
    dati.resize(std::min<long long>(f.Lunghezza(),
                                    static_cast<long long>(kNumRecConfig) * kLunRecConfig));
    int lingua = 1, canale = 0;
    DecodificaConfig(dati, cfg, lingua, canale);
    msg.ImpostaLingua(lingua);
    strum.GlobalChannel = canale;
    f.Abbandona();
    return true;
  }

  // First run. The instance file is recreated only when it is itself absent or invalid: another
  // copy may be running on it.
  if (!FileIstanzaValido()) CreaFileIstanza(msg);
  const StatoConfig def;
  cfg.OptCaricaArr = cfg.OptCaricaStiliArr = cfg.OptCaricaStiliNuovoArr = false;
  cfg.OptVisualizzaPrograms = cfg.OptCaricaPrograms = cfg.OptRdOnly = false;
  cfg.OptAggDBArr = cfg.MidiThru = false;
  cfg.OptBarraStato = true;
  strum.GlobalChannel = 0;
  cfg.RecentFiles = def.RecentFiles;
  cfg.SetTastiera = def.SetTastiera;
  cfg.MsgExHeight = def.MsgExHeight;
  cfg.MsgExWidth = def.MsgExWidth;
  cfg.PosMain = def.PosMain;
  cfg.PosFindID = def.PosFindID;
  cfg.WinPosBank = def.WinPosBank;

  // A missing question function counts as no choice, just like a choice other than 1 or 2.
  const int scelta = chiediLingua ? chiediLingua() : 0;
  if (scelta != 1 && scelta != 2) {
    f.Abbandona();
    // The file is deleted, so the next start again finds no valid record 1 and asks for the
    // language again.
    Silenzioso([&] {
      if (EsisteFile(path)) EliminaFile(path);
    });
    return false;
  }
  msg.ImpostaLingua(scelta);
  const std::string nuovo = FileConfigPrimoAvvio(scelta);
  for (int n = 1; n <= kNumRecConfig; ++n) {
    f.Put(n, nuovo.substr(static_cast<std::size_t>(n - 1) * kLunRecConfig, kLunRecConfig));
  }
  // The in-memory tables take their first-run values to match the fresh file just written.
  cfg.TabValoriFX = def.TabValoriFX;
  cfg.MatGlobalParam = def.MatGlobalParam;
  Silenzioso([&] { f.Chiudi(); });
  f.Abbandona();
  return true;
}

bool SalvaConfig(const StatoConfig& cfg, const StatoStrumento& strum, Messaggi& msg) {
  // Disk errors while opening are shown with the text currently in msg.st.MsgText, and the user's
  // answer decides whether to retry.
  auto chiedi = [&](int errore) { return msg.ErroreDisco(msg.st.MsgText, errore); };
  FileRandom f;
  // Read and written at the format's length (45 records), whatever the file holds past them.
  if (!ConRiprova([&] { f.Apri(PathSistema(kNomeFileConfig), kLunRecConfig, true, kNumRecConfig); }, chiedi)) {
    return false;
  }
  // Each record is encoded over what the file holds now, so record 1 and the effect table keep the
  // bytes they do not set.
  f.Put(1, CodificaRecord1(cfg, msg.st.Lingua, strum.GlobalChannel, f.Get(1)));
  for (int n = 2; n <= kNumRecConfig; ++n) f.Put(n, CodificaRecord(n, cfg, f.Get(n)));
  // A full disk asks Retry/Cancel; a file or folder that may not be written is a writing error.
  if (!ConRiprova([&] { f.Chiudi(); },
                  [&](int errore) { return ErroreScritturaDisco(msg, msg.st.MsgText, errore); })) {
    // On a failed close the file is abandoned and the function reports failure.
    f.Abbandona();
    return false;
  }
  return true;
}

}  // namespace vuded
