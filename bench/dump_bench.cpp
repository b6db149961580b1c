// Throughput of the 7-bit packing and of the two large dumps (the whole arrangement bank and a
// full style part), against a plain copy of the same bytes in the same run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "core/midi/Codifica.h"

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

BENCHMARK(BM_Codifica7Bit)->Arg(kBanca)->Arg(kStyle);
BENCHMARK(BM_DumpBanca);
BENCHMARK(BM_DumpStyle);
BENCHMARK(BM_Memcpy)->Arg(kBanca)->Arg(kStyle);
BENCHMARK(BM_MemcpyRiusato)->Arg(kBanca)->Arg(kStyle);

}  // namespace
