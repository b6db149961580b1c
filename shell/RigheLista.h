#pragma once
// The lines of the 64-entry lists of the arrangement and program windows: the two-digit code of
// each entry, then a two-character mark, then the 10-character name. No Qt here.
#include <string>
#include <string_view>

namespace vuded {

constexpr int kNumRigheLista = 64;  // entries of a list (an arrangement file, a program bank)
constexpr int kLunRigaLista = 14;   // code (2) + mark (2) + name (10)

// The mark of a line without one: two spaces.
inline constexpr std::string_view kMarcaVuota = "  ";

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

// A line that names nothing: right-trimmed, only its two-character code is left.
bool RigaVuota(std::string_view riga);

}  // namespace vuded
