#pragma once
// List lines of the arrangement windows: the two-digit arrangement code of each entry, the
// 14-character line (code, mark, name) and the arrangement ID as the windows show it.
// Shared by the bank, user-file and new-file windows, the clipboard and find by ID. No Qt here.
#include <string>
#include <string_view>

namespace vuded {

constexpr int kNumArrangement = 64;   // entries of an arrangement file
constexpr int kLunRigaLista = 14;     // code (2) + mark (2) + name (10)
constexpr int kLunNomeArr = 10;

// The mark of a line: two spaces, or " +" for an arrangement of a user file that uses a user style.
inline constexpr std::string_view kMarcaVuota = "  ";
inline constexpr std::string_view kMarcaStileUtente = " +";

// Code of entry i (0..63): "11".."18", "21".."28", ..., "81".."88". Digits 0 and 9 never occur.
// Empty for an index outside 0..63.
std::string CodiceLista(int i);

// The code as a number, as the ID uses it: 11..88 (0 for an index outside 0..63).
int NumeroCodice(int i);

// Index of a code ("34" -> 19); -1 when the text is not a valid code.
int IndiceDaCodice(std::string_view codice);

// The list line of entry i: code, mark, and the name cut or padded with spaces to 10 characters.
std::string RigaLista(int i, std::string_view nome, std::string_view marca = kMarcaVuota);

// The name part of a list line: the line right-trimmed, without its first 4 characters.
std::string NomeDaRiga(std::string_view riga);

// The ID of an arrangement as a number: file number x 100 + code (bank A = 1, bank B = 2, a user
// file its database ID).
int NumeroIDArrangement(int numeroFile, int i);

// The ID as the windows show it: Str(file number) & Str(code), each with its leading blank
// (bank A, first arrangement: " 1 11").
std::string IDArrangement(int numeroFile, int i);

// Style bytes of a 131-byte arrangement record (offsets from the record start).
constexpr int kOffStileRec = 10;       // style number: 0..79 one of the instrument's styles
constexpr int kOffFonteStileRec = 11;  // style source: 0 when the number names the style
constexpr int kNumStiliInterni = 80;

// The instrument style a record names: its style number when that is 0..79 and its source is 0,
// else -1 (no name is shown). A short record names none.
int StileInterno(std::string_view rec);

// Decimal text of n with one leading blank when n is not negative, a minus sign otherwise.
std::string StrNumero(long n);

}  // namespace vuded
