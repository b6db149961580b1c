#pragma once
// The messages to the i5, built as plain bytes (one char per byte, as in StatoMidi::MidiHdr).
// Nothing here sends or logs; the senders in Invio.h put these bytes on the port.
//
// Every builder keeps bit 7 clear in every data byte: a byte of 80h or more inside a
// system-exclusive message would end it on the instrument, and in a channel message it would be
// read as a new status. Values that name something (a parameter, a bank, a program, a note) are
// refused when out of range (std::nullopt); the global channel, a channel and a parameter value
// are masked to their field.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vuded {

// Header bytes of the system-exclusive messages.
constexpr std::uint8_t kSysExInizio = 0xF0;
constexpr std::uint8_t kSysExFine = 0xF7;
constexpr std::uint8_t kIdKorg = 0x42;
constexpr std::uint8_t kModelloI5 = 0x3C;      // parameter change and every dump
constexpr std::uint8_t kModelloModo = 0x39;    // mode change
constexpr std::uint8_t kFnParam = 0x41;
constexpr std::uint8_t kFnDumpArr = 0x64;
constexpr std::uint8_t kFnDumpGlobal = 0x51;
constexpr std::uint8_t kFnDumpProgram = 0x4C;
constexpr std::uint8_t kFnDumpStyle = 0x65;
constexpr std::uint8_t kFnModo = 0x4E;

// Instrument modes (ModoStrumento) and their bytes in the mode change.
enum Modo : int { ModoArrPlay = 0, ModoSongPlay = 1, ModoGlobal = 2 };
std::uint8_t ByteModo(int modo);  // 0Ah, 06h, 04h; ARR PLAY for an unknown mode

constexpr int kLenRigaGlobal = 28;      // bytes of one global-parameter row
constexpr std::size_t kMaxStylePacked = 79960;  // longest packed style stream the i5 takes

// 30h Or the global channel (masked to 0..15).
std::uint8_t ByteCanaleSysEx(int globalChannel);

// Packed length of n source bytes: 8 per full group of 7, 1 + m for a last group of m.
constexpr std::size_t LunghezzaCodifica7Bit(std::size_t n) {
  return 8 * (n / 7) + (n % 7 ? n % 7 + 1 : 0);
}

// 8-to-7-bit packing: each group of up to 7 bytes becomes one byte holding their bits 7 (bit k
// for the group's byte k) followed by the bytes with bit 7 cleared.
std::string Codifica7Bit(std::string_view dati);
// The same, appended to out (no reallocation when out has room).
void Codifica7Bit(std::string_view dati, std::string& out);

// F0 42 3n 3C 41 pp ll hh F7. ll = valore And 7Fh; hh = 7Fh when negativo is 1, else
// valore \ 128 masked to 7 bits (values 0..16383 reach the instrument whole). A parameter
// number outside 0..127 is refused.
std::optional<std::string> MsgSysExParam(int globalChannel, int param, int valore, int negativo);

// F0 42 3n 3C fn, packed data, F7. fn must be a data byte (below 80h).
std::string MsgDump(int globalChannel, std::string_view dati, std::uint8_t fn);
// One global-parameter row: each value taken as a byte (negative values as value + 256).
std::string MsgDumpGlobal(int globalChannel, const std::array<int, kLenRigaGlobal>& riga);

// F0 42 3n 39 4E mm F7.
std::string MsgMode(int globalChannel, int modo);

// Program number of drum-kit entry p (0..15); 0 for any other entry.
int ProgramDrum(int p);

// The audition of entry p of a program or drum window of kind 5..13 on channel canale:
// Bc 00 00 Bc 20 LL Cc PP. rec is the entry's 164-byte record (kinds 12 and 13 only).
// Refused: another kind, p outside 0..63 (drum kinds take any p), a reference record whose bank
// or program byte is 80h or more, a record shorter than 3 bytes.
std::optional<std::string> MsgProgramChange(int kind, int canale, int p, std::string_view rec = {});

// The program selection sent after a program dump: Bc 00 00, Bc 20 01, Cc 40 (packed short
// messages: status | data1 << 8 | data2 << 16).
std::array<std::uint32_t, 3> MsgSelezioneDopoDump(int canale);

// Packed short messages. A note or velocity outside 0..127 is refused.
std::optional<std::uint32_t> MsgNotaOn(int canale, int nota, int velocity);
std::optional<std::uint32_t> MsgNotaOff(int canale, int nota, int velocity);
std::uint32_t MsgAllNotesOff(int canale);
// Control change Bc cc vv and pitch bend Ec ll mm (ll the low, mm the high data byte). A
// controller number or a data byte outside 0..127 is refused.
std::optional<std::uint32_t> MsgControlChange(int canale, int controller, int valore);
std::optional<std::uint32_t> MsgPitchBend(int canale, int lsb, int msb);
// The bytes of a packed short message (n of them).
std::string ByteMsgCorto(std::uint32_t msg, int n);

// The monitor echo of a message: per byte two upper-case hex digits and a blank, then CR LF
// twice.
std::string TestoMonitor(std::string_view messaggio);

}  // namespace vuded
