// Full scan of a 20,000-row table (20 fields, ~324-byte records, a ~5 KB zlib BLOB per row),
// side by side: this engine, SQLite over the same rows with raw BLOB bytes, and bare zlib
// inflate of the same BLOB bytes (the floor for BLOB reading).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/scan/ScanDataset.h"

namespace {

constexpr int kRows = 20000;

struct Files {
  std::string book;
  std::string sqlite;
  std::vector<std::vector<uint8_t>> streams;
};

const Files& files() {
  static const Files built = [] {
    Files f;
    const auto dir = std::filesystem::temp_directory_path();
    f.book = (dir / "qv_bench_scan.qvt").string();
    f.sqlite = (dir / "qv_bench_scan.sqlite").string();
    scanbench::buildEngineBook(f.book, kRows);
#ifdef QV_SCAN_WITH_SQLITE
    scanbench::buildSqliteDatabase(f.sqlite, kRows);
#endif
    f.streams = scanbench::zlibStreams(kRows);
    return f;
  }();
  return built;
}

void report(benchmark::State& state, const scanbench::ScanTotals& totals) {
  if (totals.rows != kRows) state.SkipWithError("wrong row count");
  state.counters["rows"] = static_cast<double>(totals.rows);
  state.SetItemsProcessed(state.iterations() * totals.rows);
  if (totals.blobBytes) state.SetBytesProcessed(state.iterations() * totals.blobBytes);
}

void BM_Records_Engine(benchmark::State& state) {
  const Files& f = files();  // built once, outside the timed loop
  scanbench::ScanTotals totals;
  for (auto _ : state) benchmark::DoNotOptimize(totals = scanbench::scanEngineBook(f.book, true, false));
  report(state, totals);
}

void BM_Blobs_Engine(benchmark::State& state) {
  const Files& f = files();  // built once, outside the timed loop
  scanbench::ScanTotals totals;
  for (auto _ : state) benchmark::DoNotOptimize(totals = scanbench::scanEngineBook(f.book, false, true));
  report(state, totals);
}

void BM_RecordsAndBlobs_Engine(benchmark::State& state) {
  const Files& f = files();  // built once, outside the timed loop
  scanbench::ScanTotals totals;
  for (auto _ : state) benchmark::DoNotOptimize(totals = scanbench::scanEngineBook(f.book, true, true));
  report(state, totals);
}

void BM_Blobs_InflateOnly(benchmark::State& state) {
  const Files& f = files();  // built once, outside the timed loop
  scanbench::ScanTotals totals;
  for (auto _ : state) benchmark::DoNotOptimize(totals = scanbench::inflateAll(f.streams));
  report(state, totals);
}

#ifdef QV_SCAN_WITH_SQLITE
void BM_Records_SQLite(benchmark::State& state) {
  const Files& f = files();  // built once, outside the timed loop
  scanbench::ScanTotals totals;
  for (auto _ : state) benchmark::DoNotOptimize(totals = scanbench::scanSqlite(f.sqlite, true, false));
  report(state, totals);
}

void BM_RecordsAndBlobs_SQLite(benchmark::State& state) {
  const Files& f = files();  // built once, outside the timed loop
  scanbench::ScanTotals totals;
  for (auto _ : state) benchmark::DoNotOptimize(totals = scanbench::scanSqlite(f.sqlite, true, true));
  report(state, totals);
}
BENCHMARK(BM_Records_SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsAndBlobs_SQLite)->Unit(benchmark::kMillisecond);
#endif

BENCHMARK(BM_Records_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Blobs_InflateOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Blobs_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsAndBlobs_Engine)->Unit(benchmark::kMillisecond);

}  // namespace
