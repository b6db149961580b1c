/*
 * Builds the bytes of the messages to the i5. The system-exclusive ones (parameter change, dumps,
 * mode change) share the five-byte header from Intestazione and end with F7, and dump payloads go
 * through the 8-to-7-bit packing first. Short channel messages are packed into a 32-bit value with
 * the status in the low byte, which ByteMsgCorto unpacks again. TestoMonitor renders any built
 * message as hex text. Checks on named values return std::nullopt instead of letting a byte with
 * bit 7 set through.
 */
#include "core/midi/Codifica.h"

namespace vuded {

namespace {

// Only the low 8 bits are kept, so -1 becomes FFh.
void Aggiungi(std::string& s, int b) { s.push_back(static_cast<char>(b & 0xFF)); }

// riserva is the expected final length, so the caller's later appends do not reallocate; for
// example, 9 for a parameter change (5 header bytes, 3 data bytes, F7).
std::string Intestazione(int globalChannel, std::uint8_t modello, std::uint8_t fn,
                         std::size_t riserva) {
  std::string s;
  s.reserve(riserva);
  Aggiungi(s, kSysExInizio);
  Aggiungi(s, kIdKorg);
  Aggiungi(s, ByteCanaleSysEx(globalChannel));
  Aggiungi(s, modello);
  Aggiungi(s, fn);
  return s;
}

bool Dato(int v) { return v >= 0 && v <= 0x7F; }

}  // namespace

std::uint8_t ByteModo(int modo) {
  switch (modo) {
    case ModoSongPlay: return 0x06;
    case ModoGlobal: return 0x04;
    default: return 0x0A;
  }
}

std::uint8_t ByteCanaleSysEx(int globalChannel) {
  // Global channel 17, for example, is masked to 1 and gives 31h.
  return static_cast<std::uint8_t>(0x30 | (globalChannel & 0x0F));
}

void Codifica7Bit(std::string_view dati, std::string& out) {
  const auto* src = reinterpret_cast<const unsigned char*>(dati.data());
  const std::size_t n = dati.size();
  const std::size_t inizio = out.size();
  // The output is sized once here and dst then writes in place, so out must not grow inside the
  // loops.
  out.resize(inizio + LunghezzaCodifica7Bit(n));
  auto* dst = reinterpret_cast<unsigned char*>(out.data()) + inizio;
  std::size_t i = 0;
  // Each full group of 7 source bytes fills 8 output bytes. For example, a group starting 80h 01h
  // gives 01h 00h 01h and so on.
  for (; i + 7 <= n; i += 7, src += 7, dst += 8) {
    unsigned alti = 0;
    for (int k = 0; k < 7; ++k) {
      // Bit 7 of byte k becomes bit k of the leading byte; since k stays below 7, the leading byte
      // stays within 0..7Fh.
      alti |= static_cast<unsigned>(src[k] >> 7) << k;
      dst[k + 1] = src[k] & 0x7F;
    }
    dst[0] = static_cast<unsigned char>(alti);
  }
  // m is the 1..6 bytes left over, which form a last group of m + 1 bytes. For example, 10 source
  // bytes give 8 + 4 = 12.
  const std::size_t m = n - i;
  if (m) {
    unsigned alti = 0;
    for (std::size_t k = 0; k < m; ++k) {
      alti |= static_cast<unsigned>(src[k] >> 7) << k;
      dst[k + 1] = src[k] & 0x7F;
    }
    dst[0] = static_cast<unsigned char>(alti);
  }
}

std::string Codifica7Bit(std::string_view dati) {
  std::string out;
  Codifica7Bit(dati, out);
  return out;
}

std::optional<std::string> MsgSysExParam(int globalChannel, int param, int valore, int negativo) {
  if (!Dato(param)) return std::nullopt;
  std::string s = Intestazione(globalChannel, kModelloI5, kFnParam, 9);
  Aggiungi(s, param);
  Aggiungi(s, valore & 0x7F);
  // With valore 300, ll is 2Ch and hh is 2. When negativo is 1, hh is 7Fh whatever valore is.
  Aggiungi(s, negativo == 1 ? 0x7F : (valore / 128) & 0x7F);
  Aggiungi(s, kSysExFine);
  return s;
}

std::string MsgDump(int globalChannel, std::string_view dati, std::uint8_t fn) {
  // fn is masked so that a function byte of 80h or more cannot end the message early. riserva
  // counts the 5 header bytes and F7 around the packed data.
  std::string s = Intestazione(globalChannel, kModelloI5, fn & 0x7F,
                               6 + LunghezzaCodifica7Bit(dati.size()));
  Codifica7Bit(dati, s);
  Aggiungi(s, kSysExFine);
  return s;
}

std::string MsgDumpGlobal(int globalChannel, const std::array<int, kLenRigaGlobal>& riga) {
  std::string dati;
  dati.reserve(kLenRigaGlobal);
  // Aggiungi keeps each value's low byte, so -1 becomes FFh before packing moves its bit 7 into a
  // leading byte.
  for (int v : riga) Aggiungi(dati, v);
  return MsgDump(globalChannel, dati, kFnDumpGlobal);
}

std::string MsgMode(int globalChannel, int modo) {
  std::string s = Intestazione(globalChannel, kModelloModo, kFnModo, 7);
  Aggiungi(s, ByteModo(modo));
  Aggiungi(s, kSysExFine);
  return s;
}

int ProgramDrum(int p) {
  static constexpr int kTab[8] = {0, 16, 25, 32, 40, 64, 26, 48};
  // Entries 8..15 become programs 120..127; entry 9, for example, gives 121.
  if (p >= 0 && p < 8) return kTab[p];
  if (p >= 8 && p < 16) return p + 112;
  return 0;
}

std::optional<std::string> MsgProgramChange(int kind, int canale, int p, std::string_view rec) {
  // Drum kinds skip the 0..63 check because ProgramDrum turns any other entry into program 0.
  const bool drum = kind == 10 || kind == 11;
  if (!drum && (p < 0 || p > 63)) return std::nullopt;
  int ll = 0;
  int pp = 0;
  switch (kind) {
    // ll goes out with controller 20h and pp as the program. Kinds 6 and 9 add 64, so p 5 in kind
    // 6 gives program 69.
    case 5: ll = 0; pp = p; break;
    case 6: ll = 0; pp = p + 64; break;
    case 7: ll = 1; pp = p; break;
    case 8: ll = 3; pp = p; break;
    case 9: ll = 3; pp = p + 64; break;
    case 10:
    case 11: ll = 2; pp = ProgramDrum(p); break;
    case 12:
    case 13: {
      if (rec.size() < 3) return std::nullopt;
      const auto* r = reinterpret_cast<const unsigned char*>(rec.data());
      // A record whose first byte is 1 names its own bank and program in bytes 1 and 2, and each
      // is refused at 80h or more. Any other record gives bank 1, program p + 64.
      if (r[0] == 1) {
        ll = r[1];
        pp = r[2];
        if (!Dato(ll) || !Dato(pp)) return std::nullopt;
      } else {
        ll = 1;
        pp = p + 64;
      }
      break;
    }
    default: return std::nullopt;
  }
  const int c = canale & 0x0F;
  std::string s;
  s.reserve(8);
  // For example, channel 2, kind 7 and p 3 give B2 00 00 B2 20 01 C2 03.
  for (int b : {0xB0 | c, 0x00, 0x00, 0xB0 | c, 0x20, ll, 0xC0 | c, pp}) Aggiungi(s, b);
  return s;
}

std::array<std::uint32_t, 3> MsgSelezioneDopoDump(int canale) {
  const std::uint32_t c = static_cast<std::uint32_t>(canale & 0x0F);
  // The first message has data bytes 00 00 because only its status is set; the others carry bank 1
  // and program 40h.
  return {0xB0u | c, (0xB0u | c) | (0x20u << 8) | (0x01u << 16), (0xC0u | c) | (0x40u << 8)};
}

namespace {
// A channel message of two data bytes, both checked to lie in 0..127.
std::optional<std::uint32_t> Nota(std::uint32_t stato, int canale, int nota, int velocity) {
  if (!Dato(nota) || !Dato(velocity)) return std::nullopt;
  // For example, channel 0, note 60 and velocity 100 give 643C90h.
  return (stato | static_cast<std::uint32_t>(canale & 0x0F)) |
         (static_cast<std::uint32_t>(nota) << 8) | (static_cast<std::uint32_t>(velocity) << 16);
}
}  // namespace

std::optional<std::uint32_t> MsgNotaOn(int canale, int nota, int velocity) {
  return Nota(0x90, canale, nota, velocity);
}

std::optional<std::uint32_t> MsgNotaOff(int canale, int nota, int velocity) {
  return Nota(0x80, canale, nota, velocity);
}

std::optional<std::uint32_t> MsgControlChange(int canale, int controller, int valore) {
  return Nota(0xB0, canale, controller, valore);
}

// lsb goes in the first data byte; each half is checked on its own rather than as one 14-bit
// value.
std::optional<std::uint32_t> MsgPitchBend(int canale, int lsb, int msb) {
  return Nota(0xE0, canale, lsb, msb);
}

std::uint32_t MsgAllNotesOff(int canale) {
  return (0xB0u | static_cast<std::uint32_t>(canale & 0x0F)) | (0x7Bu << 8);
}

std::string ByteMsgCorto(std::uint32_t msg, int n) {
  std::string s;
  // Bytes come from the low end. n is capped at the 4 bytes of msg, and an n of 0 or less gives an
  // empty string.
  for (int i = 0; i < n && i < 4; ++i) Aggiungi(s, static_cast<int>((msg >> (8 * i)) & 0xFF));
  return s;
}

std::string TestoMonitor(std::string_view messaggio) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string t;
  // Three characters per byte, plus the four-character CR LF CR LF ending.
  t.reserve(3 * messaggio.size() + 4);
  for (char ch : messaggio) {
    const auto b = static_cast<unsigned char>(ch);
    t.push_back(kHex[b >> 4]);
    t.push_back(kHex[b & 0x0F]);
    t.push_back(' ');
  }
  t += "\r\n\r\n";
  return t;
}

}  // namespace vuded
