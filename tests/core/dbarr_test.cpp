// The arrangement database: the record's bytes, IDs, sorted places, the file's states, the
// start-up check, lookup, addition, the clean-up and Add All.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/files/DBArr.h"
#include "core/files/FileArr.h"
#include "core/files/FileLayer.h"
#include "core/messages/Messaggi.h"
#include "core/messages/ScriptedPrompts.h"
#include "support/CartellaProva.h"
#include "support/FileProva.h"

namespace vuded {
namespace {

// The bytes of slot e (3..999) as the format defines them: 24 name bytes, space padded, then the
// ID low byte first.
std::string Entry(const std::string& nome, int id) {
  std::string s = nome;
  s.resize(24, ' ');
  s += static_cast<char>(id % 256);
  s += static_cast<char>(id / 256);
  return s;
}

const std::string kVuota = std::string(1, '\0') + std::string(23, ' ') + std::string(2, '\0');

// n entries "F000", "F001"... with the IDs 3, 4... in order.
std::vector<std::pair<std::string, int>> VociNumerate(int n) {
  std::vector<std::pair<std::string, int>> voci;
  for (int i = 0; i < n; ++i) {
    char nome[8];
    std::snprintf(nome, sizeof nome, "F%03d", i);
    voci.emplace_back(nome, 3 + i);
  }
  return voci;
}

class DBArrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cartella_.ComeSistema("sys");
    std::filesystem::create_directories(lavoro_);
    msg.ImpostaLingua(2);
  }
  void ScriviDB(const std::string& bytes) { ScriviFileAtomico(db_, bytes); }
  std::string LeggiDB() { return LeggiFile(db_); }
  void Arr(const std::string& nome, const std::string& bytes) { ScriviFileAtomico(lavoro_ + "/" + nome, bytes); }
  int Aggiungi(const std::string& nome, const std::string& dir = "") {
    f.DirCorrente = dir.empty() ? lavoro_ : dir;
    f.NomeFileArr = nome;
    return AddDBArr(f, msg, false);
  }

  CartellaProva cartella_{"db"};
  const std::string base_{cartella_.dir};
  const std::string sys_{cartella_.P("sys")};
  const std::string lavoro_{cartella_.P("lavoro")};
  const std::string db_{sys_ + "/i5DBArr"};
  ScriptedPrompts ui;
  Messaggi msg{ui};
  StatoFile f;
};

TEST_F(DBArrTest, NewDatabaseRecordBytes) {
  // No database: the question, then the record with its one entry.
  ui.risposte = {RispostaSi};
  bool menu = false;
  f.DirCorrente = lavoro_;
  f.NomeFileArr = "Song";
  AgganciDBArr agganci;
  agganci.AbilitaMenu = [&] { menu = true; };
  EXPECT_EQ(AddDBArr(f, msg, false, agganci), 3);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].titolo, "Edit i5DBArr");
  EXPECT_EQ(ui.boxes[0].testo, "Choose the directory of the opened file as working directory of i5DBArr ?");
  EXPECT_TRUE(menu);

  const std::string r = LeggiDB();
  ASSERT_EQ(r.size(), 27221u);
  EXPECT_EQ(r.substr(0, 26), std::string("i5DBArr") + std::string(19, '\0'));
  EXPECT_EQ(r.substr(26, 26), kVuota);                                              // slot 2
  EXPECT_EQ(r.substr(52, 26), std::string("Song") + std::string(20, ' ') + "\x03" + std::string(1, '\0'));
  EXPECT_EQ(r.substr(78, 26), kVuota);                                              // slot 4
  EXPECT_EQ(r.substr(25948, 26), kVuota);                                           // slot 999
  EXPECT_EQ(r.substr(25974, 3), std::string("\x01\0\0", 3));                        // map of IDs 3, 4, 5
  EXPECT_EQ(r.substr(26970, 1), std::string(1, '\0'));                              // map of ID 999
  EXPECT_EQ(r.substr(26971), lavoro_ + std::string(250 - lavoro_.size(), ' '));
  EXPECT_EQ(r, RecordDBArrProva({{"Song", 3}}, lavoro_));
  EXPECT_EQ(f.BufDBArr, r);

  // No: nothing is created; the file gets no ID and the last one stays.
  std::filesystem::remove(db_);
  ui.risposte = {RispostaNo};
  f.IDArr = 7;
  EXPECT_EQ(Aggiungi("Other"), 0);
  EXPECT_EQ(f.IDArr, 7);
  EXPECT_FALSE(std::filesystem::exists(db_));
}

TEST_F(DBArrTest, AdditionsSortByUpperCaseNameAndTakeTheLowestFreeID) {
  ScriviDB(RecordDBArrProva({{"A", 3}, {"C", 4}}, lavoro_));
  // "b" goes between A and C with the lowest free ID, 5; "a" before B is already listed as A.
  EXPECT_EQ(Aggiungi("b"), 5);
  EXPECT_EQ(LeggiDB(), RecordDBArrProva({{"A", 3}, {"b", 5}, {"C", 4}}, lavoro_));
  const std::string prima = LeggiDB();
  EXPECT_EQ(Aggiungi("a"), 3);  // listed in another case: its ID, the file unchanged
  EXPECT_EQ(LeggiDB(), prima);

  // A gap in the IDs is filled first, whatever the place in the list.
  ScriviDB(RecordDBArrProva({{"A", 3}, {"B", 5}, {"D", 6}}, lavoro_));
  EXPECT_EQ(Aggiungi("Z"), 4);
  EXPECT_EQ(Aggiungi("0"), 7);
  EXPECT_EQ(LeggiDB(), RecordDBArrProva({{"0", 7}, {"A", 3}, {"B", 5}, {"D", 6}, {"Z", 4}}, lavoro_));

  // A file of another folder changes nothing, shows nothing, gets no ID and leaves the last ID as
  // it was.
  const std::string adesso = LeggiDB();
  f.IDArr = 42;
  EXPECT_EQ(Aggiungi("New", base_), 0);
  EXPECT_EQ(f.IDArr, 42);
  EXPECT_EQ(LeggiDB(), adesso);
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(DBArrTest, IDsAboveTwoHundredFiftyFiveAreStoredLowByteFirst) {
  const auto voci = VociNumerate(256);  // IDs 3..258
  ScriviDB(RecordDBArrProva(voci, lavoro_));
  EXPECT_EQ(Aggiungi("G"), 259);
  const std::string r = LeggiDB();
  // Slot 3 + 256 = 259, at offset 26 * 258.
  EXPECT_EQ(r.substr(26 * 258, 26), std::string("G") + std::string(23, ' ') + "\x03\x01");
  EXPECT_EQ(r[25971 + 259], '\x01');
}

TEST_F(DBArrTest, FullDatabaseRefusesWithAMessageAndWritesNothing) {
  const auto voci = VociNumerate(997);
  const std::string pieno = RecordDBArrProva(voci, lavoro_);
  ScriviDB(pieno);
  f.IDArr = 12;
  EXPECT_EQ(Aggiungi("Extra"), 0);
  EXPECT_EQ(f.IDArr, 0);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].testo, "File i5DBArr full: not more than 997 files");
  EXPECT_EQ(ui.boxes[0].titolo, "Reading i5DBArr");
  EXPECT_EQ(LeggiDB(), pieno);
}

// A map that marks every ID as given beside three entries (a damaged map): the IDs no entry holds
// are free, the database is not full. The map's bytes stay as they were, the new ID's set.
TEST_F(DBArrTest, ADamagedMapNeverFillsTheDatabase) {
  std::string r = RecordDBArrProva({{"A", 3}, {"B", 7}, {"C", 9}}, lavoro_);
  for (int d = 3; d <= 999; ++d) r[static_cast<std::size_t>(25971 + d)] = '\1';
  ScriviDB(r);
  EXPECT_EQ(AddTuttiDBArr(f, msg, {"D", "E"}), 2);
  EXPECT_TRUE(ui.boxes.empty());
  std::string atteso = RecordDBArrProva({{"A", 3}, {"B", 7}, {"C", 9}, {"D", 4}, {"E", 5}}, lavoro_);
  atteso.replace(25974, 997, std::string(997, '\1'));
  EXPECT_EQ(LeggiDB(), atteso);
  EXPECT_EQ(Aggiungi("F"), 6);  // the addition of one file alike
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(DBArrTest, RemovingSlotThreeOfAFullDatabase) {
  const auto voci = VociNumerate(997);
  std::string r = RecordDBArrProva(voci, lavoro_);
  RimuoviEntryDBArr(r, 3);
  std::vector<std::pair<std::string, int>> dopo(voci.begin() + 1, voci.end());
  std::string atteso = RecordDBArrProva(dopo, lavoro_);
  EXPECT_EQ(r, atteso);
  EXPECT_EQ(r.substr(26 * 998, 26), kVuota);  // slot 999
}

TEST_F(DBArrTest, EveryEntryIsRangeChecked) {
  // Slot 3 carries ID 1000 (E8h 03h): its map byte would be the first byte of the folder field.
  std::string r = RecordDBArrProva({{"A", 3}, {"B", 4}}, lavoro_);
  r[52 + 24] = '\xE8';
  r[52 + 25] = '\x03';
  RimuoviEntryDBArr(r, 3);
  EXPECT_EQ(r.substr(26971), lavoro_ + std::string(250 - lavoro_.size(), ' '));
  EXPECT_EQ(r.substr(52, 26), Entry("B", 4));

  // A lookup never gives an ID outside 3..999; the editor's rows stop at an entry without one.
  std::string z = RecordDBArrProva({{"A", 3}}, lavoro_);
  z[52 + 24] = '\0';
  z[52 + 25] = '\x10';  // 4096
  ScriviDB(z);
  EXPECT_EQ(CercaIDArr(lavoro_ + "/A", f, false), 0);
  std::string zero = RecordDBArrProva({{"A", 3}, {"B", 4}}, lavoro_);
  zero[78 + 24] = '\0';
  EXPECT_EQ(RigheDBArr(zero), (std::vector<std::string>{" 1\ti5ArrA", " 2\ti5ArrB", " 3\tA.arr"}));
}

TEST_F(DBArrTest, ShortOrNonRegularDatabaseIsReportedNeverReadPastItsEnd) {
  enum Tipo { File, Cartella, Pipe };
  struct Caso {
    const char* nome;
    std::string dati;
    Tipo tipo;
    const char* testo;
  };
  const std::string senzaFirma = "I5DBARR" + RecordDBArrProva({}, lavoro_).substr(7);
  // The working folder cut by a zero byte would name another folder.
  const std::string dirTagliata = RecordDBArrProva({}, lavoro_ + std::string(1, '\0') + "/x");
  const Caso casi[] = {
      {"short", std::string("i5DBArr") + std::string(100, '\0'), File, "Error reading i5DBArr"},
      {"no signature", senzaFirma, File, "Error reading i5DBArr"},
      {"zero byte in the folder", dirTagliata, File, "Error reading i5DBArr"},
      {"a folder", "", Cartella, "Error reading i5DBArr"},
      {"a pipe", "", Pipe, "Error reading i5DBArr"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    std::filesystem::remove_all(db_);
    if (c.tipo == Cartella)
      std::filesystem::create_directory(db_);
    else if (c.tipo == Pipe)
      ASSERT_EQ(::mkfifo(db_.c_str(), 0644), 0);
    else
      ScriviDB(c.dati);
    ui.boxes.clear();
    f.IDArr = 9;
    Aggiungi("Song");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].testo, c.testo);
    EXPECT_EQ(ui.boxes[0].titolo, "Reading i5DBArr");
    EXPECT_EQ(AggiornaDBArr(f, msg), -1);
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[1].testo, c.testo);
    EXPECT_EQ(CercaIDArr(lavoro_ + "/Song", f, false), 0);
    if (c.tipo == File) {
      EXPECT_EQ(LeggiDB(), c.dati);
    } else {
      EXPECT_EQ(std::filesystem::is_directory(db_), c.tipo == Cartella);  // left as it was
      EXPECT_EQ(std::filesystem::is_fifo(db_), c.tipo == Pipe);
    }
  }
  // The short file gives no ID; the unreadable one leaves it as it was.
  EXPECT_EQ(f.IDArr, 9);
}

TEST_F(DBArrTest, StartUpCheck) {
  EXPECT_EQ(VerificaDBArr(f), 1);  // absent
  ScriviDB("");
  EXPECT_EQ(VerificaDBArr(f), 1);  // empty: deleted
  EXPECT_FALSE(std::filesystem::exists(db_));
  const std::string senzaFirma = "xxxxxxx" + RecordDBArrProva({}, lavoro_).substr(7);
  ScriviDB(senzaFirma);
  EXPECT_EQ(VerificaDBArr(f), 0);  // the signature is not examined at start-up
  EXPECT_EQ(f.BufDBArr, senzaFirma);
  // Not a file: left alone, and the database commands stay on to report it when asked.
  std::filesystem::remove(db_);
  std::filesystem::create_directory(db_);
  EXPECT_EQ(VerificaDBArr(f), 0);
  EXPECT_TRUE(std::filesystem::is_directory(db_));
  std::filesystem::remove(db_);
  ASSERT_EQ(::mkfifo(db_.c_str(), 0644), 0);
  EXPECT_EQ(VerificaDBArr(f), 0);
  EXPECT_TRUE(std::filesystem::is_fifo(db_));
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(DBArrTest, LongNamesAreComparedAsStored) {
  const std::string lungo = "A very long arrangement file name";  // 33 characters
  Arr(lungo + ".arr", vuded::Arr('x'));
  ScriviDB(RecordDBArrProva({{"B", 3}}, lavoro_));
  EXPECT_EQ(Aggiungi(lungo), 4);
  EXPECT_EQ(LeggiDB(), RecordDBArrProva({{"A very long arrangement ", 4}, {"B", 3}}, lavoro_));
  // Found again by lookup and by a further addition, which adds nothing.
  const std::string prima = LeggiDB();
  EXPECT_EQ(Aggiungi(lungo), 4);
  EXPECT_EQ(LeggiDB(), prima);
  EXPECT_EQ(CercaIDArr(lavoro_ + "/" + lungo, f, false), 4);
  // The clean-up finds its file and keeps it (B has no file and goes).
  Arr("B.arr", "");
  EXPECT_EQ(AggiornaDBArr(f, msg), 1);
  EXPECT_EQ(LeggiDB(), RecordDBArrProva({{"A very long arrangement ", 4}}, lavoro_));
}

TEST_F(DBArrTest, LookupUsesTheEditorsRecordWhileItIsOpen) {
  ScriviDB(RecordDBArrProva({{"Song", 3}}, lavoro_));
  EXPECT_EQ(CercaIDArr(lavoro_ + "/song", f, false), 3);
  EXPECT_EQ(CercaIDArr(base_ + "/Song", f, false), 0);  // another folder
  f.BufDBArr = RecordDBArrProva({{"Song", 8}}, lavoro_);
  EXPECT_EQ(CercaIDArr(lavoro_ + "/Song", f, true), 8);
  std::filesystem::remove(db_);
  EXPECT_EQ(CercaIDArr(lavoro_ + "/Song", f, false), 0);
  EXPECT_FALSE(std::filesystem::exists(db_));
}

TEST_F(DBArrTest, CleanUpRemovesEntriesOfMissingEmptyAndBadFiles) {
  Arr("Alpha.arr", vuded::Arr('a'));
  Arr("Empty.arr", "");
  std::string senzaKorg = vuded::Arr('k');
  senzaKorg[0] = 'X';
  Arr("Bad.arr", senzaKorg);
  std::string nomiDiversi = vuded::Arr('n');
  nomiDiversi[672] = 'Z';
  Arr("Names.arr", nomiDiversi);
  Arr("Short.arr", vuded::Arr('s').substr(0, 9000));
  Arr("UPPER.ARR", vuded::Arr('u'));
  ScriviDB(RecordDBArrProva({{"Alpha", 5}, {"Bad", 3}, {"Empty", 4}, {"Gone", 6}, {"Names", 7}, {"Short", 8},
                            {"UPPER", 9}},
                           lavoro_));
  std::vector<std::pair<int, int>> passi;
  bool editor = false;
  AgganciDBArr agganci;
  agganci.Progresso = [&](int fatto, int totale) { passi.emplace_back(fatto, totale); };
  agganci.AggiornaEditor = [&] { editor = true; };
  EXPECT_EQ(AggiornaDBArr(f, msg, agganci), 5);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(LeggiDB(), RecordDBArrProva({{"Alpha", 5}, {"UPPER", 9}}, lavoro_));
  EXPECT_EQ(f.BufDBArr, LeggiDB());
  EXPECT_FALSE(std::filesystem::exists(lavoro_ + "/Empty.arr"));  // the empty file is deleted
  EXPECT_TRUE(std::filesystem::exists(lavoro_ + "/Bad.arr"));      // a bad one is left alone
  EXPECT_FALSE(std::filesystem::exists(lavoro_ + "/Gone.arr"));    // the probe creates nothing
  EXPECT_EQ(passi.size(), 7u);
  EXPECT_EQ(passi.back(), std::make_pair(7, 7));
  EXPECT_TRUE(editor);

  // Nothing to remove: the file is not written again.
  struct stat prima {};
  struct stat dopo {};
  ::stat(db_.c_str(), &prima);
  EXPECT_EQ(AggiornaDBArr(f, msg), 0);
  ::stat(db_.c_str(), &dopo);
  EXPECT_EQ(prima.st_ino, dopo.st_ino);
  EXPECT_TRUE(ui.boxes.empty());

  // Absent database: "File not found".
  std::filesystem::remove(db_);
  EXPECT_EQ(AggiornaDBArr(f, msg), -1);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].testo, "File not found");
}

TEST_F(DBArrTest, CleanUpStopsWithoutWritingOnAnUnreadableFile) {
  Arr("Alpha.arr", vuded::Arr('a'));
  std::filesystem::create_directory(lavoro_ + "/Dir.arr");
  const std::string r = RecordDBArrProva({{"Alpha", 3}, {"Dir", 4}, {"Gone", 5}}, lavoro_);
  ScriviDB(r);
  EXPECT_EQ(AggiornaDBArr(f, msg), -1);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].testo, "Reading Error");
  EXPECT_EQ(ui.boxes[0].titolo, "Reading Dir.arr");
  EXPECT_EQ(LeggiDB(), r);
}

// Entries whose names lead elsewhere: a zero byte (the path would end at "Notes"), a folder on the
// way up or down, "." and "..". Each is removed without any file being touched, reported once;
// the good entries are still cleaned.
TEST_F(DBArrTest, CleanUpTouchesNoFileForAnInvalidName) {
  struct Caso {
    int lingua;
    const char* testo;
    const char* titolo;
  };
  const Caso casi[] = {
      {1, "Nome di file non valido in i5DBArr: voce esclusa", "Lettura di i5DBArr"},
      {2, "Invalid file name in i5DBArr: entry left out", "Reading i5DBArr"},
  };
  const std::string altra = cartella_.P("other");
  std::filesystem::create_directories(altra);
  std::filesystem::create_directories(lavoro_ + "/a");
  // Every file an invalid entry could reach, each empty as the clean-up deletes them.
  const std::vector<std::string> intatti = {lavoro_ + "/Notes", altra + "/Empty.arr", lavoro_ + "/a/b.arr",
                                            lavoro_ + "/..arr", lavoro_ + "/...arr"};
  const std::string notes = std::string("Notes\0", 6);
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.lingua);
    msg.ImpostaLingua(c.lingua);
    ui.boxes.clear();
    for (const std::string& p : intatti) ScriviFileAtomico(p, "");
    Arr("Alpha.arr", vuded::Arr('a'));
    Arr("Empty.arr", "");
    ScriviDB(RecordDBArrProva({{"../other/Empty", 3}, {".", 4}, {"..", 5}, {"Alpha", 6}, {"Empty", 7},
                               {notes, 8}, {"a/b", 9}},
                              lavoro_));
    // Slot 8 as written: "Notes", a zero byte, 18 spaces, ID 8.
    EXPECT_EQ(LeggiDB().substr(52 + 26 * 5, 26), std::string("Notes\0", 6) + std::string(18, ' ') + "\x08" +
                                                      std::string(1, '\0'));
    EXPECT_EQ(AggiornaDBArr(f, msg), 6);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].testo, c.testo);
    EXPECT_EQ(ui.boxes[0].titolo, c.titolo);
    EXPECT_EQ(LeggiDB(), RecordDBArrProva({{"Alpha", 6}}, lavoro_));
    for (const std::string& p : intatti) EXPECT_EQ(LunghezzaFile(p), 0) << p;
    EXPECT_FALSE(std::filesystem::exists(lavoro_ + "/Empty.arr"));  // the good entry's empty file
  }
}

// A working folder cut by a zero byte ("lavoro/Notes" then a zero byte) is a damaged database:
// nothing is read or deleted through it.
TEST_F(DBArrTest, CleanUpTouchesNothingThroughAFolderCutByAZeroByte) {
  Arr("Notes", "");
  const std::string r = RecordDBArrProva({{"Empty", 3}}, lavoro_ + "/Notes" + std::string(1, '\0'));
  ScriviDB(r);
  EXPECT_EQ(AggiornaDBArr(f, msg), -1);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].testo, "Error reading i5DBArr");
  EXPECT_EQ(LunghezzaFile(lavoro_ + "/Notes"), 0);
  EXPECT_EQ(LeggiDB(), r);
}

// Lookups never give an invalid entry's ID; Add All and an addition never make one.
TEST_F(DBArrTest, LookupsAndAdditionsPassInvalidNamesBy) {
  ScriviDB(RecordDBArrProva({{".", 3}, {"Song", 4}}, lavoro_));
  EXPECT_EQ(CercaIDArr(lavoro_ + "/.", f, false), 0);
  EXPECT_EQ(CercaIDArr(lavoro_ + "/Song", f, false), 4);
  f.BufDBArr = RecordDBArrProva({{"..", 5}}, lavoro_);
  EXPECT_EQ(CercaIDArr(lavoro_ + "/..", f, true), 0);
  EXPECT_TRUE(ui.boxes.empty());

  ScriviDB(RecordDBArrProva({{"Song", 4}}, lavoro_));
  EXPECT_EQ(AddTuttiDBArr(f, msg, {".", "..", "x"}), 1);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].testo, "Invalid file name in i5DBArr: entry left out");
  EXPECT_EQ(LeggiDB(), RecordDBArrProva({{"Song", 4}, {"x", 3}}, lavoro_));

  const std::string prima = LeggiDB();
  f.IDArr = 11;
  EXPECT_EQ(Aggiungi(".."), 0);  // no ID for this file
  EXPECT_EQ(f.IDArr, 11);       // the last ID given stays
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[1].testo, "Invalid file name in i5DBArr: entry left out");
  EXPECT_EQ(LeggiDB(), prima);
}

TEST_F(DBArrTest, AddAllStopsAtAFullDatabaseWithOneMessage) {
  auto voci = VociNumerate(996);
  ScriviDB(RecordDBArrProva(voci, lavoro_));
  EXPECT_EQ(AddTuttiDBArr(f, msg, {"X1", "X2", "X3"}), 1);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].testo, "File i5DBArr full: not more than 997 files");
  voci.emplace_back("X1", 999);
  EXPECT_EQ(LeggiDB(), RecordDBArrProva(voci, lavoro_));
}

TEST_F(DBArrTest, AddAllAddsTheUnlistedFilesInSortedPlaces) {
  for (const char* n : {"b.arr", "a.arr", "c.arr", "notes.txt"}) Arr(n, vuded::Arr('x'));
  ScriviDB(RecordDBArrProva({{"b", 3}}, lavoro_));
  f.BufDBArr = LeggiDB();
  const std::vector<std::string> nomi = FileArrNellaCartella(lavoro_);
  EXPECT_EQ(nomi, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(AddTuttiDBArr(f, msg, nomi), 2);
  EXPECT_EQ(LeggiDB(), RecordDBArrProva({{"a", 4}, {"b", 3}, {"c", 5}}, lavoro_));
  EXPECT_EQ(RigheDBArr(f.BufDBArr),
            (std::vector<std::string>{" 1\ti5ArrA", " 2\ti5ArrB", " 4\ta.arr", " 3\tb.arr", " 5\tc.arr"}));
  EXPECT_EQ(ContoDBArr(5), " 5/999");

  // An empty database file met by Add All is deleted and nothing is added.
  ScriviDB("");
  EXPECT_EQ(AddTuttiDBArr(f, msg, nomi), -1);
  EXPECT_FALSE(std::filesystem::exists(db_));
  EXPECT_TRUE(ui.boxes.empty());
}

}  // namespace
}  // namespace vuded
