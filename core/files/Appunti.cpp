#include "core/files/Appunti.h"

#include <algorithm>
#include <optional>

#include "core/files/FileArr.h"
#include "core/files/FileSty.h"
#include "core/files/Finestre.h"
#include "core/files/Percorsi.h"
#include "core/messages/Messaggi.h"

namespace vuded {

namespace {

constexpr int kNumVoci = 64;
constexpr int kStileUtente0 = 48;  // style number of user style 1 ("0")
constexpr int kNumStili = 4;
constexpr int kNumStiliInterni = 80;
constexpr int kOffStile = 10;       // record byte: style number
constexpr int kOffFonteStile = 11;  // record byte: style source
constexpr int kOffsetPrimoStile = 32;
constexpr long kMaxOffset = 65535;  // an offset is stored in two bytes

// Message codes and texts.
constexpr int kErrGenerico = 0;     // "generic error"
constexpr int kErrQuattroStili = 3;  // "Not more than 4 styles per file are allowed"
constexpr int kErrFormato = 4;      // "Error reading _"
constexpr int kErrSolaLettura = 17;  // "Read Only File"
constexpr int kErrAssente = 27;     // "File not found"
constexpr int kTestoIncollaArr = 83;  // "Paste arrangement"
constexpr int kTestoLettura = 105;    // "Reading "
constexpr const char* kTitoloStyAssente = "File .sty assente";
constexpr const char* kTitoloStyle = "File Style";

const std::string kDieciSpazi(kLenNome, ' ');
const std::string kDieciZeri(kLenNome, '\0');

bool KindBancaPcg(int k) { return k >= KindPcgA && k <= KindPcgE; }
bool HaParteStili(int k) { return k == KindArrU || k == KindArrNew; }

// The style file of an arrangement image as a message names it: "song.sty", or for a file not
// yet saved its title with ".sty".
std::string NomeFileStili(const WinImage& img) {
  return EstraiNomeFile(img.SenzaTitolo() ? img.Titolo() + ".sty" : PathFileSty(img));
}

std::string Riga(const VistaAppunti& v, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < v.righe.size() ? v.righe[static_cast<std::size_t>(i)]
                                                                 : std::string();
}
bool Selezionata(const VistaAppunti& v, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < v.selezionate.size() && v.selezionate[static_cast<std::size_t>(i)];
}
void SetRiga(VistaAppunti& v, int i, const std::string& riga) {
  if (v.righe.size() < kNumVoci) v.righe.resize(kNumVoci);
  v.righe[static_cast<std::size_t>(i)] = riga;
}
// A line that names something: longer than its code once trailing spaces are removed.
bool RigaNominata(const std::string& riga) { return TrimDestro(riga).size() > 2; }
std::string Codice(const std::string& riga) { return riga.substr(0, std::min<std::size_t>(2, riga.size())); }

int ByteRec(const WinImage& img, int i, int off) { return img.Byte(WinImage::PosRecArr(i) + off); }

std::array<long, 4> Dimensioni(const WinImage& img) {
  std::array<long, 4> d{};
  for (int k = 0; k < kNumStili; ++k) d[static_cast<std::size_t>(k)] = img.LenStile(k);
  return d;
}

long Somma(const std::array<long, 4>& d, int da, int a) {  // d[da] .. d[a - 1]
  long s = 0;
  for (int k = da; k < a; ++k) s += d[static_cast<std::size_t>(k)];
  return s;
}

// Rewrites the four directory entries for the sizes: offset at bytes 0 and 2, size at 4 and 5
// (bytes 1 and 3 keep what they hold).
void ScriviDirStili(WinImage& img, const std::array<long, 4>& d) {
  const std::array<long, 4> off = OffsetStili(d);
  for (int k = 0; k < kNumStili; ++k) {
    const int pos = WinImage::PosDirStile(k);
    const long o = off[static_cast<std::size_t>(k)];
    const long z = d[static_cast<std::size_t>(k)];
    img.SetByte(pos, static_cast<int>(o & 255));
    img.SetByte(pos + 2, static_cast<int>(o / 256));
    img.SetByte(pos + 4, static_cast<int>(z & 255));
    img.SetByte(pos + 5, static_cast<int>(z / 256));
  }
}

// The data of style n replaced by dati: the styles after n follow it at once, and the directory is
// rewritten. False (image untouched) when the result would not fit the style file or the part.
bool SostituisciStile(WinImage& img, int n, const std::string& dati) {
  const std::array<long, 4> vecchie = Dimensioni(img);
  std::array<long, 4> nuove = vecchie;
  nuove[static_cast<std::size_t>(n)] = static_cast<long>(dati.size());
  if (!StiliEntrano(nuove)) return false;
  const long capacita = static_cast<long>(img.CapacitaStili()) - kLenHeaderSty;
  if (Somma(vecchie, 0, kNumStili) > capacita || Somma(nuove, 0, kNumStili) > capacita) return false;
  const int inizio = WinImage::PosDatiStili() + static_cast<int>(Somma(vecchie, 0, n));
  const std::string seguenti = img.Sub(inizio + static_cast<int>(vecchie[static_cast<std::size_t>(n)]),
                                       static_cast<int>(Somma(vecchie, n + 1, kNumStili)));
  img.Scrivi(inizio, dati);
  if (!seguenti.empty()) img.Scrivi(inizio + static_cast<int>(dati.size()), seguenti);
  ScriviDirStili(img, nuove);
  return true;
}

// Removes the first item equal to testo (compared as given, or right-trimmed).
bool TogliVoce(std::vector<std::string>& voci, const std::string& testo, bool trim) {
  for (auto it = voci.begin(); it != voci.end(); ++it) {
    if (trim ? TrimDestro(*it) == TrimDestro(testo) : *it == testo) {
      voci.erase(it);
      return true;
    }
  }
  return false;
}

// ---- Cut

// Empties arrangement slot i: ten spaces over its record name and its name-table entry, the list
// line reduced to its code.
void ArrSlotClear(int i, WinImage& img, VistaAppunti& v) {
  img.Scrivi(WinImage::PosRecArr(i), kDieciSpazi);
  img.Scrivi(WinImage::PosNomeArr(i), kDieciSpazi);
  img.SetFlagDue();
  SetRiga(v, i, Codice(Riga(v, i)));
}

// The blank that takes a removed style's place: the template's first style with its name blanked.
// Empty when the template cannot be read or holds no first style.
std::optional<std::string> StileVuoto(AmbienteAppunti& amb) {
  if (CaricaFileSty(amb.pathSty, amb.file, amb.msg) == StyLetto) {
    const std::string& t = amb.file.BufSty;
    if (t.size() >= static_cast<std::size_t>(kOffDirSty + 6)) {
      const std::size_t z = static_cast<unsigned char>(t[kOffDirSty + 4]) +
                            256u * static_cast<unsigned char>(t[kOffDirSty + 5]);
      if (z >= static_cast<std::size_t>(kLenNome) && kOffDatiSty + z <= t.size()) {
        std::string vuoto = t.substr(kOffDatiSty, z);
        vuoto.replace(0, kLenNome, kDieciSpazi);
        return vuoto;
      }
    }
  }
  amb.msg.st.MsgText = amb.msg.Testo(kTestoLettura) + amb.pathSty;
  amb.msg.MsgErrore(kErrAssente, amb.msg.st.MsgText, "");
  return std::nullopt;
}

// User style n removed from the style part: its name blanked and its data replaced by the blank.
bool RimuoviStile(WinImage& img, VistaAppunti& v, int n, std::optional<std::string>& vuoto,
                  AmbienteAppunti& amb) {
  if (TogliVoce(v.stili, img.NomeStile(n), true)) {
    v.testoStile.clear();
    v.testoID.clear();
  }
  img.SetStiliModificati(true);
  img.Scrivi(WinImage::PosNomeStile(n), kDieciSpazi);
  if (!vuoto) vuoto = StileVuoto(amb);
  if (!vuoto) return false;
  if (!SostituisciStile(img, n, *vuoto)) {
    amb.msg.MsgErrore(kErrFormato, kTitoloStyle, NomeFileStili(img));
    return false;
  }
  return true;
}

bool TagliaArr(WinImage& img, VistaAppunti& v, AmbienteAppunti& amb) {
  const int k = img.Kind();
  // A part that holds no style file (none read, or a bad one) is never rewritten by a cut.
  const bool stili = HaParteStili(k) && img.StatoStili() != 0;
  std::optional<std::string> vuoto;  // the template's blank, read once
  for (int idx = 0; idx < kNumVoci; ++idx) {
    if (!img.Selezionata(idx)) continue;
    const std::string riga = Riga(v, idx);
    if (riga.size() < 4 || riga[3] != '+') {
      // A style of the instrument: its name leaves the style list when no other named slot uses it.
      const int stile = ByteRec(img, idx, kOffStile);
      bool usato = false;
      for (int j = 0; j < kNumVoci && !usato; ++j)
        usato = j != idx && RigaNominata(Riga(v, j)) && ByteRec(img, j, kOffStile) == stile;
      if (!usato && stile < kNumStiliInterni)
        TogliVoce(v.stili, amb.styleNames[static_cast<std::size_t>(stile)], false);
      ArrSlotClear(idx, img, v);
      img.SetArrModificati(true);
    } else {
      const int s = ByteRec(img, idx, kOffStile) + 256 * ByteRec(img, idx, kOffFonteStile);
      if (s < kStileUtente0 || s >= kStileUtente0 + kNumStili) {
        // A user-style line whose record names no user style: reported, nothing is cut.
        amb.msg.MsgErrore(kErrFormato, CaptionFinestra(img, amb.msg), TrimDestro(riga.substr(4)));
        return false;
      }
      ArrSlotClear(idx, img, v);
      img.SetArrModificati(true);
      if (stili) {
        bool usato = false;
        for (int j = 0; j < kNumVoci && !usato; ++j)
          usato = img.RecArr(j).substr(0, kLenNome) != kDieciSpazi && ByteRec(img, j, kOffStile) == s &&
                  ByteRec(img, j, kOffFonteStile) == 0;
        if (!usato) {
          if (!RimuoviStile(img, v, s - kStileUtente0, vuoto, amb)) return false;
          continue;
        }
      }
    }
    v.testoStile.clear();
    v.testoID.clear();
    v.commLoad = 1;
  }

  bool nessunArr = true;
  for (int j = 0; j < kNumVoci && nessunArr; ++j) nessunArr = TrimDestro(img.NomeArr(j)).empty();
  if (nessunArr) {
    v.commLoad = 0;
    img.SetByte(3, 0);
  } else {
    v.commLoad = 1;
  }
  if (stili) {
    bool nessunoStile = true;
    for (int j = 0; j < kNumStili && nessunoStile; ++j) nessunoStile = TrimDestro(img.NomeStile(j)).empty();
    v.commLS = nessunoStile ? 0 : 1;
    img.SetStatoStili(nessunoStile ? 1 : 2);
  }
  return true;
}

// "KPCC" when some record refers to one of the instrument's programs, else "KORG".
void AggiornaMagia(WinImage& img) {
  bool riferimenti = false;
  for (int p = 0; p < kNumVoci && !riferimenti; ++p) riferimenti = img.Byte(img.PosRecPcg(p)) == 1;
  img.Scrivi(img.PosFilePcg(), riferimenti ? "KPCC" : "KORG");
}

void TagliaPcg(WinImage& img, VistaAppunti& v) {
  for (int p = 0; p < kNumVoci; ++p) {
    if (!img.Selezionata(p)) continue;
    img.Scrivi(img.PosRecPcg(p), std::string(kLenRecPcg, '\0'));
    img.Scrivi(img.PosNomePcg(p), kDieciSpazi);
    img.SetProgramModificati(true);
    SetRiga(v, p, Codice(Riga(v, p)));
  }
  bool nessuno = true;
  for (int j = 0; j < kNumVoci && nessuno; ++j) nessuno = img.NomePcg(j) == kDieciZeri;
  if (nessuno) {
    v.commLoad = 0;
    img.SetParteProgram(0);
    img.SetProgramModificati(false);
  } else {
    v.commLoad = 1;
  }
  AggiornaMagia(img);
}

// ---- Paste

// Arrangement s of the clipboard into slot d: its record (and name), the list line with the
// destination's code and the source's mark and name.
void ArrSlotPaste(const WinImage& clip, int s, int d, WinImage& img, VistaAppunti& v) {
  img.SetRecArr(d, clip.RecArr(s));
  img.SetFlagDue();
  const std::string sorgente = TrimDestro(clip.RigaDir(s));
  SetRiga(v, d, Codice(Riga(v, d)) + (sorgente.size() > 2 ? sorgente.substr(2) : std::string()));
}

void SetStileRec(WinImage& img, int d, int numero) {
  img.SetByte(WinImage::PosRecArr(d) + kOffStile, numero);
  img.SetByte(WinImage::PosRecArr(d) + kOffFonteStile, 0);
}

// An empty style part in img: the first 16 bytes of the source's arrangement file with the file
// type 4, the four table values, four blank names. A part that held no style file gets an empty
// directory too (offsets 32, sizes 0); a new file's template keeps its own.
void FileStyDestPrep(WinImage& img, const WinImage& src) {
  const int base = WinImage::PosParteStili();
  const bool conFile = img.Sub(base, 4) == "KORG";
  std::string testa = src.Sub(kPosFile, 16);
  testa.resize(16, '\0');
  testa[6] = '\4';
  std::string valori(16, '\0');
  valori[0] = 32;
  valori[4] = 40;
  valori[8] = 72;
  valori[12] = 24;
  img.Scrivi(base, testa + valori + std::string(4 * kLenNome, ' '));
  if (!conFile) ScriviDirStili(img, {0, 0, 0, 0});
}

enum class Passo { Incollato, Saltato, Stop, Annulla };

// Arrangement i of the clipboard into slot d. Works on img and v as given; the caller keeps them
// only when the entry was pasted (a refused entry leaves the destination as it was, its style part
// included).

Passo IncollaArr(const WinImage& clip, int i, int d, WinImage& img, VistaAppunti& v, AmbienteAppunti& amb) {
  const std::string rigaSorgente = clip.RigaDir(i);
  if (rigaSorgente.size() < 4 || rigaSorgente[3] != '+') {
    ArrSlotPaste(clip, i, d, img, v);
    img.SetArrModificati(true);
    const int stile = ByteRec(img, d, kOffStile);
    // An empty slot carries no style into the list.
    if (stile < kNumStiliInterni && ByteRec(img, d, kOffFonteStile) == 0 && RigaNominata(Riga(v, d))) {
      const std::string& nome = amb.styleNames[static_cast<std::size_t>(stile)];
      if (std::find(v.stili.begin(), v.stili.end(), nome) == v.stili.end()) v.stili.push_back(nome);
    }
    v.commLoad = 1;
    return Passo::Incollato;
  }

  const int s = ByteRec(clip, i, kOffStile) + 256 * ByteRec(clip, i, kOffFonteStile);
  if (s < kStileUtente0 || s >= kStileUtente0 + kNumStili) {
    amb.msg.MsgErrore(kErrFormato, amb.msg.Testo(kTestoIncollaArr), TrimDestro(rigaSorgente.substr(4)));
    return Passo::Annulla;
  }
  if (clip.StatoStili() == 0) {
    amb.msg.MsgErrore(kErrGenerico, kTitoloStyAssente, "");
    return Passo::Stop;
  }
  if (img.StatoStili() == 0) {
    FileStyDestPrep(img, clip);
    img.SetStatoStili(1);
  }
  const int n = s - kStileUtente0;
  const std::string nome = clip.NomeStile(n);
  for (int m = 0; m < kNumStili; ++m) {
    if (img.NomeStile(m) != nome) continue;
    // The destination has a style of that name: the arrangement uses it.
    ArrSlotPaste(clip, i, d, img, v);
    img.SetArrModificati(true);
    v.commLoad = 1;
    if (m != n) SetStileRec(img, d, kStileUtente0 + m);
    return Passo::Incollato;
  }
  int m = 0;
  while (m < kNumStili && img.NomeStile(m) != kDieciSpazi) ++m;
  if (m == kNumStili) {
    amb.msg.MsgErrore(kErrQuattroStili, amb.msg.Testo(kTestoIncollaArr), "");
    return Passo::Saltato;
  }
  const std::array<long, 4> dimSorgente = Dimensioni(clip);
  const long z = dimSorgente[static_cast<std::size_t>(n)];
  std::array<long, 4> nuove = Dimensioni(img);
  nuove[static_cast<std::size_t>(m)] = z;
  const std::string dati = clip.Sub(WinImage::PosDatiStili() + static_cast<int>(Somma(dimSorgente, 0, n)),
                                    static_cast<int>(z));
  if (static_cast<long>(dati.size()) != z || Somma(nuove, 0, kNumStili) > kMaxDatiStili ||
      !SostituisciStile(img, m, dati)) {
    amb.msg.MsgErrore(kErrFormato, kTitoloStyle, NomeFileStili(img));
    return Passo::Saltato;
  }
  ArrSlotPaste(clip, i, d, img, v);
  img.SetArrModificati(true);
  img.SetStiliModificati(true);
  img.SetStatoStili(2);
  v.stili.push_back(nome);
  v.testoStile = nome;
  if (m != n) SetStileRec(img, d, kStileUtente0 + m);
  img.Scrivi(WinImage::PosNomeStile(m), nome);
  v.commLS = 1;
  v.commLoad = 1;
  return Passo::Incollato;
}

void IncollaPcg(const WinImage& clip, int i, int d, WinImage& img, VistaAppunti& v) {
  const int ck = clip.Kind();
  std::string coda = clip.RigaDir(i).substr(2);
  coda.resize(12, ' ');
  if (KindFilePcg(ck)) {
    img.Scrivi(img.PosRecPcg(d), clip.RecPcg(i));
    img.Scrivi(img.PosNomePcg(d), clip.NomePcg(i));
  } else {
    // A program of the instrument's banks becomes a record that refers to it.
    static constexpr int kBank[] = {0, 0, 1, 3, 3};
    static constexpr int kBase[] = {0, 64, 0, 0, 64};
    const int b = ck - KindPcgA;
    std::string rec(kLenRecPcg, '\0');
    rec[0] = 1;
    rec[1] = static_cast<char>(kBank[b]);
    rec[2] = static_cast<char>(kBase[b] + i);
    img.Scrivi(img.PosRecPcg(d), rec);
    coda[1] = '+';
    img.Scrivi(img.PosNomePcg(d), coda.substr(2));
  }
  SetRiga(v, d, Codice(Riga(v, d)) + coda);
  img.SetProgramModificati(true);
  v.commLoad = 1;
}

}  // namespace

std::array<long, 4> OffsetStili(const std::array<long, 4>& d) {
  std::array<long, 4> off{};
  long o = kOffsetPrimoStile;
  for (int k = 0; k < kNumStili; ++k) {
    off[static_cast<std::size_t>(k)] = o;
    o += d[static_cast<std::size_t>(k)];
    if (o % 16 != 0) o += 16 - o % 16;
  }
  return off;
}

bool StiliEntrano(const std::array<long, 4>& d) {
  long totale = 0;
  for (long z : d) {
    if (z < 0 || z > 65535) return false;
    totale += z;
  }
  if (totale > kMaxDatiStili) return false;
  for (long o : OffsetStili(d))
    if (o > kMaxOffset) return false;
  return kLenHeaderSty + (totale + 15) / 16 * 16 <= kMaxFileSty;
}

bool Copia(Appunti& clip, WinImage& img, const VistaAppunti& vista) {
  if (!img.HaDirSelezione()) return false;
  WinImage copia = img;
  for (int i = 0; i < kNumVoci; ++i) {
    copia.SetRigaDir(i, Riga(vista, i));
    copia.SetSelezionata(i, Selezionata(vista, i));
  }
  clip.ClipImage = copia;
  clip.ClipKind = copia.Kind();
  img = std::move(copia);
  return true;
}

bool Taglia(Appunti& clip, WinImage& img, VistaAppunti& vista, AmbienteAppunti& amb) {
  const int k = img.Kind();
  if (!KindArr(k) && !KindFilePcg(k)) return false;
  if (img.ReadOnly()) {
    amb.msg.MsgErrore(kErrSolaLettura, "", "");
    return false;
  }
  // Copy first, then the cut, all on copies: a cut that stops changes nothing, the clipboard
  // included.
  Appunti copiato;
  WinImage nuova = img;
  Copia(copiato, nuova, vista);
  VistaAppunti v = vista;
  if (KindArr(k)) {
    if (!TagliaArr(nuova, v, amb)) return false;
  } else {
    TagliaPcg(nuova, v);
  }
  clip = std::move(copiato);
  img = std::move(nuova);
  vista = std::move(v);
  return true;
}

bool Incolla(const Appunti& clip, WinImage& img, VistaAppunti& vista, AmbienteAppunti& amb) {
  const int k = img.Kind();
  const WinImage& sorgente = clip.ClipImage;
  if (sorgente.Vuota() || !sorgente.HaDirSelezione()) return false;
  const int ck = sorgente.Kind();
  const bool arr = (k == KindArrU || k == KindArrNew) && KindArr(ck);
  const bool pcg = KindFilePcg(k) && (KindBancaPcg(ck) || KindFilePcg(ck));
  if (!arr && !pcg) return false;
  if (img.ReadOnly()) {
    amb.msg.MsgErrore(kErrSolaLettura, "", "");
    return false;
  }

  int d = -1;
  int quante = 0;
  for (int i = 0; i < kNumVoci; ++i) {
    if (!Selezionata(vista, i)) continue;
    if (d < 0) d = i;
    ++quante;
  }
  if (d < 0) d = vista.corrente;
  if (d < 0) return false;

  WinImage nuova = img;
  VistaAppunti v = vista;
  bool incollato = false;
  for (int i = 0; i < kNumVoci; ++i) {
    if (!sorgente.Selezionata(i)) continue;
    if (d > kNumVoci - 1) break;
    if (quante > 1 && !Selezionata(v, d)) break;  // several lines selected: only that run is filled
    if (RigaNominata(Riga(v, d))) break;
    if (pcg) {
      IncollaPcg(sorgente, i, d, nuova, v);
      ++d;
      incollato = true;
      continue;
    }
    WinImage prova = nuova;
    VistaAppunti vp = v;
    const Passo p = IncollaArr(sorgente, i, d, prova, vp, amb);
    if (p == Passo::Annulla) return false;
    if (p == Passo::Stop) break;
    if (p == Passo::Incollato) {
      nuova = std::move(prova);
      v = std::move(vp);
      ++d;
      incollato = true;
    }
  }
  if (!incollato) return false;
  if (pcg) AggiornaMagia(nuova);
  img = std::move(nuova);
  vista = std::move(v);
  return true;
}

}  // namespace vuded
