// RVF load speed on 10 MB documents: a text-heavy one (many styled paragraphs in raw UTF-16,
// as the notes program writes them) and a table-heavy one, each against a memchr scan for line
// ends over the same buffer (the floor any line-based reader pays).
//
// The loads are measured warm: the heap keeps the pages a freed document used, so the next
// load reuses them, as in a reader that opens one note after another (glibc raises its trim
// threshold the same way once the program has freed a large buffer, such as a note's stream).
// The *Cold variants give every load fresh pages (the heap is trimmed after each free), so they
// add the kernel's first-touch page faults for the model's memory.
#include <benchmark/benchmark.h>

#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "richdoc/model/TRVTableItemInfo.h"
#include "richdoc/rvf/RVFReader.h"
#include "rvfwriter/RvfWriter.h"

namespace {

using namespace richdoc;

constexpr size_t kTargetBytes = 10u << 20;

std::vector<TFontInfo> fonts() {
  std::vector<TFontInfo> styles(12);
  for (size_t i = 0; i < styles.size(); ++i) {
    styles[i].StyleName = "Style " + std::to_string(i);
    styles[i].SizeDouble = 16 + static_cast<int32_t>(i) * 2;
    if (i % 3 == 1) styles[i].Style = {TFontStyle::fsBold};
    if (i % 4 == 2) styles[i].Jump = true;
  }
  return styles;
}

const std::vector<uint8_t>& textDocument() {
  static const std::vector<uint8_t> bytes = [] {
    rvfwriter::RvfWriter w;
    w.version();
    w.units(TRVStyleUnits::rvstuTwips);
    w.textStyles(fonts());
    w.paraStyles(std::vector<TParaInfo>(4));
    const std::u16string sentence =
        u"The quick brown fox jumps over the lazy dog, \u00e9l\u00e8ve na\u00efve. ";
    for (int n = 0; w.bytes().size() < kTargetBytes; ++n) {
      rvfwriter::TextRecord record;
      record.styleNo = n % 12;
      record.paraNo = n % 5 == 0 ? n % 4 : -1;
      if (n % 7 == 0) record.tag = "https://example.com/" + std::to_string(n);
      w.text(record, {sentence + sentence});
    }
    return w.take();
  }();
  return bytes;
}

const std::vector<uint8_t>& tableDocument() {
  static const std::vector<uint8_t> bytes = [] {
    TRVStyle style = TRVStyle::readerInitialStyle();
    TRVRootData doc(&style);
    for (int t = 0; t < 200; ++t) {
      auto table = std::make_unique<TRVTableItemInfo>(&style);
      table->reset(5, 4);
      for (size_t r = 0; r < 5; ++r) {
        for (size_t c = 0; c < 4; ++c) table->Cells(r, c)->GetItem(0).ItemText = u"cell text of a table";
      }
      doc.addItem(std::move(table));
    }
    std::vector<uint8_t> chunk = rvfwriter::writeDocumentStream(doc, style);
    std::vector<uint8_t> all = chunk;
    // Repeat the items (without the leading records) up to the target size.
    rvfwriter::RvfWriter items;
    items.items(doc);
    while (all.size() < kTargetBytes) all.insert(all.end(), items.bytes().begin(), items.bytes().end());
    return all;
  }();
  return bytes;
}

enum class Pages { kWarm, kCold };

void keepFreedPages() {
#if defined(__GLIBC__)
  static const bool once = [] {
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    return true;
  }();
  (void)once;
#endif
}

void returnFreedPages() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

void loadDocument(benchmark::State& state, const std::vector<uint8_t>& bytes, Pages pages) {
  keepFreedPages();
  for (auto _ : state) {
    auto style = std::make_unique<TRVStyle>(TRVStyle::readerInitialStyle());
    auto doc = std::make_unique<TRVRootData>(style.get());
    auto result = rvf::LoadRVFFromStream(*doc, bytes);
    if (!result.ok) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(doc->ItemCount());
    // Freeing the document is not part of loading it.
    state.PauseTiming();
    doc.reset();
    style.reset();
    if (pages == Pages::kCold) returnFreedPages();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void scanLineEnds(benchmark::State& state, const std::vector<uint8_t>& bytes) {
  for (auto _ : state) {
    size_t lines = 0;
    const uint8_t* p = bytes.data();
    const uint8_t* end = p + bytes.size();
    while (p < end) {
      const void* hit = std::memchr(p, '\n', static_cast<size_t>(end - p));
      if (hit == nullptr) break;
      p = static_cast<const uint8_t*>(hit) + 1;
      ++lines;
    }
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_LoadTextHeavy(benchmark::State& state) { loadDocument(state, textDocument(), Pages::kWarm); }
void BM_LoadTextHeavyCold(benchmark::State& state) { loadDocument(state, textDocument(), Pages::kCold); }
void BM_ScanTextHeavy(benchmark::State& state) { scanLineEnds(state, textDocument()); }
void BM_LoadTableHeavy(benchmark::State& state) { loadDocument(state, tableDocument(), Pages::kWarm); }
void BM_LoadTableHeavyCold(benchmark::State& state) { loadDocument(state, tableDocument(), Pages::kCold); }
void BM_ScanTableHeavy(benchmark::State& state) { scanLineEnds(state, tableDocument()); }

BENCHMARK(BM_LoadTextHeavy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTextHeavyCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanTextHeavy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTableHeavy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTableHeavyCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanTableHeavy)->Unit(benchmark::kMillisecond);

}  // namespace
