// Opening a 1 GiB file whose database starts after 900 MB of host bytes, so the open is
// dominated by the signature scan, against reading the same warm file sequentially the way
// `cat FILE > /dev/null` does (128 KiB reads). The file is made in /tmp at start and removed
// at the end. Goal: the open stays within 1.5 times the plain read.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "dbengine/database/TABSDatabase.h"
#include "dbwriter/DatabaseBuilder.h"

namespace {

constexpr int64_t kFileSize = int64_t{1} << 30;
constexpr int64_t kHostSize = 900'000'000;
constexpr size_t kPageSize = 4096;

std::string benchFile() { return "/tmp/qv_bench_open_" + std::to_string(getpid()) + ".bin"; }

// Host bytes look like a program image: varied bytes, now and then the signature text
// followed by its terminator, which the scan must pass over.
void writeHost(std::ofstream& out) {
  std::vector<char> block(1 << 20);
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>((i * 2654435761u) >> 13);
  const char decoy[] = "ABS0LUTEDATABASE";
  std::memcpy(block.data() + 4096, decoy, sizeof decoy);
  int64_t written = 0;
  while (written < kHostSize) {
    const auto n = static_cast<std::streamsize>(
        std::min<int64_t>(kHostSize - written, static_cast<int64_t>(block.size())));
    out.write(block.data(), n);
    written += n;
  }
}

void makeFile(const std::string& path) {
  const int64_t pages = (kFileSize - kHostSize - 380) / static_cast<int64_t>(kPageSize);
  dbwriter::DatabaseOptions options;
  options.totalPageCount = static_cast<int32_t>(pages);
  dbwriter::DatabaseBuilder builder(options);
  builder.addTable({"Notes", 1, -1, -1, -1});
  const auto database = builder.build();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  writeHost(out);
  out.write(reinterpret_cast<const char*>(database.data()), static_cast<std::streamsize>(database.size()));
  // The rest of the database: pages the file was extended by and nobody wrote (all zero).
  std::vector<char> zeros(1 << 20, 0);
  int64_t left = kFileSize - kHostSize - static_cast<int64_t>(database.size());
  while (left > 0) {
    const auto n = static_cast<std::streamsize>(std::min<int64_t>(left, static_cast<int64_t>(zeros.size())));
    out.write(zeros.data(), n);
    left -= n;
  }
}

void BM_OpenAfterHost(benchmark::State& state) {
  for (auto _ : state) {
    dbengine::TABSDatabase database;
    database.DatabaseFileName = benchFile();
    database.ReadOnly = true;
    database.Exclusive = true;
    database.SilentMode = true;
    database.Open();
    if (database.Data().DiskPageManager().OffsetToDBHeader() != kHostSize)
      state.SkipWithError("wrong offset");
    benchmark::DoNotOptimize(database.TableExists("Notes"));
  }
  state.SetBytesProcessed(state.iterations() * kHostSize);
}

void BM_SequentialRead(benchmark::State& state) {
  std::vector<char> buffer(128 * 1024);
  for (auto _ : state) {
    const int fd = open(benchFile().c_str(), O_RDONLY);
    int64_t total = 0;
    for (ssize_t n; (n = read(fd, buffer.data(), buffer.size())) > 0;) total += n;
    close(fd);
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(state.iterations() * kFileSize);
}

BENCHMARK(BM_SequentialRead)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_OpenAfterHost)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  makeFile(benchFile());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::remove(benchFile().c_str());
  return 0;
}
