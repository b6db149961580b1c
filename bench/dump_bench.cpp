// Throughput of the 7-bit packing and of the two large dumps (the whole arrangement bank and a
// full style part), against a plain copy of the same bytes in the same run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "core/files/WinImage.h"
#include "core/messages/Messaggi.h"
#include "core/messages/ScriptedPrompts.h"
#include "core/midi/Codifica.h"
#include "core/midi/Invio.h"
#include "core/midi/MidiBackend.h"
#include "core/midi/MidiPort.h"

namespace {

constexpr std::size_t kBanca = 64 * 131;    // 8384 bytes -> 9588-byte message
constexpr std::size_t kStyle = 24 + 67904;  // directory + the data a user arrangement window holds

std::string Dati(std::size_t n) {
  std::string s(n, '\0');
  unsigned x = 12345;
  for (auto& c : s) {
    x = x * 1103515245u + 12345u;
    c = static_cast<char>(x >> 16);
  }
  return s;
}

void BM_Codifica7Bit(benchmark::State& st) {
  const std::string d = Dati(static_cast<std::size_t>(st.range(0)));
  std::string out;
  out.reserve(vuded::LunghezzaCodifica7Bit(d.size()));
  for (auto _ : st) {
    out.clear();
    vuded::Codifica7Bit(d, out);
    benchmark::DoNotOptimize(out.data());
  }
  st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * d.size()));
}

void BM_DumpBanca(benchmark::State& st) {
  const std::string d = Dati(kBanca);
  for (auto _ : st) {
    std::string m = vuded::MsgDump(0, d, vuded::kFnDumpArr);
    benchmark::DoNotOptimize(m.data());
  }
  st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * d.size()));
  st.counters["msg_bytes"] = static_cast<double>(vuded::MsgDump(0, d, vuded::kFnDumpArr).size());
}

void BM_DumpStyle(benchmark::State& st) {
  const std::string d = Dati(kStyle);
  for (auto _ : st) {
    std::string m = vuded::MsgDump(0, d, vuded::kFnDumpStyle);
    benchmark::DoNotOptimize(m.data());
  }
  st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * d.size()));
  st.counters["msg_bytes"] = static_cast<double>(vuded::MsgDump(0, d, vuded::kFnDumpStyle).size());
}

// The same source bytes copied into a fresh buffer of the message's size.
void BM_Memcpy(benchmark::State& st) {
  const std::string d = Dati(static_cast<std::size_t>(st.range(0)));
  for (auto _ : st) {
    std::string m(vuded::LunghezzaCodifica7Bit(d.size()) + 6, '\0');
    std::memcpy(m.data(), d.data(), d.size());
    benchmark::DoNotOptimize(m.data());
  }
  st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * d.size()));
}

// The same source bytes into a buffer kept between iterations (no allocation).
void BM_MemcpyRiusato(benchmark::State& st) {
  const std::string d = Dati(static_cast<std::size_t>(st.range(0)));
  std::string m(d.size(), '\0');
  for (auto _ : st) {
    std::memcpy(m.data(), d.data(), d.size());
    benchmark::DoNotOptimize(m.data());
    benchmark::ClobberMemory();
  }
  st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * d.size()));
}

// Through the senders, on a user arrangement window's image as Load Arr and Load Styles build them:
// the whole file as one arrangement dump (9588 bytes, left in MidiHdr; MIDI off, nothing sent) and
// the largest style dump a window holds (four styles filling the style part).
struct Mittenti {
  vuded::ScriptedPrompts ui;
  vuded::Messaggi msg{ui};
  vuded::MidiPort port{msg, vuded::CreaBackendMidi("none")};
  vuded::StatoStrumento strumento;
  vuded::Invio invio{port, strumento, msg};
  vuded::WinImage img;
  Mittenti() {
    port.st.MidiAbilitato = 0;
    std::string file = Dati(vuded::kLenFileArr);
    file.replace(0, 4, "KORG");
    img = vuded::WinImage::ArrU("/tmp/bench", file, std::string(vuded::kLenFilePcg, '\0'), false, 1, 1);
    // Style part: 72 bytes of header and names, the directory, then the data up to its end.
    std::string stili = Dati(img.CapacitaStili());
    const long dati = static_cast<long>(img.CapacitaStili()) - 96;
    for (int k = 0; k < 4; ++k) {
      const long n = k < 3 ? dati / 4 : dati - 3 * (dati / 4);
      stili[static_cast<std::size_t>(72 + 6 * k + 4)] = static_cast<char>(n & 255);
      stili[static_cast<std::size_t>(72 + 6 * k + 5)] = static_cast<char>(n >> 8);
    }
    img.CaricaStili(stili);
  }
};

void BM_InviaArrFileIntero(benchmark::State& st) {
  Mittenti m;
  const int primo = vuded::WinImage::PosRecArr(0);
  const int ultimo = vuded::WinImage::PosRecArr(63) + vuded::kLenRecArr - 1;
  for (auto _ : st) {
    m.invio.InviaArr(m.img, primo, ultimo);
    benchmark::DoNotOptimize(m.port.st.MidiHdr.data());
  }
  st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * kBanca));
  st.counters["msg_bytes"] = static_cast<double>(m.port.st.MidiHdr.size());
}

void BM_PreparaStyleDumpMassimo(benchmark::State& st) {
  Mittenti m;
  for (auto _ : st) {
    m.invio.PreparaStyleDump(m.img);
    benchmark::DoNotOptimize(m.port.st.MidiHdr.data());
  }
  st.counters["msg_bytes"] = static_cast<double>(m.port.st.MidiHdr.size());
  st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * m.port.st.MidiHdr.size()));
}

BENCHMARK(BM_Codifica7Bit)->Arg(kBanca)->Arg(kStyle);
BENCHMARK(BM_InviaArrFileIntero);
BENCHMARK(BM_PreparaStyleDumpMassimo);
BENCHMARK(BM_DumpBanca);
BENCHMARK(BM_DumpStyle);
BENCHMARK(BM_Memcpy)->Arg(kBanca)->Arg(kStyle);
BENCHMARK(BM_MemcpyRiusato)->Arg(kBanca)->Arg(kStyle);

}  // namespace
