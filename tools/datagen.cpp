// vuded21-datagen DIR: writes the program's default data files into DIR (the start-up folder):
// the arrangement banks "i5ArrA" and "i5ArrB", the program template "i5Pcg", the style template
// "i5Sty" and the two user guides. A file already in DIR is kept as it is (a user's own banks are
// never overwritten); only a missing or empty file is written.
//
// Everything here is demonstration data of this project: names, styles, programs and effects are
// chosen to be plausible, and every byte lies inside the range of its field.
#include <array>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "core/files/FileLayer.h"

namespace {

using vuded::FileError;

constexpr std::size_t kLunArr = 9056;
constexpr std::size_t kLunRecArr = 131;
constexpr std::size_t kOffNomiArr = 32;
constexpr std::size_t kOffRecArr = 672;

constexpr std::size_t kLunPcg = 14255;
constexpr std::size_t kLunRecPcg = 164;
constexpr std::size_t kOffNomiPcg = 88;
constexpr std::size_t kOffBloccoPcg = 728;
constexpr std::size_t kLunBloccoPcg = 2703;
constexpr std::size_t kOffRecPcg = 3431;
constexpr std::size_t kOffCodaPcg = 13927;
constexpr std::size_t kLunCodaPcg = 328;

// File types in header byte 6.
constexpr char kTipoArr = 1;
constexpr char kTipoPcg = 2;
constexpr char kTipoSty = 4;

std::string Nome10(const std::string& s) {
  std::string n = s.substr(0, 10);
  n.resize(10, ' ');
  return n;
}

void Metti(std::string& buf, std::size_t off, const std::string& s) { buf.replace(off, s.size(), s); }

void Metti32(std::string& buf, std::size_t off, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) buf[off + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
}

// Bytes 0 to 15 shared by the three binary formats: signature, version 1, file type.
std::string Intestazione(std::size_t lunghezza, char tipo) {
  std::string buf(lunghezza, '\0');
  Metti(buf, 0, "KORG");
  buf[4] = 0;
  buf[5] = 1;
  buf[6] = tipo;
  return buf;
}

// ---------------------------------------------------------------------------------------------
// Arrangement banks

struct Traccia {
  std::uint8_t prog, banco;
};

// One musical family: eight arrangements share its name, drums, bass, parts and effects and
// differ in style, tempo and a few switches.
struct Genere {
  const char* nome;
  std::array<std::uint8_t, 8> stili;  // internal styles only: 0..47, 56..79
  int tempo;                          // beats per minute of the first arrangement
  std::uint8_t kitDrum, kitPerc;      // drum kits 0..15
  std::uint8_t basso;                 // bank A 32..39
  std::array<Traccia, 5> parti;       // ACC1, ACC2, ACC3, KBD1, KBD2
  std::uint8_t fx1, fx2;              // effect types 1..47
};

// Banks: 0 A (0-63) / B (64-127), 1 C (0-63), 3 D (0-63) / E (64-127).
const Genere kGeneri[16] = {
    // Bank A
    {"Pop", {1, 9, 20, 25, 28, 29, 56, 57}, 112, 0, 5, 34,
     {{{27, 0}, {51, 0}, {4, 0}, {0, 0}, {70, 0}}}, 1, 19},
    {"Rock", {0, 2, 3, 4, 5, 7, 27, 30}, 126, 1, 5, 34,
     {{{30, 0}, {29, 0}, {18, 0}, {30, 0}, {12, 3}}}, 5, 31},
    {"Ballad", {24, 25, 27, 22, 26, 17, 41, 60}, 68, 4, 15, 35,
     {{{51, 0}, {46, 0}, {4, 0}, {0, 0}, {49, 0}}}, 3, 21},
    {"Dance", {6, 8, 9, 10, 11, 12, 79, 31}, 124, 6, 5, 38,
     {{{50, 0}, {62, 0}, {28, 0}, {50, 0}, {80, 0}}}, 4, 14},
    {"Swing", {16, 17, 19, 66, 67, 68, 69, 70}, 132, 3, 15, 32,
     {{{61, 0}, {26, 0}, {59, 0}, {56, 0}, {11, 0}}}, 6, 13},
    {"Latin", {32, 33, 34, 35, 37, 38, 39, 44}, 118, 14, 5, 33,
     {{{24, 0}, {56, 0}, {11, 0}, {24, 0}, {20, 1}}}, 4, 20},
    {"Soul", {13, 14, 21, 8, 15, 36, 59, 11}, 96, 10, 5, 36,
     {{{7, 0}, {28, 0}, {61, 0}, {2, 0}, {90, 3}}}, 7, 32},
    {"Folk", {23, 78, 43, 74, 42, 72, 71, 65}, 116, 0, 15, 34,
     {{{25, 0}, {21, 0}, {40, 0}, {22, 0}, {96, 0}}}, 5, 22},
    // Bank B
    {"Waltz", {40, 41, 76, 77, 58, 22, 57, 67}, 96, 4, 15, 32,
     {{{44, 0}, {21, 0}, {45, 0}, {40, 0}, {5, 1}}}, 2, 24},
    {"Tropic", {61, 62, 63, 64, 65, 75, 15, 45}, 120, 14, 5, 33,
     {{{11, 0}, {24, 0}, {56, 0}, {12, 0}, {100, 3}}}, 4, 20},
    {"Ballroom", {45, 46, 47, 70, 72, 73, 75, 44}, 120, 0, 15, 43,
     {{{44, 0}, {61, 0}, {21, 0}, {40, 0}, {34, 3}}}, 2, 13},
    {"Jazz", {16, 17, 36, 47, 66, 77, 18, 19}, 140, 3, 15, 32,
     {{{26, 0}, {59, 0}, {11, 0}, {2, 0}, {88, 0}}}, 8, 19},
    {"Blues", {18, 19, 26, 13, 3, 20, 68, 14}, 84, 3, 5, 32,
     {{{18, 0}, {22, 0}, {27, 0}, {2, 0}, {30, 1}}}, 7, 34},
    {"March", {42, 43, 74, 73, 72, 46, 47, 16}, 112, 7, 15, 47,
     {{{61, 0}, {57, 0}, {60, 0}, {56, 0}, {9, 3}}}, 1, 15},
    {"Disco", {12, 6, 9, 10, 79, 8, 31, 59}, 120, 6, 5, 38,
     {{{44, 0}, {62, 0}, {28, 0}, {4, 0}, {110, 3}}}, 4, 25},
    {"Party", {71, 74, 43, 65, 64, 63, 61, 38}, 128, 0, 5, 34,
     {{{16, 0}, {21, 0}, {56, 0}, {17, 0}, {76, 0}}}, 5, 38},
};

std::string RecordArr(const Genere& g, int v) {
  std::string r(kLunRecArr, '\0');
  auto b = [&r](std::size_t off, int val) { r[off] = static_cast<char>(val & 0xFF); };

  Metti(r, 0, Nome10(std::string(g.nome) + " " + std::to_string(v + 1)));
  b(10, g.stili[v]);  // style number
  b(11, 0);           // style source: the instrument's own style
  b(12, v % 4);       // initial variation
  int bpm = g.tempo + (v - 3) * 4;
  b(14, bpm - 30);
  int assegna = (v % 4 == 2) ? 2 : (v % 4 == 3 ? 1 : 0);  // SINGLE, SPLIT or LAYER
  b(15, assegna);
  b(16, (v % 2) ? 60 : 54);  // split point F#3 / C4
  b(18, 0);                  // transpose
  b(19, g.kitDrum % 8);      // manual drum kit
  b(20, 0x01 | ((v % 2) ? 0x02 : 0) | 0x04);  // dynamic velocity, tempo lock, KBD1 damper
  b(21, 0x01 | ((v % 3 == 0) ? 0x04 : 0));    // chord scan low, bass inversion
  for (std::size_t k = 22; k <= 25; ++k) b(k, 0);  // drum map Dr1
  b(30, 1 + v % 4);   // fill 1: ->1 .. ->4
  b(32, 5 + v % 6);   // fill 2: 1&2 .. 3&4

  struct Mix {
    int vol, pan, mandate, ottava;
  };
  const Mix mix[8] = {{100, 15, 0x13, 0}, {85, 18, 0x13, 0}, {100, 15, 0x02, 0}, {90, 11, 0x24, 0},
                      {80, 19, 0x34, 0},  {75, 13, 0x45, 0}, {100, 15, 0x24, 0}, {80, 17, 0x35, 1}};
  for (int t = 0; t < 8; ++t) {
    std::size_t o = 34 + 8 * t;
    Traccia tr{};
    if (t == 0) tr = {g.kitDrum, 2};
    else if (t == 1) tr = {g.kitPerc, 2};
    else if (t == 2) tr = {g.basso, 0};
    else tr = g.parti[t - 3];
    b(o, tr.prog);
    b(o + 1, tr.banco);
    b(o + 2, mix[t].vol - (v % 3) * 4);
    b(o + 3, mix[t].pan);
    b(o + 4, mix[t].mandate);
    b(o + 5, t >= 2 ? mix[t].ottava : 0);
    b(o + 6, 1);                       // output INT, PLAY
    b(o + 7, (t >= 2 && t <= 5) ? 255 : 0);  // wrap-around ORG
  }
  b(102, g.fx1);
  b(103, g.fx2);
  b(104, 40 + 4 * v);
  b(106, 30 + 3 * v);
  return r;
}

std::string FileArr(int banco) {
  std::string buf = Intestazione(kLunArr, kTipoArr);
  Metti32(buf, 16, kOffNomiArr);
  Metti32(buf, 20, 64 * 10);
  Metti32(buf, 24, kOffRecArr);
  Metti32(buf, 28, 64 * kLunRecArr);
  for (int i = 0; i < 64; ++i) {
    const Genere& g = kGeneri[banco * 8 + i / 8];
    std::string rec = RecordArr(g, i % 8);
    Metti(buf, kOffNomiArr + 10 * i, rec.substr(0, 10));
    Metti(buf, kOffRecArr + kLunRecArr * i, rec);
  }
  return buf;
}

// ---------------------------------------------------------------------------------------------
// Program template

struct Famiglia {
  const char* nome;
  std::uint8_t multisuono;  // first multisound of the family
  std::uint8_t filtro, attacco, rilascio;
};

const Famiglia kFamiglie[8] = {
    {"Piano", 0, 90, 0, 40},    {"E.Piano", 8, 70, 2, 45},  {"Organ", 16, 99, 0, 10},
    {"Guitar", 24, 80, 0, 35},  {"Bass", 32, 60, 0, 20},    {"Strings", 40, 75, 30, 60},
    {"Brass", 56, 85, 8, 30},   {"Pad", 48, 55, 50, 80},
};

// Name, then oscillator and envelope values, each well inside 0..99; the rest stays zero.
std::string RecordPcg(int i) {
  const Famiglia& f = kFamiglie[i / 8];
  int v = i % 8;
  std::string r(kLunRecPcg, '\0');
  auto b = [&r](std::size_t off, int val) { r[off] = static_cast<char>(val); };
  Metti(r, 0, Nome10(std::string(f.nome) + " " + std::to_string(v + 1)));
  b(10, v % 2);               // oscillator mode: single, double
  b(11, f.multisuono + v);    // oscillator 1 multisound
  b(12, f.multisuono + 7 - v);  // oscillator 2 multisound
  b(13, 90 - v);              // oscillator 1 level
  b(14, (v % 2) ? 70 : 0);    // oscillator 2 level
  b(15, 1);                   // octave 8'
  b(16, (v % 2) ? 7 : 0);     // oscillator 2 detune
  b(17, f.filtro - v);        // filter cutoff
  b(18, 10 + v);              // resonance
  b(19, f.attacco);           // amplitude attack
  b(20, 60);                  // decay
  b(21, 80);                  // sustain
  b(22, f.rilascio);          // release
  b(23, 64);                  // velocity sensitivity
  return r;
}

std::string FilePcg() {
  std::string buf = Intestazione(kLunPcg, kTipoPcg);
  const std::uint32_t sezioni[8] = {kOffNomiPcg, 64 * 10, kOffBloccoPcg, kLunBloccoPcg,
                                    kOffRecPcg, 64 * kLunRecPcg, kOffCodaPcg, kLunCodaPcg};
  for (int k = 0; k < 8; ++k) Metti32(buf, 16 + 4 * k, sezioni[k]);
  for (int i = 0; i < 64; ++i) {
    std::string rec = RecordPcg(i);
    Metti(buf, kOffNomiPcg + 10 * i, rec.substr(0, 10));
    Metti(buf, kOffRecPcg + kLunRecPcg * i, rec);
  }
  return buf;
}

// ---------------------------------------------------------------------------------------------
// Style template: one empty style in slot 1, the other three slots empty. New arrangement files
// start from it, and it is the style put back in a slot whose user style was cut.

std::string FileSty() {
  constexpr std::uint32_t kLunVuoto = 32;  // name, then an empty pattern set
  std::string buf = Intestazione(96 + kLunVuoto, kTipoSty);
  Metti32(buf, 16, 32);
  Metti32(buf, 20, 40);
  Metti32(buf, 24, 72);
  Metti32(buf, 28, 24);
  const std::string nome = Nome10("Empty");
  Metti(buf, 32, nome + std::string(30, ' '));
  std::uint32_t offset = 32;
  for (int k = 0; k < 4; ++k) {
    std::uint32_t size = (k == 0) ? kLunVuoto : 0;
    std::size_t e = 72 + 6 * k;
    buf[e] = static_cast<char>(offset & 0xFF);
    buf[e + 2] = static_cast<char>(offset >> 8);
    buf[e + 4] = static_cast<char>(size & 0xFF);
    buf[e + 5] = static_cast<char>(size >> 8);
    offset += (size + 15) / 16 * 16;
  }
  Metti(buf, 96, nome);
  buf[106] = 4;  // 4/4
  buf[107] = 4;  // 4 variations
  return buf;
}

// ---------------------------------------------------------------------------------------------
// User guides: a key line, then the text; lines end in CR LF, Latin-1.

std::string ConCrLf(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

std::string GuidaIt() {
  return ConCrLf(
      "GuidaUtente.txt\n"
      "Vuded21 - i5 Plinvar v 2.1 - Guida Utente\n"
      "=========================================\n"
      "\n"
      "Vuded21 \xE8 un editor e archivio per l'arranger i5. Legge e scrive i file degli\n"
      "arrangement (.arr), dei program (.pcg e .pcc) e degli stili (.sty) e invia i dati\n"
      "allo strumento attraverso la porta MIDI.\n"
      "\n"
      "Menu File\n"
      "  Nuovo Arr e Nuovo Pcg/c aprono un file vuoto; Apri Arr e Apri Pcg/c aprono un\n"
      "  file esistente; Salva e Salva file come scrivono il file della finestra attiva.\n"
      "  In fondo al menu compaiono gli ultimi file aperti.\n"
      "\n"
      "Menu Modifica\n"
      "  Taglia, Copia e Incolla spostano arrangement e program fra le finestre: gli\n"
      "  stili utente seguono gli arrangement che li usano (al pi\xF9 4 stili per file).\n"
      "  Cerca Arrangement (ID) trova un arrangement dal suo numero; Aggiornamento\n"
      "  i5DBArr ripulisce l'archivio dei file.\n"
      "\n"
      "Menu Visualizza\n"
      "  Arrangement A e B mostrano i due banchi dello strumento (file i5ArrA e i5ArrB\n"
      "  nella cartella di avvio). Program A-E, Drum e Percussion elencano i suoni\n"
      "  interni: un clic li fa ascoltare. Global Parameters, Messaggi MIDI e Tastiera\n"
      "  aprono gli strumenti di servizio.\n"
      "\n"
      "Finestre degli arrangement\n"
      "  Un clic su una riga invia l'arrangement allo strumento. Il pulsante Edit (o un\n"
      "  doppio clic) apre l'editor: ogni modifica viene inviata subito e torna nel file\n"
      "  quando si conferma. Mentre un campo program dell'editor \xE8 selezionato, un clic\n"
      "  in una lista di program assegna quel program alla traccia.\n"
      "\n"
      "Menu Preferenze\n"
      "  Lingua, MIDI Thru e le opzioni di caricamento: inviare arrangement, stili e\n"
      "  program all'apertura di un file, aprire i file in sola lettura, mostrare la\n"
      "  barra di stato. Il cambio di lingua ha effetto al prossimo avvio.\n"
      "\n"
      "Menu Finestra e ?\n"
      "  Finestra elenca le finestre aperte e le sovrappone; ? apre questa guida e le\n"
      "  informazioni sul programma.\n");
}

std::string GuidaEn() {
  return ConCrLf(
      "UserGuide.txt\n"
      "Vuded21 - i5 Plinvar v 2.1 - User's Guide\n"
      "=========================================\n"
      "\n"
      "Vuded21 is an editor and librarian for the i5 arranger keyboard. It reads and\n"
      "writes arrangement files (.arr), program files (.pcg and .pcc) and style files\n"
      "(.sty), and sends their data to the instrument through the MIDI port.\n"
      "\n"
      "File menu\n"
      "  New Arr and New Pcg/c open an empty file; Open Arr and Open Pcg/c open an\n"
      "  existing one; Save and Save file as write the file of the active window. The\n"
      "  files opened last are listed at the bottom of the menu.\n"
      "\n"
      "Edit menu\n"
      "  Cut, Copy and Paste move arrangements and programs between windows; user\n"
      "  styles travel with the arrangements that use them (at most 4 styles per file).\n"
      "  Find Arrangement (ID) finds an arrangement by its number; Update i5DBArr\n"
      "  cleans up the file database.\n"
      "\n"
      "View menu\n"
      "  Arrangement A and B show the instrument's two banks (files i5ArrA and i5ArrB\n"
      "  in the start-up folder). Program A-E, Drum and Percussion list the internal\n"
      "  sounds: a click lets you hear one. Global Parameters, MIDI Messages and\n"
      "  Keyboard open the tool windows.\n"
      "\n"
      "Arrangement windows\n"
      "  A click on a line sends that arrangement to the instrument. The Edit button\n"
      "  (or a double click) opens the editor: every change is sent at once and goes\n"
      "  back into the file when you confirm it. While a program field of the editor is\n"
      "  selected, a click in a program list assigns that program to the track.\n"
      "\n"
      "Preferences menu\n"
      "  Language, MIDI Thru and the loading options: send arrangements, styles and\n"
      "  programs when a file is opened, open files read-only, show the status bar. A\n"
      "  change of language takes effect at the next start.\n"
      "\n"
      "Window and ? menus\n"
      "  Window lists the open windows and cascades them; ? opens this guide and the\n"
      "  information about the program.\n");
}

// ---------------------------------------------------------------------------------------------

struct FileDati {
  const char* nome;
  std::string (*genera)();
};

std::string BancoA() { return FileArr(0); }
std::string BancoB() { return FileArr(1); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || std::string(argv[1]).empty()) {
    std::fprintf(stderr, "usage: vuded21-datagen DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  const FileDati files[] = {
      {"i5ArrA", BancoA},
      {"i5ArrB", BancoB},
      {"i5Pcg", FilePcg},
      {"i5Sty", FileSty},
      {"Vuded21GuidaUtente.txt", GuidaIt},
      {"Vuded21UserGuide.txt", GuidaEn},
  };
  try {
    vuded::CreaDirSeManca(dir);
  } catch (const FileError& e) {
    std::fprintf(stderr, "vuded21-datagen: cannot create %s (error %d)\n", dir.c_str(), e.codice);
    return 1;
  }
  int esito = 0;
  for (const FileDati& f : files) {
    const std::string path = dir + "/" + f.nome;
    // A file the user already has is kept; an empty one holds nothing to lose.
    if (vuded::LunghezzaFile(path) > 0) continue;
    try {
      vuded::ScriviFileAtomico(path, f.genera());
      std::printf("vuded21-datagen: wrote %s\n", path.c_str());
    } catch (const FileError& e) {
      std::fprintf(stderr, "vuded21-datagen: cannot write %s (error %d)\n", path.c_str(), e.codice);
      esito = 1;
    }
  }
  return esito;
}
