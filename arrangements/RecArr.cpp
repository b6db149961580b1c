/*
 * Maps the bytes of an arrangement record to the editor's controls and back, and moves records
 * between the editor and the arrangement windows. One table, built once, lists every control with
 * its byte position, encoding, range and parameter number. ValoreControllo decodes a byte into a
 * control value. ValoreInRecord encodes a value into byte writes and parameters to send, and
 * ApplicaControllo applies both to the editor state. EstraiArr loads a record from a window image,
 * VistaDaRecArr and VisualizzaArr fill the editor from it, and AggFileArr writes it back. The pick
 * handlers share SelTrackField and PickProgram in StatoEditArr.
 */
#include "arrangements/RecArr.h"

#include <stdexcept>

#include "core/files/Percorsi.h"

namespace vuded {

namespace {

constexpr int kErrSolaLettura = 17;   // "File di Sola Lettura" / "Read Only File"
constexpr int kErrFormatoDati = 32;   // "Formato dati errato" / "Data format error"
constexpr int kDomandaModificato = 2; // "The Arrangement has changed." / "Save changes ?"

// Cuts s to n characters, then pads it with blanks to exactly n: Adatta("Ab", 4) gives "Ab  ".
std::string Adatta(const std::string& s, std::size_t n) {
  std::string r = s.substr(0, n);
  r.resize(n, ' ');
  return r;
}

// Name k of a table of 10-character names; blanks past its end.
std::string NomeTabella(const std::string& tab, int k) {
  // Name k starts at k times the name length, so k = 3 starts at 30. A start at or past the
  // table's end gives blanks, and a partial last name is padded by Adatta.
  const std::size_t da = static_cast<std::size_t>(k) * kLenNome;
  return Adatta(da < tab.size() ? tab.substr(da, kLenNome) : std::string(), kLenNome);
}

// Program fields are the odd numbers 3..17, one per track: field 3 is track 0 and field 17 is
// track 7, as AssegnaProgram computes with (campo - 3) / 2.
bool CampoProgram(int campo) { return campo >= 3 && campo <= 17 && campo % 2 == 1; }

bool Slider(const VoceControllo& c) {
  return c.tipo == TipoControllo::CursoreOrizzontale || c.tipo == TipoControllo::CursoreVerticale;
}

bool RigaTesto(const VoceControllo& c) { return c.tipo == TipoControllo::Testo; }

// Effect type 0..47; anything above shows as "No Effect".
int TipoFx(const RecArr& r, int e) {
  const int v = r.Byte(kPosFxTipo + e);
  return v <= 47 ? v : 0;
}

// Status byte as shown: above 11 it stands for output BOTH, PLAY.
int StatusMostrato(int v) { return v > 11 ? 3 : v; }

// The effect value remembered for a type, 0..100.
int ValoreRicordato(const TabellaFX& tab, int tipo, int e) {
  // The table is indexed first by effect type, then by effect slot 0 or 1. A stored value outside
  // 0..100 reads as 0.
  const int v = tab[static_cast<std::size_t>(tipo)][static_cast<std::size_t>(e)];
  return v >= 0 && v <= 100 ? v : 0;
}

// 100 shows as "FX"; any other value shows as its number.
std::string TestoFx(int v) { return v == 100 ? "FX" : std::to_string(v); }

// Pan values run 1..33: 1 is OFF, 2..16 are L15..L1 (so 2 gives L15), 17 is CNT, 18..32 are
// R1..R15 and 33 is PRG. Any other value shows nothing.
std::string TestoPan(int v) {
  if (v == 1) return "OFF";
  if (v >= 2 && v <= 16) return "L" + std::to_string(17 - v);
  if (v == 17) return "CNT";
  if (v >= 18 && v <= 32) return "R" + std::to_string(v - 17);
  if (v == 33) return "PRG";
  return "";
}

// Program label: letter, then row and column of x, row preceded by one blank.
std::string Etichetta(const std::string& lettera, int x) {
  // x (0..63) becomes a 1-based row and column in an 8-wide grid: Etichetta("A", 10) gives "A 23".
  return lettera + " " + std::to_string(x / 8 + 1) + std::to_string(x % 8 + 1);
}

std::vector<std::string> Voci(std::initializer_list<const char*> l) {
  return std::vector<std::string>(l.begin(), l.end());
}

// Indexed by effect type 0..47. The type combos list these names in reverse, so combo item i is
// type 47 - i.
const char* const kNomiEffetti[48] = {
    "No Effect",     "Hall",          "Ensemble Hall", "Concert Hall",  "Room",
    "Large Room",    "Live Stage",    "Wet Plate",     "Dry Plate",     "Spring Reverb",
    "Early Ref 1",   "Early Ref 2",   "Early Ref 3",   "Stereo Delay",  "Cross Delay",
    "Dual Delay",    "Multitap Dly1", "Multitap Dly2", "Multitap Dly3", "Chorus 1",
    "Chorus 2",      "Quad Chorus",   "XOver Chorus",  "Harmonic Cho.", "Symphonic Ens",
    "Flanger 1",     "Flanger 2",     "XOver Flanger", "Exciter",       "Enhancer",
    "Distortion",    "Overdrive",     "Phaser 1",      "Phaser 2",      "Rotary Speaker",
    "Auto Pan",      "Tremolo",       "Equalizer",     "Chorus-Delay",  "Flanger-Delay",
    "Delay/Hall",    "Delay/Room",    "Delay/Chorus",  "Delay/Flanger", "Delay/Dist",
    "Delay/Overdrv", "Delay/Phaser",  "Delay/Rotary",
};

// Builds the controls in one fixed order, which is also the order of VistaEditArr::Valori. Each
// entry holds its kind, its index among controls of that kind, a label, a track (-1 for the whole
// arrangement), a byte position, an encoding, a bit, a parameter to send (-1 for none), min, max,
// a slider label index (-1 for none) and combo items.
std::vector<VoceControllo> CostruisciTabella() {
  using T = TipoControllo;
  using C = Codifica;
  std::vector<VoceControllo> v;
  auto combo = [&](int indice, std::string et, int traccia, int pos, C cod, int param,
                   std::vector<std::string> voci) {
    // A combo's range is 0 to items - 1, so ValoreInRecord rejects any value past its last item.
    const int max = static_cast<int>(voci.size()) - 1;
    v.push_back({T::Combo, indice, std::move(et), traccia, pos, cod, 0, param, 0, max, -1,
                 std::move(voci)});
  };
  auto slider = [&](T tipo, int indice, std::string et, int traccia, int pos, C cod, int param,
                    int min, int max, int label) {
    v.push_back({tipo, indice, std::move(et), traccia, pos, cod, 0, param, min, max, label, {}});
  };
  auto testo = [&](int indice, std::string et, int traccia, int pos, C cod, int param) {
    v.push_back({T::Testo, indice, std::move(et), traccia, pos, cod, 0, param, 0, 0, -1, {}});
  };

  // Name and style are text rows: ValoreControllo returns 0 for them and ValoreInRecord never
  // writes them.
  testo(0, "Arrangement", -1, 1, C::Nome, -1);
  testo(1, "Style", -1, 0, C::Stile, -1);
  combo(1, "Init. Var.", -1, kPosInitVar, C::Indice, -1, Voci({" 1", " 2", " 3", " 4"}));
  // Tempo shows as 40..240, and the byte holds the value minus 30.
  slider(T::CursoreVerticale, 0, "Tempo", -1, kPosTempo, C::Tempo, 0, 40, 240, 25);
  combo(0, "Keyboard Assign", -1, kPosKbdAssign, C::Indice, -1,
        Voci({"SINGLE", "LAYER", "SPLIT", "M. DRUMS"}));
  slider(T::CursoreOrizzontale, 2, "Split Point", -1, kPosSplit, C::Split, 2, 36, 96, 0);
  {
    std::vector<std::string> voci;
    // Items run from " +11" down to " -11": item 0 is +11, item 11 is "  0" and item 22 is -11.
    for (int k = 11; k >= 1; --k) voci.push_back(" +" + std::to_string(k));
    voci.push_back("  0");
    for (int k = 1; k <= 11; ++k) voci.push_back(" -" + std::to_string(k));
    combo(3, "Transpose", -1, kPosTranspose, C::Transpose, 3, std::move(voci));
  }
  // Both drum combos share the list. DDrumMap writes its value to three bytes of its own set and
  // sends no parameter.
  const auto dr = Voci({" Dr1", " Dr2", " Dr3", " Dr4", " Dr5", " Dr6", " Dr7", " Dr8"});
  combo(6, "MDrumKit", -1, kPosMDrumKit, C::Indice, -1, dr);
  combo(55, "DDrumMap", -1, kPosDDrumMap, C::DDrumMap, -1, dr);
  const char* const sw[] = {"Dynamic Velocity", "Tempo Lock", "KBD1 Damper En", "KBD2 Damper En",
                            "Chord Scan Low", "Chord Scan High", "Bass Inversion", "Chord Hold",
                            "Chord Latch"};
  // Nine checkboxes: the first four are bits 0..3 of the switch byte, and the other five are bits
  // 0..4 of the chord byte.
  for (int k = 0; k < 9; ++k)
    v.push_back({T::Casella, k, sw[k], -1, k < 4 ? kPosSwitch : kPosChord, C::Bit, k < 4 ? k : k - 4,
                 -1, 0, 1, -1, {}});
  const auto fill = Voci({" OFF", " ->1", " ->2", " ->3", " ->4", " 1&2", " 1&3", " 1&4", " 2&3",
                          " 2&4", " 3&4", " UP", " DOWN"});
  combo(4, "Fill 1", -1, kPosFill1, C::Indice, 4, fill);
  combo(5, "Fill 2", -1, kPosFill2, C::Indice, 5, fill);
  {
    std::vector<std::string> voci;
    // Effect type combos list types from 47 down to 0, so item i is type 47 - i.
    for (int tipo = 47; tipo >= 0; --tipo) voci.push_back(kNomiEffetti[tipo]);
    combo(2, "Effect 1 Type", -1, kPosFxTipo, C::TipoEffetto, 6, voci);
    combo(9, "Effect 2 Type", -1, kPosFxTipo + 1, C::TipoEffetto, 8, voci);
  }
  // The two value sliders sit two bytes apart. Their slot (0 or 1) is recovered elsewhere as (pos
  // - kPosFxValore) / 2.
  slider(T::CursoreOrizzontale, 0, "", -1, kPosFxValore, C::ValoreEffetto, 7, 0, 100, 24);
  slider(T::CursoreOrizzontale, 1, "", -1, kPosFxValore + 2, C::ValoreEffetto, 9, 0, 100, 23);

  // Each track's bytes start at PosTraccia(t), and its parameters count up from 10 + 10t: program,
  // volume, pan, C send, D send, and so on.
  for (int t = 0; t < kNumTracce; ++t) {
    const int b = PosTraccia(t);
    // Program fields take index 3 + 2t, which matches CampoProgram. The bank label takes 4 + 2t.
    testo(3 + 2 * t, "Program", t, b + OffProgram, C::Program, 10 + 10 * t);
    testo(4 + 2 * t, "Bank", t, 0, C::EtichettaProgram, -1);
    slider(T::CursoreVerticale, 2 + 2 * t, "VOL", t, b + OffVolume, C::Volume, 11 + 10 * t, 0, 127,
           1 + 2 * t);
    slider(T::CursoreVerticale, 3 + 2 * t, "PAN", t, b + OffPan, C::Pan, 12 + 10 * t, 1, 33,
           2 + 2 * t);
    std::vector<std::string> send{t == 2 ? " PRG" : "PRG"};
    for (int k = 9; k >= 0; --k) send.push_back(" " + std::to_string(k));
    // Both sends read the same byte: C uses its low nibble and D its high nibble. Item 0 is PRG,
    // followed by 9 down to 0.
    combo(7 + 6 * t, "C Send L", t, b + OffSend, C::SendC, 13 + 10 * t, send);
    combo(8 + 6 * t, "D Send L", t, b + OffSend, C::SendD, 14 + 10 * t, send);
    // Each track owns combo indices 7 + 6t to 12 + 6t. Octave exists only from track 2 on, out
    // status only up to track 5, and wrap-around only for tracks 2..5.
    if (t >= 2)
      combo(9 + 6 * t, "Octave", t, b + OffOttava, C::Ottava, 16 + 10 * t,
            Voci({" +2", " +1", "  0", " -1", " -2"}));
    if (t <= 5)
      combo(10 + 6 * t, "Out Status", t, b + OffStatus, C::Uscita, 17 + 10 * t,
            Voci({"OFF", "INT", "EXT", "BOTH"}));
    // KBD1 and KBD2 keep their PLAY/MUTE/SOLO choice without sending it.
    combo(11 + 6 * t, "", t, b + OffStatus, C::PlayMuteSolo, t <= 5 ? 17 + 10 * t : -1,
          Voci({"PLAY", "MUTE", "SOLO"}));
    if (t >= 2 && t <= 5) {
      std::vector<std::string> wrap;
      // Items run " 12" down to " 1", then " ORG" as item 12. Byte 0 shows item 11 (" 1") and byte
      // 255 shows ORG.
      for (int k = 12; k >= 1; --k) wrap.push_back(" " + std::to_string(k));
      wrap.push_back(" ORG");
      combo(12 + 6 * t, "W-Around", t, b + OffWrap, C::Wrap, 18 + 10 * t, std::move(wrap));
    }
  }
  return v;
}

}  // namespace

// ---- The table ---------------------------------------------------------------------------------

const std::vector<VoceControllo>& TabControlli() {
  // Built on first use and kept for the program's life. C++11 makes this local static's
  // initialisation thread-safe.
  static const std::vector<VoceControllo> tab = CostruisciTabella();
  return tab;
}

// Linear search for the first entry of that kind and index; null when none matches.
const VoceControllo* CercaControllo(TipoControllo tipo, int indice) {
  for (const auto& c : TabControlli())
    if (c.tipo == tipo && c.indice == indice) return &c;
  return nullptr;
}

// Gives c's position in the table, which is also its slot in VistaEditArr::Valori. An entry that
// is not the table's own is matched by kind and index; -1 when none matches.
int IndiceRiga(const VoceControllo& c) {
  const auto& tab = TabControlli();
  for (std::size_t i = 0; i < tab.size(); ++i)
    if (&tab[i] == &c || (tab[i].tipo == c.tipo && tab[i].indice == c.indice)) return static_cast<int>(i);
  return -1;
}

int ValoreControllo(const VoceControllo& c, const RecArr& r) {
  // A position of 0 (the style text entry) reads no byte and gives v = 0.
  const int v = c.pos > 0 ? r.Byte(c.pos) : 0;
  switch (c.cod) {
    case Codifica::Nome:
    case Codifica::Stile:
    case Codifica::Program:
    case Codifica::EtichettaProgram: return 0;
    case Codifica::Indice:
    // An index past the combo's last item falls back to item 0.
    case Codifica::DDrumMap: return v <= c.max ? v : 0;
    // Bytes 10..210 give tempo 40..240, so byte 90 shows 120. Any other byte shows 40.
    case Codifica::Tempo: return v >= 10 && v <= 210 ? v + 30 : 40;
    case Codifica::Split: return v >= 36 && v <= 96 ? v : 60;
    case Codifica::Transpose:
      // Bytes 245..255 give items 22..12, so byte 255 is item 12, " -1". Bytes 0..11 give items
      // 11..0, so byte 0 is item 11, "  0". Any other byte shows item 0.
      if (v >= 245) return 267 - v;
      if (v <= 11) return 11 - v;
      return 0;
    // The type is shown in reverse combo order, so type 0 (No Effect) is item 47.
    case Codifica::TipoEffetto: return 47 - TipoFx(r, c.pos - kPosFxTipo);
    case Codifica::ValoreEffetto: return v <= 100 ? v : 0;
    case Codifica::Bit: return (v >> c.bit) & 1;
    case Codifica::Volume: return v <= 127 ? v : 100;
    case Codifica::Pan:
      // Bytes 0..31 give pan 2..33, byte 255 is OFF (1), and anything else shows CNT (17).
      if (v <= 31) return v + 2;
      if (v == 255) return 1;
      return 17;
    case Codifica::SendC:
    case Codifica::SendD: {
      // The nibble is shown reversed: nibble 0 is item 10 (" 0"), nibble 10 is item 0 (PRG), and
      // 11..15 also show PRG.
      const int n = c.cod == Codifica::SendC ? (v & 15) : ((v >> 4) & 15);
      return n <= 10 ? 10 - n : 0;
    }
    case Codifica::Ottava:
      // Bytes 0..2 give items 2..0. Bytes 254 and 255 give items 4 (" -2") and 3 (" -1"). Any
      // other byte shows item 2, "  0".
      if (v <= 2) return 2 - v;
      if (v >= 254) return 258 - v;
      return 2;
    // The output sits in bits 0..1 of the status byte, and play/mute/solo in bits 2..3.
    case Codifica::Uscita: return StatusMostrato(v) & 3;
    case Codifica::PlayMuteSolo: return (StatusMostrato(v) >> 2) & 3;
    case Codifica::Wrap:
      // Byte 255 is ORG (item 12), and bytes 0..11 give items 11..0.
      if (v == 255) return 12;
      if (v <= 11) return 11 - v;
      return 0;
  }
  return 0;
}

// Tempo, volume, split, pan and effect value format the number. All others show their combo item,
// or nothing when the value is out of range.
std::string TestoValore(const VoceControllo& c, int valore) {
  switch (c.cod) {
    case Codifica::Tempo:
    case Codifica::Volume: return std::to_string(valore);
    case Codifica::Split: return VisNomeNota(valore);
    case Codifica::Pan: return TestoPan(valore);
    case Codifica::ValoreEffetto: return TestoFx(valore);
    default:
      if (valore >= 0 && static_cast<std::size_t>(valore) < c.voci.size())
        return c.voci[static_cast<std::size_t>(valore)];
      return "";
  }
}

// Turns a control value into record writes and parameters to send, without touching the record. A
// text row, or a value outside min..max, gives an empty result that is not applied.
EsitoControllo ValoreInRecord(const VoceControllo& c, int valore, const RecArr& r) {
  EsitoControllo e;
  if (RigaTesto(c) || valore < c.min || valore > c.max) return e;
  const int vecchio = r.Byte(c.pos);
  // By default the byte and the sent value are both the control value, and the negative flag is 0.
  int byte = valore;
  int inviato = valore;
  int neg = 0;
  switch (c.cod) {
    case Codifica::Indice:
    case Codifica::ValoreEffetto:
    case Codifica::Split:
    case Codifica::Volume: break;
    case Codifica::DDrumMap:
      e.applicato = true;
      // The value goes into three consecutive bytes, and no parameter is sent.
      for (int p = kPosDDrumMapSet; p < kPosDDrumMapSet + 3; ++p) e.scritture.push_back({p, valore});
      return e;
    // Tempo 120 is stored as byte 90.
    case Codifica::Tempo: byte = valore - 30; break;
    case Codifica::Transpose:
      // Item 11 ("  0") stores 0 and item 0 (+11) stores 11. Item 12 (-1) stores 255 and item 22
      // stores 245, both with the negative flag. The byte, not the item, is sent.
      if (valore <= 11) {
        byte = 11 - valore;
      } else {
        byte = 267 - valore;
        neg = 1;
      }
      inviato = byte;
      break;
    case Codifica::TipoEffetto: byte = inviato = 47 - valore; break;
    // Only the control's own bit changes; the rest of the switch or chord byte is kept.
    case Codifica::Bit: byte = (vecchio & ~(1 << c.bit)) | (valore << c.bit); break;
    case Codifica::Pan:
      // OFF is stored as 255 with the negative flag. Pan 17 (CNT) stores 15.
      if (valore == 1) {
        byte = 255;
        neg = 1;
      } else {
        byte = valore - 2;  // 2-16 L15..L1, 17 CNT (15), 18-32 R1..R15, 33 PRG (31)
      }
      inviato = byte;
      break;
    case Codifica::SendC:
      // Item 0 (PRG) stores 10 and item 10 stores 0, in the low nibble. The high nibble, which
      // holds the D send, is kept.
      inviato = 10 - valore;
      byte = (vecchio & 0xF0) | inviato;
      break;
    case Codifica::SendD:
      // Same reversal as the C send, but in the high nibble; the low nibble is kept.
      inviato = 10 - valore;
      byte = (vecchio & 0x0F) | (inviato << 4);
      break;
    case Codifica::Ottava:
      // Item 0 (+2) stores 2 and item 2 stores 0. Items 3 and 4 store 255 and 254 with the
      // negative flag.
      if (valore <= 2) {
        byte = 2 - valore;
      } else {
        byte = 258 - valore;
        neg = 1;
      }
      inviato = byte;
      break;
    case Codifica::Uscita:
      // The old status is read as shown (a byte above 11 counts as 3). Its play/mute/solo bits are
      // kept, and the new output goes into bits 0..1.
      byte = inviato = (StatusMostrato(vecchio) & 0x0C) | valore;
      break;
    case Codifica::PlayMuteSolo:
      // The output bits of the old status are kept, and the new play/mute/solo choice goes into
      // bits 2..3. PLAY, MUTE and SOLO give 0, 4 and 8 on top of those bits.
      byte = inviato = (StatusMostrato(vecchio) & 0x03) | (valore << 2);
      break;
    case Codifica::Wrap:
      if (valore <= 11) {
        // Item 12 (ORG) stores 255 with the negative flag, and items 0..11 store 11..0.
        byte = 11 - valore;
      } else {
        byte = 255;
        neg = 1;
      }
      inviato = byte;
      break;
    default: return e;
  }
  e.applicato = true;
  e.scritture.push_back({c.pos, byte});
  // Entries with parameter -1 only change the record.
  if (c.param >= 0) e.invii.push_back({c.param, inviato, neg});
  return e;
}

// ---- EstraiArr / AggFileArr --------------------------------------------------------------------

bool EstraiArr(RecArr& rec, const WinImage& image, int indice, const NomiStrumento& nomi) {
  // Only bank A, bank B and user arrangement windows are read, and only when the image is at least
  // kLenImgBancaArr long.
  const int kind = image.Kind();
  if (kind != KindArrA && kind != KindArrB && kind != KindArrU) return false;
  if (indice < 0 || indice >= 64 || image.Lunghezza() < kLenImgBancaArr) return false;

  // The record is emptied first, so nothing of the previous arrangement survives. The source
  // (kind, index, window, file name) is kept so that AggFileArr writes back to the same place.
  rec.Svuota();
  rec.SetRecord(image.RecArr(indice));
  rec.SetSorgente(kind, indice, image.NumFinestra(), EstraiNomeFile(image.Titolo()));

  const int s = rec.Byte(kPosStile);
  const int fonte = rec.Byte(kPosFonteStile);
  std::string stile;
  // Styles 48..51 with source 0 are the window's user styles. They take their names from the image
  // when its style state is 2, else a placeholder, so 48 becomes "UserStyle1". Other source-0
  // numbers take the instrument's style name. Anything else leaves the style blank.
  if (s >= 48 && s <= 51 && fonte == 0) {
    stile = image.StatoStili() == 2 ? image.NomeStile(s - 48) : "UserStyle" + std::to_string(s - 47);
  } else if (fonte == 0 && s < static_cast<int>(nomi.StyleNames.size())) {
    stile = nomi.StyleNames[static_cast<std::size_t>(s)];
  }
  rec.SetNomeStile(stile);

  // User programs are named from the image's program part when it has one; otherwise a placeholder
  // is used, so program 64 becomes "UserPrgU0".
  const bool programInImmagine = image.ParteProgram() >= 1 && image.PosFilePcg() != 0;
  for (int t = 0; t < kNumTracce; ++t) {
    const int p = rec.Program(t);
    // Only bank 1 programs 64..127 get a stored name. VisProgramTraccia names the others from the
    // instrument tables.
    if (rec.Bank(t) == 1 && p >= 64 && p <= 127)
      rec.SetNomeTraccia(t, programInImmagine ? image.NomePcg(p - 64)
                                              : "UserPrgU" + std::to_string(p - 64));
  }
  return true;
}

// Writes the edited record back into its source image. Returns 0 on success, and 1 when there is
// no valid source, the image is missing, of another kind or too short, or the user file is
// read-only.
int AggFileArr(StatoEditArr& st, SorgentiRecArr& finestre, Messaggi& msg) {
  const RecArr& rec = st.RecArr;
  const int kind = rec.KindSorgente();
  const int indice = rec.IndiceSorgente();
  const int num = rec.NumFinestraSorgente();
  if (kind != KindArrA && kind != KindArrB && kind != KindArrU) return 1;
  if (indice >= 64) return 1;
  WinImage* img = finestre.ImmagineArr(kind, num);
  // The image found now must still be of the source's kind and full length; otherwise nothing is
  // written.
  if (img == nullptr || img->Kind() != kind || img->Lunghezza() < kLenImgBancaArr) return 1;
  if (kind == KindArrU && img->ReadOnly()) {
    msg.MsgErrore(kErrSolaLettura, st.Caption, "");
    return 1;
  }
  // The changed flag is set on the image, and the window source is told the image was written.
  img->SetRecArr(indice, rec.Record());  // the record and its name in the name table
  img->SetArrModificati(true);
  finestre.ImmagineScritta(kind, num);
  st.EditArrModificato = false;
  // The list line is rebuilt only after a rename. Its first four characters are kept and the new
  // name follows them.
  if (st.NomeArrModificato) {
    st.NomeArrModificato = false;
    const std::string riga = finestre.RigaLista(kind, num, indice);
    finestre.SetRigaLista(kind, num, indice, Adatta(riga, 4) + rec.Nome());
  }
  return 0;
}

// ---- Filling the editor ------------------------------------------------------------------------

std::string CaptionEditArr(const RecArr& rec, const std::string& nome) {
  return "Edit Arrangement  " + rec.NomeFile() + ".arr / " + nome;
}

ProgramTraccia VisProgramTraccia(const RecArr& rec, int t, const NomiStrumento& nomi) {
  const int p = rec.Program(t);
  const int bank = rec.Bank(t);
  // Programs above 127 get no name and no label.
  if (p > 127) return {};
  const bool alto = p >= 64;
  // x is the position 0..63 within the half, so program 70 gives x = 6.
  const int x = alto ? p - 64 : p;
  auto programma = [&](int banca, const char* lettera) {
    return ProgramTraccia{NomeTabella(nomi.ProgramNames[static_cast<std::size_t>(banca)], x),
                          Etichetta(lettera, x)};
  };
  // Bank 0 is A or B and bank 1 is C, or U named from the record. Bank 2 holds drum kits, for x
  // 0..15 only. Bank 3 is D or E. Any other bank shows nothing.
  switch (bank) {
    case 0: return alto ? programma(1, "B") : programma(0, "A");
    case 1:
      if (alto) return {rec.NomeTraccia(t), Etichetta("U", x)};
      return programma(2, "C");
    case 2:
      if (x > 15) return {};
      return {NomeTabella(nomi.DrumKitNames, x), Etichetta("Dr", x)};
    case 3: return alto ? programma(4, "E") : programma(3, "D");
    default: return {};
  }
}

VistaEditArr VistaDaRecArr(const RecArr& rec, const NomiStrumento& nomi) {
  VistaEditArr v;
  v.Caption = CaptionEditArr(rec, rec.Nome());
  v.Nome = TrimDestro(rec.Nome());
  v.Stile = rec.NomeStile();
  // An effect counts as active when its type is above 0, which is No Effect.
  for (int e = 0; e < 2; ++e) v.EffettoAttivo[static_cast<std::size_t>(e)] = TipoFx(rec, e) > 0;
  for (const auto& c : TabControlli()) {
    int valore = ValoreControllo(c, rec);
    // The value slider of an inactive effect gets -1.
    if (c.cod == Codifica::ValoreEffetto && !v.EffettoAttivo[static_cast<std::size_t>((c.pos - kPosFxValore) / 2)])
      valore = -1;
    v.Valori.push_back(valore);
  }
  for (int t = 0; t < kNumTracce; ++t) v.Program[static_cast<std::size_t>(t)] = VisProgramTraccia(rec, t, nomi);
  return v;
}

void VisualizzaArr(StatoEditArr& st, const NomiStrumento& nomi,
                   const std::function<void(const VistaEditArr&)>& mostra) {
  // EditArrFilling stays set while mostra runs, so ApplicaControllo ignores calls made during
  // filling. It is cleared even when mostra throws.
  st.EditArrFilling = true;
  const VistaEditArr v = VistaDaRecArr(st.RecArr, nomi);
  st.Caption = v.Caption;
  try {
    if (mostra) mostra(v);
  } catch (...) {
    st.EditArrFilling = false;
    throw;
  }
  st.EditArrFilling = false;
  // A freshly shown record counts as unchanged.
  st.EditArrModificato = false;
}

std::string VisNomeNota(int nota) {
  if (nota < 36 || nota > 96) return "";
  // A sharp reuses the letter below it and adds "#". Note 61 gives k = 1 and octave 4, so it shows
  // "C4#". Notes 36..96 span octaves 2..7.
  static const char* const lettere[12] = {"C", "C", "D", "D", "E", "F", "F", "G", "G", "A", "A", "B"};
  const int k = (nota - 36) % 12;
  const int ottava = (nota - 36) / 12 + 2;
  const bool diesis = k == 1 || k == 3 || k == 6 || k == 8 || k == 10;
  return std::string(lettere[k]) + std::to_string(ottava) + (diesis ? "#" : "");
}

// ---- Handlers ----------------------------------------------------------------------------------

void AperturaEditArr(StatoEditArr& st) {
  // Opening clears the changed flag and any leftover pick.
  st.EditArrAperto = true;
  st.EditArrModificato = false;
  st.SelTrackField = kNessunCampo;
  st.PickProgram = false;
}

EsitoControllo ApplicaControllo(StatoEditArr& st, const VoceControllo& c, int valore,
                                ContestoEdit& ctx, int valoreSliderFx) {
  // Ignored while the editor is being filled, and for text rows.
  if (st.EditArrFilling || RigaTesto(c)) return {};
  // Moving a slider ends any program pick. The deselected field is returned in the result.
  const int campo = Slider(c) ? FinePick(st) : -1;
  EsitoControllo e = ValoreInRecord(c, valore, st.RecArr);
  e.campoDeselezionato = campo;
  // A rejected value leaves the record and the flags untouched.
  if (!e.applicato) return e;
  st.EditArrModificato = true;
  // An effect value is also remembered in the context table under the current effect type, unless
  // that type is 0.
  if (c.cod == Codifica::ValoreEffetto) {
    ctx.FXTabModificata = true;
    const int tipo = TipoFx(st.RecArr, (c.pos - kPosFxValore) / 2);
    if (tipo > 0)
      ctx.TabValoriFX[static_cast<std::size_t>(tipo)][static_cast<std::size_t>((c.pos - kPosFxValore) / 2)] = valore;
  }
  // Bytes are written before parameters are sent. The send is skipped when the context has no
  // sender.
  for (const auto& s : e.scritture) st.RecArr.SetByte(s.pos, s.byte);
  for (const auto& p : e.invii)
    if (ctx.InviaParam) ctx.InviaParam(p.param, p.valore, p.negativo);

  // A new effect type loads the value remembered for that type. Type 0 (No Effect) stops here.
  if (c.cod == Codifica::TipoEffetto) {
    const int fx = c.pos - kPosFxTipo;
    const int tipo = 47 - valore;
    if (tipo == 0) return e;
    const int v = ValoreRicordato(ctx.TabValoriFX, tipo, fx);
    // The slider handler runs only when the slider shows another value. Its deselection, writes
    // and sends are merged into this result.
    if (v != valoreSliderFx) {
      // Setting the value slider runs its own handler, which stores and sends the value.
      const VoceControllo* slider = CercaControllo(TipoControllo::CursoreOrizzontale, fx);
      EsitoControllo s = ApplicaControllo(st, *slider, v, ctx);
      if (s.campoDeselezionato >= 0) e.campoDeselezionato = s.campoDeselezionato;
      e.scritture.insert(e.scritture.end(), s.scritture.begin(), s.scritture.end());
      e.invii.insert(e.invii.end(), s.invii.begin(), s.invii.end());
    }
    // The value byte is written in either case, so the record holds the remembered value even when
    // the slider already showed it.
    const int pos = kPosFxValore + 2 * fx;
    st.RecArr.SetByte(pos, v);
    e.scritture.push_back({pos, v});
    e.fxAttivo = true;
    e.fxValore = v;
    e.fxEtichetta = TestoFx(v);
  }
  return e;
}

// A rename marks both the record and its name as changed. The name flag makes AggFileArr rewrite
// the list line.
std::string CambiaNome(StatoEditArr& st, const std::string& testo) {
  st.Caption = CaptionEditArr(st.RecArr, testo);
  st.NomeArrModificato = true;
  st.RecArr.SetNome(testo);
  st.EditArrModificato = true;
  return st.Caption;
}

int SelezionaCampoProgram(StatoEditArr& st, int campo) {
  // Only a program field other than the current one arms a pick. Returns the previously selected
  // program field, or -1.
  if (!CampoProgram(campo) || campo == st.SelTrackField) return -1;
  const int prima = CampoProgram(st.SelTrackField) ? st.SelTrackField : -1;
  st.PickProgram = true;
  st.SelTrackField = campo;
  return prima;
}

int FinePick(StatoEditArr& st) {
  // Ends an armed pick and returns its program field, or -1 when nothing was armed or the field
  // was not a program field.
  if (!st.PickProgram || st.SelTrackField == kNessunCampo) return -1;
  const int prima = st.SelTrackField;
  st.PickProgram = false;
  st.SelTrackField = kNessunCampo;
  return CampoProgram(prima) ? prima : -1;
}

std::vector<ParamCambio> PremiMuteSolo(StatoEditArr& st, int i, const InviaParamFn& invia) {
  std::vector<ParamCambio> inv;
  // The 16 entries come in pairs per track: 2t and 2t + 1. Pressing an even entry flips it and
  // sends it as parameter 15 + 10t.
  if (i < 0 || i > 15) return inv;
  auto& s = st.StatoMuteSolo;
  if (i % 2 == 0) {
    s[static_cast<std::size_t>(i)] = s[static_cast<std::size_t>(i)] == 0 ? 1 : 0;
    inv.push_back({15 + 10 * (i / 2), s[static_cast<std::size_t>(i)], 0});
  } else if (s[static_cast<std::size_t>(i)] == 0) {
    for (int k = 1; k < 16; k += 2) s[static_cast<std::size_t>(k)] = 0;
    s[static_cast<std::size_t>(i)] = 1;
    for (int t = 0; t < kNumTracce; ++t) s[static_cast<std::size_t>(2 * t)] = t == i / 2 ? 0 : 1;
    for (int t = 0; t < kNumTracce; ++t) inv.push_back({15 + 10 * t, s[static_cast<std::size_t>(2 * t)], 0});
  } else {
    // Pressing an odd entry that is on clears it and every other track's even entry, then sends 0
    // for each track.
    s[static_cast<std::size_t>(i)] = 0;
    for (int t = 0; t < kNumTracce; ++t)
      if (t != i / 2) s[static_cast<std::size_t>(2 * t)] = 0;
    for (int t = 0; t < kNumTracce; ++t) inv.push_back({15 + 10 * t, 0, 0});
  }
  if (invia)
    for (const auto& p : inv) invia(p.param, p.valore, p.negativo);
  return inv;
}

bool RichiestaChiusuraEditArr(StatoEditArr& st, SorgentiRecArr& finestre, Messaggi& msg) {
  // An unchanged record closes at once. Yes saves first and refuses to close if the save fails;
  // Cancel refuses; No closes without saving. Every refusal sets EditArrAnnullato.
  if (!st.EditArrModificato) return true;
  const int r = msg.AvvisoSiNoAnnulla(kDomandaModificato, st.Caption);
  if (r == RispostaAnnulla || (r == RispostaSi && AggFileArr(st, finestre, msg) != 0)) {
    st.EditArrAnnullato = true;
    return false;
  }
  return true;
}

void ChiusuraEditArr(StatoEditArr& st) {
  // Any armed pick ends with the editor.
  FinePick(st);
  st.EditArrAnnullato = false;
  st.EditArrAperto = false;
}

std::optional<ProgramTraccia> AssegnaProgram(StatoEditArr& st, int indice, const WinImage& lista,
                                             const NomiStrumento& nomi, Messaggi& msg,
                                             const InviaParamFn& invia) {
  // The track comes from the selected program field: field 3 is track 0.
  const int campo = st.SelTrackField;
  if (!CampoProgram(campo)) return std::nullopt;
  const int t = (campo - 3) / 2;
  const int kind = lista.Kind();

  // valore is the number sent, prog and bank go into the record, and x is the label position.
  int valore = 0, prog = 0, bank = 0, x = indice;
  std::string nome, lettera;
  if (kind >= KindPcgA && kind <= KindPcgE) {
    if (indice < 0 || indice >= 64) return std::nullopt;
    nome = NomeTabella(nomi.ProgramNames[static_cast<std::size_t>(kind - KindPcgA)], indice);
    switch (kind) {
      case 5: valore = indice; prog = indice; bank = 0; lettera = "A "; break;
      case 6: valore = 64 + indice; prog = 64 + indice; bank = 0; lettera = "B "; break;
      case 7: valore = 128 + indice; prog = indice; bank = 1; lettera = "C "; break;
      case 8: valore = 256 + indice; prog = indice; bank = 3; lettera = "D "; break;
      default: valore = 320 + indice; prog = 64 + indice; bank = 3; lettera = "E "; break;
    }
  } else if (kind == KindDrum || kind == KindPerc) {
    if (indice < 0 || indice >= 16) return std::nullopt;
    nome = NomeTabella(nomi.DrumKitNames, indice);
    // Drum kits send 384 plus the line and store bank 2.
    valore = 384 + indice;
    prog = indice;
    bank = 2;
    lettera = "Dr ";
  } else if (kind == KindPcgU || kind == KindPcgNew) {
    if (indice < 0 || indice >= 64) return std::nullopt;
    const std::string rec = lista.RecPcg(indice);
    if (rec.size() < 3) return std::nullopt;
    nome = Adatta(lista.NomePcg(indice), kLenNome);
    // A record whose first byte is 1 names its own bank and program. A bank above 3 or a program
    // above 127 is reported as a data format error.
    if (rec[0] == 1) {
      bank = static_cast<unsigned char>(rec[1]);
      prog = static_cast<unsigned char>(rec[2]);
      if (bank > 3 || prog > 127) {
        msg.MsgErrore(kErrFormatoDati, st.Caption);
        return std::nullopt;
      }
      const bool alto = prog >= 64;
      x = alto ? prog - 64 : prog;
      switch (bank) {
        case 0: valore = prog; lettera = alto ? "B " : "A "; break;
        case 1: valore = 128 + prog; lettera = alto ? "U " : "C "; break;
        case 2: valore = 384 + prog; lettera = "Dr "; break;
        default: valore = 256 + prog; lettera = alto ? "E " : "D "; break;
      }
    } else {
      valore = 192 + indice;
      prog = 64 + indice;
      bank = 1;
      lettera = "U ";
    }
  } else {
    return std::nullopt;
  }

  // The track's program parameter, 10 + 10t, is sent before the record is written. Only then is
  // the record marked changed.
  if (invia) invia(10 + 10 * t, valore, 0);
  const int b = PosTraccia(t);
  st.RecArr.SetByte(b + OffProgram, prog);
  st.RecArr.SetByte(b + OffBank, bank);
  st.EditArrModificato = true;
  return ProgramTraccia{nome, Etichetta(lettera, x)};
}

}  // namespace vuded
