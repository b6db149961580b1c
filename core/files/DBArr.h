#pragma once
// The arrangement database "i5DBArr" in the system folder: one record of 27221 bytes that gives
// every arrangement file of one working folder a numeric ID from 3 to 999 (IDs 1 and 2 are the
// banks A and B). Layout (0-based offsets):
//   0-6        "i5DBArr", then zero bytes to 25 (the rest of entry slot 1)
//   26-51      entry slot 2, always empty
//   26 (e-1)   entry slot e = 3..999: 24 bytes of name (without folder and ".arr", space padded;
//              an empty entry has a zero byte first), 2 bytes of ID, low byte first
//   25971 + d  ID-in-use map: 1 when ID d (3..999) is given
//   26971      working folder, 250 bytes, space padded, without a trailing "/"
// Used entries are slots 3..2+n without a gap, in ascending order of their upper-case names.
//
// Every read and write goes through the file layer; the record is never read past the file's
// end, and every entry's ID is range-checked before it indexes the map.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vuded {

class Messaggi;
struct StatoFile;

constexpr std::size_t kLenRecDBArr = 27221;
constexpr int kMaxDBArr = 999;       // the last entry slot and the highest ID
constexpr int kPrimoIDArr = 3;       // the first entry slot and the lowest ID
constexpr int kNumEntryDBArr = kMaxDBArr - kPrimoIDArr + 1;  // 997
constexpr std::size_t kLenEntryDBArr = 26;
constexpr std::size_t kLenNomeDBArr = 24;
constexpr std::size_t kOffMappaDBArr = 25971;  // + d: the map byte of ID d
constexpr std::size_t kOffDirDBArr = 26971;
constexpr std::size_t kLenDirDBArr = 250;
inline constexpr std::string_view kFirmaDBArr = "i5DBArr";

// Message code of a full database ("i5DBArr full: not more than 997 files").
constexpr int kErrDBArrPieno = 36;
// Message code of entries left out for their names ("Invalid file name in i5DBArr: entry left out").
constexpr int kErrNomeDBArr = 38;

// ---------------------------------------------------------------------------------------------
// The record

// A record with the signature, every slot empty, the map clear and the folder dir.
std::string NuovoRecordDBArr(const std::string& dir);
bool FirmaDBArr(const std::string& rec);
// The working folder, trailing spaces removed.
std::string DirDBArr(const std::string& rec);
// Slot e (3..999): empty (zero byte first), its name (24 characters, trailing spaces removed) and
// its ID (0 for a slot outside 3..999).
bool EntryVuotaDBArr(const std::string& rec, int e);
std::string NomeEntryDBArr(const std::string& rec, int e);
int IDEntryDBArr(const std::string& rec, int e);
bool IDValidoDBArr(int id);
// Whether an entry's name (trailing spaces removed) can stand for a file of the working folder:
// not empty, no zero byte (the path would end there and name another file), no "/", and neither
// "." nor "..". The file is edited or copied from elsewhere: every name is checked before a path
// is built from it, and an entry that fails names no file.
bool NomeValidoDBArr(std::string_view nome);
// The key a name is compared and sorted by, as the field stores it: cut to 24 characters,
// trailing spaces removed, upper case.
std::string ChiaveDBArr(std::string_view nome);
// Number of used entries (slots 3.. up to the first empty one).
int NumeroEntryDBArr(const std::string& rec);

// The slot whose name matches nome (by ChiaveDBArr), or 0. libero gets the first empty slot
// (0 when all 997 are used).
int CercaNomeDBArr(const std::string& rec, std::string_view nome, int& libero);
// The slot of ID id (scan stops at the first entry whose ID is 0), or 0.
int CercaIDDBArr(const std::string& rec, int id);

// Puts nome into its sorted place with the lowest free ID and returns that ID; 0 when the
// database is full (the record is unchanged). An ID is free when no listed entry has it, whatever
// its byte in the map says (a damaged map never fills the database). The caller has checked that
// the name is not listed.
int InserisciDBArr(std::string& rec, std::string_view nome);
// Removes the entry of slot e: its ID is freed (when it is a valid ID), the following entries
// move down one slot, slot 999 ends empty.
void RimuoviEntryDBArr(std::string& rec, int e);

// The rows the database editor lists: " 1<tab>i5ArrA", " 2<tab>i5ArrB", then Str(ID) <tab>
// name ".arr" for slots 3, 4, ... up to the first empty slot or ID 0. Row r >= 2 is slot r + 1.
std::vector<std::string> RigheDBArr(const std::string& rec);
// The count label: Str(rows) & "/999".
std::string ContoDBArr(std::size_t righe);

// ---------------------------------------------------------------------------------------------
// The file

// How reading the database file ended.
enum class EsitoDBArr {
  Valido,        // the record is read and carries the signature
  Assente,       // missing, or empty (an empty file is deleted)
  Danneggiato,   // shorter than the record, without the signature, or with a working folder that is
                 // no full path (a zero byte in it, or not beginning with "/")
  NonFile,       // the path is not a regular file (a folder, a pipe, a device): never opened
  NonLeggibile,  // a read error (errore holds its number)
};

// The database file's path in the system folder; "" when the folder cannot be made.
std::string PathDBArr();
// Reads the record into rec (rec is replaced only for Valido and Danneggiato of full length).
EsitoDBArr LeggiDBArr(const std::string& path, std::string& rec, int* errore = nullptr);
// Writes the record through the safe writer; a failure goes to ErroreDisco under titolo
// (Retry repeats). True when written.
bool ScriviDBArr(const std::string& path, const std::string& rec, Messaggi& msg, const std::string& titolo);

// The start-up check: 0 when a non-empty database file exists (its record, at most 27221 bytes
// read, zero padded, is in f.BufDBArr) or when the path is there but is not a regular file (left
// as it is: the database commands then say so when the user asks for them), 1 when it is absent
// or empty (deleted). Shows nothing; the signature is not examined.
int VerificaDBArr(StatoFile& f);

// The ID of the arrangement file at path (without extension), 0 when it has none. While the
// editor is open its record in f.BufDBArr is used, else the file is read into it. Shows nothing.
int CercaIDArr(const std::string& path, StatoFile& f, bool editDBArrAperto);

// What the database procedures ask of the windows.
struct AgganciDBArr {
  // A new database was created: enable the database menus.
  std::function<void()> AbilitaMenu;
  // The record in f.BufDBArr has changed: refill the open editor.
  std::function<void()> AggiornaEditor;
  // Progress of a long run (done, total); the window keeps painting here.
  std::function<void(int, int)> Progresso;
};

// Adds the file f.DirCorrente / f.NomeFileArr and sets f.IDArr: a missing database is created
// after the question (code 3); a file of another folder changes nothing; a listed name gives its
// ID; a full database is refused with a message and gets no ID; a name no entry may hold ("." or
// "..") is refused with its message and changes nothing. Returns this file's ID, 0 when it gets
// none: where the file is not looked up (another folder, the question declined, a refused name, a
// database that cannot be read or written) f.IDArr keeps an earlier file's ID, so the result, never
// f.IDArr, is what to show for this file.
int AddDBArr(StatoFile& f, Messaggi& msg, bool editDBArrAperto, const AgganciDBArr& agganci = {});

// The clean-up: every listed file is read; an entry whose file is missing, empty (deleted) or not
// an arrangement file is removed. An entry whose name fails NomeValidoDBArr is removed without any
// file being touched, and reported once. Only empty arrangement files of the working folder are
// ever deleted. The record is written back when it changed. Returns the number of entries
// removed, or -1 when it stopped on a message.
int AggiornaDBArr(StatoFile& f, Messaggi& msg, const AgganciDBArr& agganci = {});

// Add All of the editor: each name (without ".arr") not yet listed is added in sorted place with
// the lowest free ID, into f.BufDBArr, then the record is written once. A full database stops the
// adding with its message; names that fail NomeValidoDBArr ("." and "..") are left out, reported
// once. Returns the number of names added, or -1 when the database file is empty or missing (then
// deleted), damaged or unreadable.
int AddTuttiDBArr(StatoFile& f, Messaggi& msg, const std::vector<std::string>& nomi,
                  const AgganciDBArr& agganci = {});

// The arrangement files of a folder ("*.arr", the extension in any case), by name without
// extension, sorted. Empty when the folder cannot be listed.
std::vector<std::string> FileArrNellaCartella(const std::string& dir);

// The file an entry's name stands for in folder dir: dir/nome.arr; else the same name with the
// extension in another case; else, for a name that fills the 24-character field, the first file
// (sorted) whose name cut to 24 characters is that name; else dir/nome.arr. The folder is
// listed at the first Path.
class IndiceCartellaArr {
 public:
  explicit IndiceCartellaArr(const std::string& dir);
  std::string Path(const std::string& nome);

 private:
  void Elenca();
  bool letta_ = false;
  std::string dir_;
  std::vector<std::string> file_;  // names as on disk, sorted
  // Files whose name is longer than the field: (the name cut to 24, trailing spaces removed; the
  // file's name), sorted.
  std::vector<std::pair<std::string, std::string>> lunghi_;
  bool elencata_ = false;
};

}  // namespace vuded
