// A 100,000-item book in 20 notebooks (QV_BENCH_BOOK_ITEMS=n for another size, e.g. 20000 on a
// busy machine), generated once per run into the temporary folder:
// opening it and building every tree through the data module against a bare engine scan of
// the same item tables; GetTagCount for 50 tags; loading and extracting the text of 1,000
// documents against inflating the same documents alone.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "bookbuilder/NotesBookWriter.h"
#include "bookbuilder/SyntheticBook.h"
#include "dbengine/database/TABSDatabase.h"
#include "dbengine/table/TABSTable.h"
#include "notesdata/dm/BlobByteSource.h"
#include "notesdata/dm/ByteStream.h"
#include "notesdata/dm/ItemDocument.h"
#include "notesdata/dm/Tdm.h"
#include "notesdata/records/ItemTree.h"
#include "richdoc/model/DocumentText.h"
#include "richdoc/model/TRVRootData.h"
#include "richdoc/rvf/RVFReader.h"
#include "richdoc/rvf/RVFText.h"

namespace {

constexpr int32_t kNotebooks = 20;

// The book's item count: 100,000 unless QV_BENCH_BOOK_ITEMS asks for another (at least one
// item per notebook), since generating the full book takes minutes of CPU.
int32_t itemCount() {
  static const int32_t count = [] {
    const char* asked = std::getenv("QV_BENCH_BOOK_ITEMS");
    const long value = asked ? std::strtol(asked, nullptr, 10) : 0;
    return value >= kNotebooks && value <= 10000000 ? static_cast<int32_t>(value) : 100000;
  }();
  return count;
}
constexpr int32_t kTags = 50;
constexpr int32_t kDocuments = 1000;

struct Book {
  std::string path;
  std::vector<std::pair<int32_t, int32_t>> documents;  // (notebook, item) of the measured documents
  std::vector<std::vector<uint8_t>> deflated;          // those documents, zlib level 1 like the engine
  std::vector<std::u16string> tags;
};

// The generated book's file, removed when the run ends. One file per process: several people
// may run this bench on one machine.
struct TemporaryBookFile {
  std::string path = (std::filesystem::temp_directory_path() /
                      ("qv_bench_notesdata_book_" + std::to_string(getpid()) + ".qvt"))
                         .string();
  ~TemporaryBookFile() {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
};

const Book& book() {
  static const TemporaryBookFile file;
  static const Book built = [] {
    Book b;
    b.path = file.path;
    bookbuilder::SyntheticOptions options;
    options.notebooks = kNotebooks;
    options.items = itemCount();
    options.tags = kTags;
    const bookbuilder::NotesBook notes = bookbuilder::MakeSyntheticBook(options);
    const auto image = bookbuilder::NotesBookWriter().build(notes);
    std::ofstream(b.path, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    b.tags = notes.Tags;
    const int32_t step = std::max(1, itemCount() / kDocuments);
    for (int32_t k = 0; k < kDocuments; ++k) {
      const auto& note = notes.Notebooks[static_cast<size_t>(k % kNotebooks)];
      const auto& item = note.Items[static_cast<size_t>((k * step / kNotebooks) % note.Items.size())];
      b.documents.emplace_back(note.ID, item.ID);
      uLongf size = compressBound(static_cast<uLong>(item.RVFData.size()));
      std::vector<uint8_t> packed(size);
      compress2(packed.data(), &size, item.RVFData.data(), static_cast<uLong>(item.RVFData.size()), 1);
      packed.resize(size);
      b.deflated.push_back(std::move(packed));
    }
    return b;
  }();
  return built;
}

std::unique_ptr<notesdata::Tdm> openBook() {
  auto dm = std::make_unique<notesdata::Tdm>();
  dm->ABSDatabase.DatabaseFileName = book().path;
  dm->ABSDatabase.Open();
  return dm;
}

void BM_OpenAndBuildEveryTree_Tdm(benchmark::State& state) {
  book();
  int64_t nodes = 0;
  for (auto _ : state) {
    auto dm = openBook();
    nodes = 0;
    for (int32_t noteId : dm->GetTabIDList()) {
      const auto rows = dm->GetItemTreeRows(noteId);
      std::vector<notesdata::ItemLink> links;
      links.reserve(rows.size());
      for (const auto& row : rows) links.push_back({row.ID, row.ParentID});
      nodes += static_cast<int64_t>(notesdata::BuildItemTree(links).size());
    }
    benchmark::DoNotOptimize(nodes);
  }
  if (nodes != itemCount()) state.SkipWithError("wrong item count");
  state.SetItemsProcessed(state.iterations() * nodes);
}
BENCHMARK(BM_OpenAndBuildEveryTree_Tdm)->Unit(benchmark::kMillisecond);

// The floor: the same database opened and the tree columns of every item table read in
// physical order, with no query, ordering or linking.
void BM_OpenAndScanItemTables_Engine(benchmark::State& state) {
  book();
  int64_t rows = 0;
  for (auto _ : state) {
    dbengine::TABSDatabase database;
    database.DatabaseFileName = book().path;
    database.ReadOnly = true;
    database.Exclusive = true;
    database.Open();
    rows = 0;
    int64_t checksum = 0;
    for (int32_t n = 1; n <= kNotebooks; ++n) {
      dbengine::TABSTable table(database.PageManager(), database.TableList());
      table.TableName = "Table" + std::to_string(n);
      table.Open();
      const char* columns[] = {"ID",        "ParentID",    "Caption",       "ImageIndex", "SelectedIndex",
                               "TextColor", "TextBGColor", "TextFontStyle", "Guid",       "Encrypt",
                               "ItemOrder"};
      std::vector<int> fields;
      for (const char* c : columns) fields.push_back(table.FieldByName(c).FieldNo());
      for (; !table.Eof(); table.Next()) {
        ++rows;
        for (int f : fields) {
          const auto value = table.Fields(f).Value();
          checksum += value.AsInteger() + static_cast<int64_t>(value.AsStringView().size());
        }
      }
    }
    benchmark::DoNotOptimize(checksum);
  }
  if (rows != itemCount()) state.SkipWithError("wrong item count");
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_OpenAndScanItemTables_Engine)->Unit(benchmark::kMillisecond);

void BM_GetTagCount50(benchmark::State& state) {
  auto dm = openBook();
  int64_t total = 0;
  for (auto _ : state) {
    const auto counts = dm->GetTagCount(book().tags);
    total = 0;
    for (int64_t c : counts) total += c;
    benchmark::DoNotOptimize(total);
  }
  state.counters["tagged"] = static_cast<double>(total);
}
BENCHMARK(BM_GetTagCount50)->Unit(benchmark::kMillisecond);

// The floor of the tag count: every notebook's Tags value (a memo: a BLOB of UTF-16 text) read
// through the engine's BLOB stream and decoded once, nothing matched.
void BM_ScanTagsColumns_Engine(benchmark::State& state) {
  auto dm = openBook();
  int64_t units = 0;
  for (auto _ : state) {
    units = 0;
    std::vector<uint8_t> bytes;
    std::u16string text;
    for (int32_t noteId : dm->GetTabIDList()) {
      dbengine::TABSTable table(dm->ABSDatabase.PageManager(), dm->ABSDatabase.TableList());
      table.TableName = "Table" + std::to_string(noteId);
      table.Open();
      const int tags = table.FieldByName("Tags").FieldNo();
      for (; !table.Eof(); table.Next()) {
        if (table.IsFieldNull(tags)) continue;
        const auto stream = table.CreateBlobStream(tags, dbengine::TABSBlobStreamMode::bmRead);
        bytes.resize(static_cast<size_t>(stream->Size()));
        bytes.resize(stream->Read(bytes.data(), bytes.size()));
        text.resize(bytes.size() / 2);
        for (size_t i = 0; i < text.size(); ++i)
          text[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        units += static_cast<int64_t>(text.size());
      }
    }
    benchmark::DoNotOptimize(units);
  }
  if (units == 0) state.SkipWithError("no tags read");
}
BENCHMARK(BM_ScanTagsColumns_Engine)->Unit(benchmark::kMillisecond);

// One item's document text the way `qvt text` reads it, in a large notebook: the item row by
// ID and its RVFData, both found through the ID -> record map after the notebook's first scan.
void BM_ItemTextById(benchmark::State& state) {
  auto dm = openBook();
  const auto [note, item] = book().documents[state.range(0)];
  dm->GetItemTreeRow(note, item);  // the first scan, as a session's first look-up makes it
  for (auto _ : state) {
    const auto row = dm->GetItemTreeRow(note, item);
    const auto text =
        notesdata::ReadItemDocument(*dm, note, item, std::nullopt, notesdata::DocumentLoad::kTextOnly);
    benchmark::DoNotOptimize(row);
    benchmark::DoNotOptimize(text.Document->ItemCount());
  }
}
BENCHMARK(BM_ItemTextById)->Arg(7)->Unit(benchmark::kMicrosecond);

void BM_LoadDocumentsAndExtractText(benchmark::State& state) {
  auto dm = openBook();
  int64_t chars = 0;
  for (auto _ : state) {
    chars = 0;
    for (const auto& [note, item] : book().documents) {
      notesdata::BlobStream blob = dm->GetRVFData(note, item);
      notesdata::VectorSink sink;
      if (blob) {
        notesdata::BlobByteSource source(*blob);
        std::vector<uint8_t> chunk(16384);
        while (size_t got = source.read(chunk)) sink.write({chunk.data(), got});
      }
      dm->FreeBLOBStream(std::move(blob));
      const auto bytes = sink.take();
      richdoc::TRVStyle style = richdoc::TRVStyle::readerInitialStyle();
      richdoc::TRVRootData doc(&style);
      richdoc::rvf::LoadRVFFromStream(doc, bytes);
      chars += static_cast<int64_t>(richdoc::documentPlainText(doc).size());
    }
    benchmark::DoNotOptimize(chars);
  }
  if (chars == 0) state.SkipWithError("no text");
  state.SetItemsProcessed(state.iterations() * kDocuments);
}
BENCHMARK(BM_LoadDocumentsAndExtractText)->Unit(benchmark::kMillisecond);

// The same documents through the one pipeline: ReadItemStream (by the ID map) and ReadRVFText
// (text-only load).
void BM_ReadItemStreamAndText(benchmark::State& state) {
  auto dm = openBook();
  for (int32_t noteId : dm->GetTabIDList()) dm->GetItemTreeRows(noteId);  // the trees, as the window
  int64_t chars = 0;
  for (auto _ : state) {
    chars = 0;
    for (const auto& [note, item] : book().documents) {
      const auto bytes = notesdata::ReadItemStream(*dm, note, item);
      chars += static_cast<int64_t>(richdoc::rvf::ReadRVFText(bytes).text.size());
    }
    benchmark::DoNotOptimize(chars);
  }
  if (chars == 0) state.SkipWithError("no text");
  state.SetItemsProcessed(state.iterations() * kDocuments);
}
BENCHMARK(BM_ReadItemStreamAndText)->Unit(benchmark::kMillisecond);

// The book's documents inflated once, outside the timed loops.
std::vector<std::vector<uint8_t>> inflatedDocuments() {
  std::vector<std::vector<uint8_t>> streams;
  std::vector<uint8_t> out(1 << 20);
  for (const auto& packed : book().deflated) {
    uLongf size = static_cast<uLongf>(out.size());
    uncompress(out.data(), &size, packed.data(), static_cast<uLong>(packed.size()));
    streams.emplace_back(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(size));
  }
  return streams;
}

// Text-only loads of the documents in memory.
void BM_ExtractTextOnlyMode(benchmark::State& state) {
  const std::vector<std::vector<uint8_t>> streams = inflatedDocuments();
  for (auto _ : state) {
    int64_t chars = 0;
    for (const auto& bytes : streams)
      chars += static_cast<int64_t>(richdoc::rvf::ReadRVFText(bytes).text.size());
    benchmark::DoNotOptimize(chars);
  }
  state.SetItemsProcessed(state.iterations() * kDocuments);
}
BENCHMARK(BM_ExtractTextOnlyMode)->Unit(benchmark::kMillisecond);

// The same documents already in memory: the reader's share of the cost above.
void BM_ExtractTextOnly(benchmark::State& state) {
  const std::vector<std::vector<uint8_t>> streams = inflatedDocuments();
  for (auto _ : state) {
    int64_t chars = 0;
    for (const auto& bytes : streams) {
      richdoc::TRVStyle style = richdoc::TRVStyle::readerInitialStyle();
      richdoc::TRVRootData doc(&style);
      richdoc::rvf::LoadRVFFromStream(doc, bytes);
      chars += static_cast<int64_t>(richdoc::documentPlainText(doc).size());
    }
    benchmark::DoNotOptimize(chars);
  }
  state.SetItemsProcessed(state.iterations() * kDocuments);
}
BENCHMARK(BM_ExtractTextOnly)->Unit(benchmark::kMillisecond);

void BM_InflateDocumentsOnly(benchmark::State& state) {
  book();
  std::vector<uint8_t> out(1 << 20);
  for (auto _ : state) {
    int64_t bytes = 0;
    for (const auto& packed : book().deflated) {
      uLongf size = static_cast<uLongf>(out.size());
      uncompress(out.data(), &size, packed.data(), static_cast<uLong>(packed.size()));
      bytes += static_cast<int64_t>(size);
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * kDocuments);
}
BENCHMARK(BM_InflateDocumentsOnly)->Unit(benchmark::kMillisecond);

}  // namespace
