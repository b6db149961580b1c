// Saves that lose nothing and change only what they should: a document and its style file as one
// save (killed at random moments), leftovers of interrupted saves, symbolic links, files the user
// may not write, paths that are not regular files, and the instance file read at its length.
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "core/files/DBArr.h"
#include "core/files/FileArr.h"
#include "core/files/FileLayer.h"
#include "core/files/FilePcg.h"
#include "core/files/FileSty.h"
#include "core/files/SalvaDoc.h"
#include "core/messages/Messaggi.h"
#include "core/messages/ResourceStrings.h"
#include "core/messages/ScriptedPrompts.h"
#include "support/FileProva.h"
#include "support/SalvaProva.h"

namespace vuded {
namespace {

namespace fs = std::filesystem;

// Save number n of a user arrangement document: the number in the arrangement file at offset 100
// and in the style file at offset 96 (the first bytes of the style data).
std::string Numero(long n) {
  char b[16];
  std::snprintf(b, sizeof b, "%08ld", n);
  return b;
}

WinImage Documento(const std::string& pathSenzaEst, long n) {
  std::string arr = Arr('u');
  arr.replace(100, 8, Numero(n));
  std::string sty = Sty(20);
  sty.replace(96, 8, Numero(n));
  WinImage img = WinImage::ArrU(pathSenzaEst, arr, Pcg("KORG"), false, 1, 1);
  img.CaricaStili(sty);
  img.SetStatoStili(2);
  img.SetStiliModificati(true);
  img.SetArrModificati(true);
  return img;
}

std::set<std::string> Nomi(const std::string& dir) {
  std::set<std::string> n;
  for (const auto& e : fs::directory_iterator(dir)) n.insert(e.path().filename().string());
  return n;
}

// Every writer, by the cause of a failed write: a full disk asks Retry/Cancel ("Disco pieno"), a
// file or folder that may not be written shows the writing error, never the reading error.
TEST(ErroriScritturaTest, EveryWriterNamesTheCauseOfAFailedWrite) {
  char tmpl[] = "/tmp/vuded21-err-XXXXXX";
  const std::string dir = mkdtemp(tmpl);
  std::string a, b, da, dp;
  int filtro = 1;
  ImpostazioniSalva imp{a, b, da, dp, filtro};
  std::string istanza(145, ' ');
  istanza.replace(0, 8, "VorqBv10");
  ScriviFileAtomico(dir + "/VorqBv10", istanza);
  WinImage img = Documento(dir + "/doc", 1);
  StatoFile f;
  struct Scrittore {
    const char* nome;
    std::function<void(Messaggi&)> scrivi;
  };
  const Scrittore scrittori[] = {
      {"File > Save", [&](Messaggi& m) { WinImage i = img; SalvaDoc(i, m, imp); }},
      {"window save", [&](Messaggi& m) { WinImage i = img; SalvaFileArr(i, f, m); }},
      {"style file", [&](Messaggi& m) { SalvaFileSty(img, m); }},
      {"last style", [&](Messaggi& m) { SalvaUltimoSty(img, m, dir + "/VorqBv10"); }},
      {"database", [&](Messaggi& m) { ScriviDBArr(dir + "/i5DBArr", std::string(kLenRecDBArr, 'd'), m, "t"); }},
  };
  struct Caso {
    int errore;
    Pulsanti pulsanti;
    const char* testo;
  };
  for (const Caso& c : {Caso{ErrDiscoPieno, Pulsanti::RiprovaAnnulla, "Disco pieno"},
                        Caso{ErrPermessoNegato, Pulsanti::Ok, "Errore di scrittura su disco"}}) {
    for (const Scrittore& s : scrittori) {
      SCOPED_TRACE(testing::Message() << s.nome << " " << c.errore);
      ScriptedPrompts ui;
      Messaggi msg{ui};
      ImpostaGuastoScrittura([&](const std::string&, std::size_t) { return c.errore; });
      s.scrivi(msg);
      ImpostaGuastoScrittura(nullptr);
      ASSERT_EQ(ui.boxes.size(), 1u);
      EXPECT_EQ(ui.boxes[0].pulsanti, c.pulsanti);
      EXPECT_EQ(ui.boxes[0].testo, c.testo);
    }
  }
  fs::remove_all(dir);
}

class SalvataggioTest : public SalvaProva {
 protected:
  SalvataggioTest() : SalvaProva("salva") {}
};

// Where the killed saves run: a plain folder and name, and folders and names holding bytes a file
// name may hold but a line of text may not (newline, carriage return, a byte that is not UTF-8).
struct PercorsoDiProva {
  const char* caso;
  const char* cartella;  // sub-folder of the test folder, "" for the folder itself
  const char* nome;      // the document's name without extension
};

void PrintTo(const PercorsoDiProva& p, std::ostream* os) { *os << p.caso; }

class SalvataggioUccisoTest : public SalvataggioTest, public testing::WithParamInterface<PercorsoDiProva> {};

// A child process saves the document (arrangement and style file) over and over and is killed at a
// random moment. Opened afterwards, the two files are always those of one save; one more save
// leaves nothing but the two files in the folder.
TEST_P(SalvataggioUccisoTest, KilledSavesLeaveTheDocumentAndItsStyleFileFromOneSave) {
  const PercorsoDiProva& pp = GetParam();
  const std::string cartella = *pp.cartella ? P(pp.cartella) : dir_;
  if (*pp.cartella) {
    ASSERT_TRUE(fs::create_directory(cartella));
  }
  const std::string nome = pp.nome;
  const std::string base = cartella + "/" + nome;
  WinImage primo = Documento(base, 0);
  ASSERT_EQ(SalvaDoc(primo, msg, imp), Salvato);
  ASSERT_EQ(Nomi(cartella), (std::set<std::string>{nome + ".arr", nome + ".sty"}));
  // How long one save takes here: the kills are spread over a few saves.
  const auto t0 = std::chrono::steady_clock::now();
  for (long i = 1; i <= 5; ++i) {
    WinImage img = Documento(base, i);
    ASSERT_EQ(SalvaDoc(img, msg, imp), Salvato);
  }
  const auto unaSalva = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0) / 5;

  const unsigned seme = std::random_device{}();
  SCOPED_TRACE(testing::Message() << "seed " << seme << ", one save " << unaSalva.count() << " us");
  std::mt19937 rng(seme);
  std::uniform_int_distribution<long> attesa(0, 3 * unaSalva.count() + 200);
  int interrotti = 0;
  for (int prova = 0; prova < 40; ++prova) {
    SCOPED_TRACE(testing::Message() << "trial " << prova);
    const long inizio = 1000L * (prova + 1);
    const pid_t figlio = fork();
    ASSERT_GE(figlio, 0);
    if (figlio == 0) {
      ScriptedPrompts uiFiglio;
      Messaggi msgFiglio{uiFiglio};
      for (long n = inizio;; ++n) {
        WinImage img = Documento(base, n);
        SalvaDoc(img, msgFiglio, imp);
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(attesa(rng)));
    kill(figlio, SIGKILL);
    int stato = 0;
    waitpid(figlio, &stato, 0);
    if (Nomi(cartella).size() > 2) ++interrotti;

    // Opening the document settles what the killed save left.
    ASSERT_EQ(CaricaFileArr(base + ".arr", f, msg), ArrCaricato);
    const std::string sty = LeggiFile(base + ".sty");
    ASSERT_GE(sty.size(), 104u);
    EXPECT_EQ(f.BufFileArr.substr(100, 8), sty.substr(96, 8));

    WinImage dopo = Documento(base, inizio + 999);
    ASSERT_EQ(SalvaDoc(dopo, msg, imp), Salvato);
    EXPECT_EQ(Nomi(cartella), (std::set<std::string>{nome + ".arr", nome + ".sty"}));
    EXPECT_EQ(LeggiFile(base + ".arr").substr(100, 8), Numero(inizio + 999));
    EXPECT_EQ(LeggiFile(base + ".sty").substr(96, 8), Numero(inizio + 999));
  }
  EXPECT_TRUE(ui.boxes.empty());
  RecordProperty("interrupted_saves", interrotti);
}

INSTANTIATE_TEST_SUITE_P(Percorsi, SalvataggioUccisoTest,
                         testing::Values(PercorsoDiProva{"Plain", "", "song"},
                                         PercorsoDiProva{"NewlineInFolderAndName", "new\nfolder", "so\nng"},
                                         PercorsoDiProva{"CarriageReturnAndByteE9", "caf\xE9", "so\rng\xE9"}),
                         [](const testing::TestParamInfo<PercorsoDiProva>& i) { return std::string(i.param.caso); });

// The same for a program file whose format changes at every save: each save writes one format
// and removes the other. Opened afterwards, exactly one of the two is there.
TEST_F(SalvataggioTest, KilledProgramSavesLeaveOneFormatOnly) {
  const std::string base = P("prog");
  auto Salva = [&](long n, Messaggi& m) {
    std::string pcg = Pcg(n % 2 ? "KPCC" : "KORG");
    pcg.replace(100, 8, Numero(n));
    WinImage img = WinImage::PcgU(base, pcg, false, 1, 0, 1);
    img.SetProgramModificati(true);
    return SalvaDoc(img, m, imp);
  };
  ASSERT_EQ(Salva(0, msg), Salvato);
  const unsigned seme = std::random_device{}();
  SCOPED_TRACE(testing::Message() << "seed " << seme);
  std::mt19937 rng(seme);
  std::uniform_int_distribution<long> attesa(0, 20000);
  for (int prova = 0; prova < 30; ++prova) {
    SCOPED_TRACE(testing::Message() << "trial " << prova);
    const pid_t figlio = fork();
    ASSERT_GE(figlio, 0);
    if (figlio == 0) {
      ScriptedPrompts uiFiglio;
      Messaggi msgFiglio{uiFiglio};
      for (long n = 1;; ++n) Salva(n, msgFiglio);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(attesa(rng)));
    kill(figlio, SIGKILL);
    int stato = 0;
    waitpid(figlio, &stato, 0);

    // What the loader does first, whichever of the two it is asked for.
    RecuperaDocumento(base + (prova % 2 ? ".pcg" : ".pcc"), {"pcg", "pcc"});
    ASSERT_EQ(fs::exists(base + ".pcg") + fs::exists(base + ".pcc"), 1);
    const bool pcg = fs::exists(base + ".pcg");
    ASSERT_EQ(CaricaFilePcg(base + (pcg ? ".pcg" : ".pcc"), f, msg), PcgCaricato);
    EXPECT_EQ(f.BufFilePcg.substr(0, 4), pcg ? "KORG" : "KPCC");
    ASSERT_EQ(Salva(prova % 2, msg), Salvato);
    EXPECT_EQ(Nomi(dir_), (std::set<std::string>{prova % 2 ? "prog.pcc" : "prog.pcg"}));
  }
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(SalvataggioTest, AFailedStyleFileWriteLeavesTheArrangementFileUnchangedToo) {
  const std::string base = P("pair");
  WinImage vecchio = Documento(base, 1);
  ASSERT_EQ(SalvaFileArr(vecchio, f, msg), Salvato);
  ImpostaGuastoScrittura([&](const std::string& p, std::size_t) { return p == base + ".sty" ? int(ErrDiscoPieno) : 0; });
  WinImage img = Documento(base, 2);
  ui.risposte = {RispostaAnnulla};
  EXPECT_EQ(SalvaDoc(img, msg, imp), NonSalvato);
  EXPECT_EQ(LeggiFile(base + ".arr").substr(100, 8), "00000001");
  EXPECT_EQ(LeggiFile(base + ".sty").substr(96, 8), "00000001");
  EXPECT_EQ(Nomi(dir_), (std::set<std::string>{"pair.arr", "pair.sty"}));
}

// What an interrupted save left: stray temporary files go at the next save of the same document;
// a save that had begun its renames (whole commit note) is finished when the document is opened;
// a note cut short is dropped with its files; a note never touches a file without its own
// temporary file or deletion mark beside it.
TEST_F(SalvataggioTest, LeftoversOfInterruptedSavesAreSettled) {
  // Strays of the document and of others.
  for (const char* n : {"song.arr.tmp0badcafe", "song.sty.tmp12345678", "song.sty.del00000001", "song.arr.ok00000002",
                        "song.arr.tmpnothex!!", "other.arr.tmp12345678"})
    ScriviFileAtomico(P(n), "x");
  ScriviFileAtomico(P("song.arr.ok00000002"), "R " + P("song.arr") + "\n");  // cut short: no end line
  WinImage img = Documento(P("song"), 7);
  ASSERT_EQ(SalvaDoc(img, msg, imp), Salvato);
  EXPECT_EQ(Nomi(dir_), (std::set<std::string>{"song.arr", "song.sty", "song.arr.tmpnothex!!", "other.arr.tmp12345678"}));
  EXPECT_EQ(LeggiFile(P("song.arr")).substr(100, 8), "00000007");

  // A whole note (in the earlier form, a line per file, as earlier versions wrote it): the renames
  // still to do are done, the deletion marked is carried out; the lines naming files without a mark
  // of their own are ignored.
  fs::remove(P("song.arr.tmpnothex!!"));
  fs::remove(P("other.arr.tmp12345678"));
  ScriviFileAtomico(P("song.sty.tmp0000abcd"), "new sty");
  ScriviFileAtomico(P("song.pcc"), "twin");
  ScriviFileAtomico(P("song.pcc.del0000abcd"), "");
  ScriviFileAtomico(P("keep.txt"), "keep");
  ScriviFileAtomico(P("song.arr.ok0000abcd"), "R " + P("song.arr") + "\nR " + P("song.sty") + "\nD " + P("song.pcc") +
                                                  "\nD " + P("keep.txt") + "\nR " + P("keep.txt") + "\nFINE\n");
  ASSERT_EQ(CaricaFileArr(P("song.arr"), f, msg), ArrCaricato);
  EXPECT_EQ(f.BufFileArr.substr(100, 8), "00000007");
  EXPECT_EQ(LeggiFile(P("song.sty")), "new sty");
  EXPECT_EQ(Nomi(dir_), (std::set<std::string>{"song.arr", "song.sty", "keep.txt"}));
  EXPECT_EQ(LeggiFile(P("keep.txt")), "keep");
  EXPECT_TRUE(ui.boxes.empty());
}

// A save cut short between its renames, in a folder and under a name holding a newline, a carriage
// return and byte E9: its note (written out here as a save writes it) is finished when the
// document is opened. The same kind of note cut short, where a path's bytes happen to end in a
// line "FINE", is dropped with the save's temporary files.
TEST_F(SalvataggioTest, ANoteNamingOddPathsFinishesItsSaveAndOneCutShortIsDropped) {
  const std::string cartella = P("x\nFINE\n");
  ASSERT_TRUE(fs::create_directory(cartella));
  const std::string base = cartella + "/so\nng\r\xE9";
  const std::string arr = base + ".arr", sty = base + ".sty";
  const std::string nome = "so\nng\r\xE9";
  ScriviFileAtomico(arr, Arr('n'));  // already renamed
  ScriviFileAtomico(sty, "old sty");
  ScriviFileAtomico(sty + ".tmp0000abcd", "new sty");
  const std::string nota = "NOTA 2\nR " + std::to_string(arr.size()) + " " + arr + "\nR " + std::to_string(sty.size()) +
                           " " + sty + "\nFINE\n";
  ScriviFileAtomico(arr + ".ok0000abcd", nota);
  ASSERT_EQ(CaricaFileArr(arr, f, msg), ArrCaricato);
  EXPECT_TRUE(f.BufFileArr == Arr('n'));
  EXPECT_EQ(LeggiFile(sty), "new sty");
  EXPECT_EQ(Nomi(cartella), (std::set<std::string>{nome + ".arr", nome + ".sty"}));

  ScriviFileAtomico(arr + ".tmp0000abce", Arr('m'));
  ScriviFileAtomico(sty + ".tmp0000abce", "newer sty");
  const std::string tagliata = nota.substr(0, nota.find("\nFINE\n") + 6);
  ASSERT_EQ(tagliata, "NOTA 2\nR " + std::to_string(arr.size()) + " " + dir_ + "/x\nFINE\n");
  ScriviFileAtomico(arr + ".ok0000abce", tagliata);
  ASSERT_EQ(CaricaFileArr(arr, f, msg), ArrCaricato);
  EXPECT_TRUE(f.BufFileArr == Arr('n'));
  EXPECT_EQ(LeggiFile(sty), "new sty");
  EXPECT_EQ(Nomi(cartella), (std::set<std::string>{nome + ".arr", nome + ".sty"}));
  EXPECT_TRUE(ui.boxes.empty());
}

// A save through a symbolic link replaces the file the link names, in its folder, with its
// permissions; the link stays a link. A link to a missing file creates that file.
TEST_F(SalvataggioTest, SaveThroughALinkChangesTheFileItNames) {
  fs::create_directory(P("real"));
  ScriviFileAtomico(P("real/vero.arr"), "old arr");
  ScriviFileAtomico(P("real/vero.sty"), "old sty");
  ASSERT_EQ(chmod(P("real/vero.arr").c_str(), 0640), 0);
  fs::create_symlink("real/vero.arr", P("song.arr"));
  fs::create_symlink(P("real/vero.sty"), P("link2.sty"));
  fs::create_symlink("link2.sty", P("song.sty"));  // a chain of two links
  WinImage img = Documento(P("song"), 3);
  ASSERT_EQ(SalvaDoc(img, msg, imp), Salvato);
  EXPECT_TRUE(fs::is_symlink(P("song.arr")));
  EXPECT_TRUE(fs::is_symlink(P("song.sty")));
  EXPECT_EQ(fs::read_symlink(P("song.arr")), "real/vero.arr");
  EXPECT_EQ(LeggiFile(P("real/vero.arr")).substr(100, 8), "00000003");
  EXPECT_EQ(LeggiFile(P("real/vero.sty")).substr(96, 8), "00000003");
  struct stat s {};
  ASSERT_EQ(stat(P("real/vero.arr").c_str(), &s), 0);
  EXPECT_EQ(s.st_mode & 07777, 0640u);
  EXPECT_EQ(Nomi(P("real")), (std::set<std::string>{"vero.arr", "vero.sty"}));
  EXPECT_EQ(Nomi(dir_), (std::set<std::string>{"real", "song.arr", "song.sty", "link2.sty"}));

  fs::create_symlink("real/nuovo.arr", P("dangling.arr"));
  ScriviFileAtomico(P("dangling.arr"), "created");
  EXPECT_TRUE(fs::is_symlink(P("dangling.arr")));
  EXPECT_EQ(LeggiFile(P("real/nuovo.arr")), "created");
}

// Runs corpo in a child process with the identity of "nobody" (65534), as a normal user. The
// child's exit status is the result; 77 when the identity could not be taken.
int ComeUtenteNormale(const std::function<int()>& corpo) {
  const pid_t figlio = fork();
  if (figlio < 0) return 77;
  if (figlio == 0) {
    if (getuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) _exit(77);
    _exit(corpo());
  }
  int stato = 0;
  waitpid(figlio, &stato, 0);
  return WIFEXITED(stato) ? WEXITSTATUS(stato) : 99;
}

// A file the user may not write is refused with the writing error, by every saver, and never
// replaced; a file the user may write keeps its permissions.
TEST_F(SalvataggioTest, AFileTheUserMayNotWriteIsRefusedAndNeverReplaced) {
  ASSERT_EQ(chmod(dir_.c_str(), 0777), 0);  // the folder itself may be written by anyone
  ScriviFileAtomico(P("ro.arr"), "read-only arr");
  ScriviFileAtomico(P("mine.arr"), "mine");
  ASSERT_EQ(chmod(P("ro.arr").c_str(), 0444), 0);
  ASSERT_EQ(chmod(P("mine.arr").c_str(), 0640), 0);
  if (getuid() == 0) {
    ASSERT_EQ(chown(P("ro.arr").c_str(), 65534, 65534), 0);  // even its owner may not write it
    ASSERT_EQ(chown(P("mine.arr").c_str(), 65534, 65534), 0);
  }
  const std::string dir = dir_;
  const int esito = ComeUtenteNormale([&] {
    if (geteuid() == 0) return 77;
    int errori = 0;
    ScriptedPrompts ui2;
    Messaggi msg2{ui2};
    StatoFile f2;
    // File > Save (the shared disk-error routine) and the window's own save.
    WinImage a = WinImage::ArrU(dir + "/ro", Arr('n'), Pcg("KORG"), false, 1, 1);
    a.SetArrModificati(true);
    if (SalvaDoc(a, msg2, imp) != NonSalvato) errori |= 1;
    if (SalvaFileArr(a, f2, msg2) != NonSalvato) errori |= 2;
    if (ui2.boxes.size() != 2 || ui2.boxes[0].testo != "Errore di scrittura su disco" ||
        ui2.boxes[1].testo != "Errore di scrittura su disco" || ui2.boxes[0].titolo != "Salva ro.arr" ||
        ui2.boxes[1].titolo != kTitoloApp)
      errori |= 4;
    if (!a.ArrModificati()) errori |= 8;
    WinImage m = WinImage::ArrU(dir + "/mine", Arr('m'), Pcg("KORG"), false, 1, 1);
    if (SalvaDoc(m, msg2, imp) != Salvato) errori |= 16;
    return errori;
  });
  if (esito == 77) GTEST_SKIP() << "cannot run as a normal user here (no privilege to drop, or running as root without it)";
  EXPECT_EQ(esito, 0);
  EXPECT_EQ(LeggiFile(P("ro.arr")), "read-only arr");
  EXPECT_TRUE(LeggiFile(P("mine.arr")) == Arr('m'));
  struct stat s {};
  ASSERT_EQ(stat(P("ro.arr").c_str(), &s), 0);
  EXPECT_EQ(s.st_mode & 07777, 0444u);
  ASSERT_EQ(stat(P("mine.arr").c_str(), &s), 0);
  EXPECT_EQ(s.st_mode & 07777, 0640u);
  if (getuid() == 0) {
    EXPECT_EQ(s.st_uid, 65534u);
  }
  EXPECT_EQ(Nomi(dir_), (std::set<std::string>{"ro.arr", "mine.arr"}));
}

// A document on a read-only disk: refused with the writing error, the file left as it was. The
// disk is a small file system mounted read-only in a mount namespace of a child process.
TEST_F(SalvataggioTest, ADocumentOnAReadOnlyDiskIsRefusedWithTheWritingError) {
  const std::string punto = P("disco");
  fs::create_directory(punto);
  const pid_t figlio = fork();
  ASSERT_GE(figlio, 0);
  if (figlio == 0) {
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("vuded21", punto.c_str(), "tmpfs", 0, "size=1m") != 0)
      _exit(77);
    int errori = 0;
    try {
      ScriviFileAtomico(punto + "/song.arr", "old");
    } catch (const FileError&) {
      _exit(78);
    }
    if (mount(nullptr, punto.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) _exit(77);
    ScriptedPrompts ui2;
    Messaggi msg2{ui2};
    StatoFile f2;
    WinImage a = WinImage::ArrU(punto + "/song", Arr('n'), Pcg("KORG"), false, 1, 1);
    a.SetArrModificati(true);
    if (SalvaDoc(a, msg2, imp) != NonSalvato) errori |= 1;
    if (SalvaFileArr(a, f2, msg2) != NonSalvato) errori |= 2;
    if (ui2.Testi() != std::vector<std::string>{"Errore di scrittura su disco", "Errore di scrittura su disco"}) errori |= 4;
    try {
      if (LeggiFile(punto + "/song.arr") != "old") errori |= 8;
    } catch (const FileError&) {
      errori |= 16;
    }
    _exit(errori);
  }
  int stato = 0;
  waitpid(figlio, &stato, 0);
  ASSERT_TRUE(WIFEXITED(stato));
  if (WEXITSTATUS(stato) == 77) GTEST_SKIP() << "no read-only file system can be mounted here (needs a mount namespace)";
  EXPECT_EQ(WEXITSTATUS(stato), 0);
}

// A named pipe, a folder or a device where a document should be: the loaders answer at once with
// a reading error (the arrangement loader's names the file) and leave it in place; a save refuses
// to replace it (writing error).
TEST_F(SalvataggioTest, PathsThatAreNotRegularFilesAreNeverWaitedOnNorDeleted) {
  ASSERT_EQ(mkfifo(P("i5ArrA").c_str(), 0644), 0);
  int esito = -1;
  EXPECT_TRUE(EntroUnSecondo([&] { esito = CaricaFileArr(P("i5ArrA"), f, msg); }, P("i5ArrA")));
  EXPECT_EQ(esito, ArrNonValido);
  ASSERT_EQ(mkfifo(P("song.sty").c_str(), 0644), 0);
  EXPECT_TRUE(EntroUnSecondo([&] { esito = CaricaFileSty(P("song.sty"), f, msg); }, P("song.sty")));
  EXPECT_EQ(esito, StyNonValido);
  ASSERT_EQ(mkfifo(P("VorqBv10").c_str(), 0644), 0);
  std::string ultimo = "x";
  EXPECT_TRUE(EntroUnSecondo([&] { ultimo = LeggiUltimoSty(msg, P("VorqBv10")); }, P("VorqBv10")));
  EXPECT_EQ(ultimo, "");
  ASSERT_EQ(ui.Testi(), (std::vector<std::string>{"Formato dati i5ArrA errato", "Errore di lettura da disco",
                                                   "Errore di lettura da disco"}));
  EXPECT_EQ(ui.boxes[0].titolo, "Apertura di i5ArrA");
  fs::create_directory(P("dir.arr"));
  EXPECT_THROW(LeggiFile(P("dir.arr")), FileError);
  EXPECT_THROW(LeggiFile("/dev/null"), FileError);

  // Saving over them: the whole save is refused, the arrangement file is not written either.
  ui.boxes.clear();
  WinImage img = Documento(P("song"), 1);
  EXPECT_TRUE(EntroUnSecondo([&] { esito = SalvaDoc(img, msg, imp); }, P("song.sty")));
  EXPECT_EQ(esito, NonSalvato);
  ASSERT_EQ(ui.Testi(), (std::vector<std::string>{"Errore di scrittura su disco"}));
  EXPECT_EQ(ui.boxes[0].titolo, "Apertura di song.sty");
  EXPECT_TRUE(fs::is_fifo(P("i5ArrA")));
  EXPECT_TRUE(fs::is_fifo(P("song.sty")));
  EXPECT_TRUE(fs::is_fifo(P("VorqBv10")));
  EXPECT_EQ(Nomi(dir_), (std::set<std::string>{"i5ArrA", "song.sty", "VorqBv10", "dir.arr"}));
}

// The instance file is read at its record's length and written back at exactly that length,
// however large the file is (a sparse file of 3 GB).
TEST_F(SalvataggioTest, AHugeInstanceFileIsReadAtItsLengthAndWrittenBackAt145Bytes) {
  std::string rec(145, '\0');
  rec.replace(0, 8, "VorqBv10");
  rec.replace(50, 24, "Old Style               ");
  ScriviFileAtomico(P("VorqBv10"), rec);
  ASSERT_EQ(truncate(P("VorqBv10").c_str(), 3LL << 30), 0);
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(LeggiUltimoSty(msg, P("VorqBv10")), "Old Style");
  WinImage img = Documento(P("New Style"), 1);
  EXPECT_EQ(SalvaUltimoSty(img, msg, P("VorqBv10")), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2));
  const std::string dopo = LeggiFile(P("VorqBv10"));
  ASSERT_EQ(dopo.size(), 145u);
  EXPECT_EQ(dopo.substr(0, 8), "VorqBv10");
  EXPECT_EQ(dopo.substr(50, 24), "New Style               ");
  EXPECT_TRUE(ui.boxes.empty());
}

}  // namespace
}  // namespace vuded
