// Reading every page of an open encrypted 100 MB book through the page cache: file read,
// decipherment and CRC check per page, as the engine does on a cache miss. Compare with
// BM_BareBlockTransform (same cipher, same amount of page data) for the cost of everything
// around the primitive.
#include <benchmark/benchmark.h>

#include <memory>

#include "dbengine/crypto/CryptoAlgorithm.h"
#include "dbengine/database/TABSDatabase.h"
#include "dbwriter/DatabaseBuilder.h"

namespace {

using namespace dbengine;

constexpr int32_t kPages = (100 << 20) / 4096;

// One book at a time: seven 100 MB images would not fit comfortably.
struct OpenBook {
  uint8_t cipherNumber = 0xFF;
  std::unique_ptr<MemoryFileOpener> opener;
  std::unique_ptr<TABSDatabase> database;
  int32_t firstDataPage = 0;
};

OpenBook& openBook(uint8_t cipherNumber) {
  static OpenBook book;
  if (book.cipherNumber == cipherNumber) return book;
  book.database.reset();
  book.opener = std::make_unique<MemoryFileOpener>();

  dbwriter::DatabaseBuilder builder;
  uint32_t seed = 777;
  book.firstDataPage = builder.pageCount();
  while (builder.pageCount() < kPages) {
    const int32_t page = builder.allocatePage(PageType::kTableRecord);
    for (auto& b : builder.pageData(page))
      b = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 16);
  }
  builder.setEncryption(cipherNumber, "benchmark");
  book.opener->addBytes("book.qvt", builder.build(), true);

  EngineHooks hooks;
  hooks.opener = book.opener.get();
  book.database = std::make_unique<TABSDatabase>(hooks);
  book.database->DatabaseFileName = "book.qvt";
  book.database->Password = "benchmark";
  book.database->ReadOnly = true;
  book.database->Exclusive = true;
  book.database->SilentMode = true;
  book.database->Open();
  book.cipherNumber = cipherNumber;
  return book;
}

void BM_OpenBookReadAllPages(benchmark::State& state) {
  auto& book = openBook(static_cast<uint8_t>(state.range(0)));
  auto& pages = book.database->PageManager();
  const auto& map = pages.Map();
  int64_t bytes = 0;
  for (auto _ : state) {
    // The fixed pages before the data (directory, sessions, table list) are read by other paths.
    for (int32_t n = book.firstDataPage; n < pages.PageCount(); ++n) {
      if (map.isSystemPage(n)) continue;
      auto ref = pages.Pin(kSystemSessionID, n, PageType::kAny);
      benchmark::DoNotOptimize(ref.data().data());
      bytes += static_cast<int64_t>(ref.data().size());
    }
  }
  state.SetBytesProcessed(bytes);
  state.SetLabel(cryptoAlgorithmInfo(static_cast<uint8_t>(state.range(0))).name);
}

}  // namespace

BENCHMARK(BM_OpenBookReadAllPages)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(5)
    ->Arg(6)
    ->Arg(7)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
