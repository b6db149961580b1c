// The arrangement database's clean-up over a full database (997 entries, each with its
// arrangement file in the working folder) against reading the same 997 files whole in a plain
// open/read/close loop, as cat would, in the same run. The fixture lives in a temporary folder
// made at the first run; the database is never changed (every file is valid), so each run does
// the same work.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/files/DBArr.h"
#include "core/files/FileArr.h"
#include "core/files/FileLayer.h"
#include "core/messages/Messaggi.h"
#include "core/messages/ScriptedPrompts.h"

namespace {

// A fixture file, written plainly (no flush to disk: these are throw-away files).
void Scrivi(const std::string& path, const std::string& dati) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(dati.data(), static_cast<std::streamsize>(dati.size()));
}

struct Banco {
  std::string base;
  std::string lavoro;
  std::vector<std::string> file;

  Banco() {
    char tmpl[] = "/tmp/vuded21-dbbench-XXXXXX";
    base = ::mkdtemp(tmpl);
    lavoro = base + "/lavoro";
    std::filesystem::create_directories(lavoro);
    std::filesystem::create_directories(base + "/sys");
    ::setenv("VUDED21_SYSDIR", (base + "/sys").c_str(), 1);
    // 997 arrangement files: "KORG", the first name in the table and in record 0.
    std::string rec = vuded::NuovoRecordDBArr(lavoro);
    for (int i = 0; i < vuded::kNumEntryDBArr; ++i) {
      char nome[16];
      std::snprintf(nome, sizeof nome, "Song%04d", i);
      std::string dati(vuded::kLenFileArr, ' ');
      dati.replace(0, 4, "KORG");
      dati.replace(32, 10, "Ballad    ");
      dati.replace(672, 10, "Ballad    ");
      file.push_back(lavoro + "/" + nome + ".arr");
      Scrivi(file.back(), dati);
      vuded::InserisciDBArr(rec, nome);
    }
    Scrivi(vuded::PathDBArr(), rec);
  }
  ~Banco() { std::filesystem::remove_all(base); }
};

Banco& Fixture() {
  static Banco b;
  return b;
}

void BM_AggiornaDBArr997(benchmark::State& st) {
  Banco& b = Fixture();
  vuded::ScriptedPrompts ui;
  vuded::Messaggi msg(ui);
  vuded::StatoFile f;
  for (auto _ : st) {
    const int rimossi = vuded::AggiornaDBArr(f, msg);
    if (rimossi != 0) st.SkipWithError("the clean-up removed entries");
    benchmark::DoNotOptimize(f.BufDBArr.data());
  }
  st.counters["files"] = static_cast<double>(b.file.size());
}

// The same files read whole, one after the other: open, read to the end, close.
void BM_CatFile997(benchmark::State& st) {
  Banco& b = Fixture();
  std::vector<char> buf(65536);
  for (auto _ : st) {
    std::size_t totale = 0;
    for (const std::string& p : b.file) {
      const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) {
        st.SkipWithError("open failed");
        break;
      }
      ssize_t r;
      while ((r = ::read(fd, buf.data(), buf.size())) > 0) totale += static_cast<std::size_t>(r);
      ::close(fd);
    }
    benchmark::DoNotOptimize(totale);
  }
  st.counters["files"] = static_cast<double>(b.file.size());
}

}  // namespace

BENCHMARK(BM_AggiornaDBArr997)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatFile997)->Unit(benchmark::kMillisecond);
