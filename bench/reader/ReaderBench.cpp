// A 100,000-item book in 20 notebooks, generated once per run into the temporary folder.
//   BM_ReaderStartToFirstPaintedTree: data module + main window, open the book (every tree is
//     built), show the window and paint the selected notebook's tree.
//   BM_QvtTreeOfOneNotebook: what `qvt tree BOOK ID` does in process: open the book through
//     the data module, read the notebook's rows, link them and format one line per item.
//   BM_EmptyWindowShown: the window's own share of the start, without a book.
//   BM_TabSwitch: switch to the next tab and paint its tree, every tree already built.
//   BM_ItemSwitch: in a notebook of 20,000 items, focus another item whose document is about
//     50 KB of text and paint the document view (read, load, format, first screen).
//   Memory per node: heap growth of building one notebook's tree model, per node, printed
//   before the benchmarks run (counter "bytes/node" is the structure beyond TItemInfo).
// Run with QT_QPA_PLATFORM=offscreen.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QTabBar>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "bookbuilder/DocumentContent.h"
#include "bookbuilder/NotesBookWriter.h"
#include "bookbuilder/SyntheticBook.h"
#include "notesdata/dm/Tdm.h"
#include "notesdata/records/ItemTree.h"
#include "reader/app/BookController.h"
#include "reader/ui/main/CategoryImages.h"
#include "reader/ui/main/ContentArea.h"
#include "reader/ui/main/ItemTreeModel.h"
#include "reader/ui/main/NotebookTabs.h"
#include "reader/ui/main/NotebookTree.h"
#include "reader/ui/main/ReaderContext.h"
#include "reader/ui/main/TfrmQVTReaderMain.h"

namespace {

constexpr int32_t kNotebooks = 20;
constexpr int32_t kItems = 100000;

const std::string& bookPath() {
  static const std::string path = [] {
    const std::string p = (std::filesystem::temp_directory_path() / "qv_bench_reader.qvt").string();
    bookbuilder::SyntheticOptions options;
    options.notebooks = kNotebooks;
    options.items = kItems;
    options.wordsPerItem = 20;
    const auto image = bookbuilder::NotesBookWriter().build(bookbuilder::MakeSyntheticBook(options));
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    return p;
  }();
  return path;
}

QString readerPath() {
  return QString::fromStdString(std::filesystem::temp_directory_path() / "qv-bench-reader");
}

void paintCurrentTree(reader::TfrmQVTReaderMain& window) {
  QApplication::processEvents();
  if (reader::NotebookTree* tree = window.context().tabs.GetCurrentTree())
    benchmark::DoNotOptimize(tree->viewport()->grab());
}

void BM_ReaderStartToFirstPaintedTree(benchmark::State& state) {
  const QString book = QString::fromStdString(bookPath());
  for (auto _ : state) {
    notesdata::Tdm dm;
    reader::TfrmQVTReaderMain window(dm, readerPath());
    window.context().book.OpenNotesFile(book);
    window.show();
    paintCurrentTree(window);
    state.PauseTiming();
    window.context().book.CloseNotesFile();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReaderStartToFirstPaintedTree)->Unit(benchmark::kMillisecond)->Iterations(5);

// The share of the window itself: creating and showing it without a book.
void BM_EmptyWindowShown(benchmark::State& state) {
  for (auto _ : state) {
    notesdata::Tdm dm;
    reader::TfrmQVTReaderMain window(dm, readerPath());
    window.show();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_EmptyWindowShown)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_QvtTreeOfOneNotebook(benchmark::State& state) {
  for (auto _ : state) {
    notesdata::Tdm dm;
    dm.ABSDatabase.DatabaseFileName = bookPath();
    dm.ABSDatabase.Open();
    (void)dm.GetTableStructVer();
    const auto notes = dm.GetNoteRecords();
    const auto rows = dm.GetItemTreeRows(notes.front().ID);
    std::vector<notesdata::ItemLink> links;
    links.reserve(rows.size());
    for (const auto& row : rows) links.push_back(row.link());
    const notesdata::ItemForest forest = notesdata::BuildItemTree(links);
    std::string out;
    for (size_t node : forest.treeOrder()) {
      const std::u16string caption = notesdata::ItemNodeCaption(rows[node].Caption);
      out += std::to_string(rows[node].ID) + ' ' + QString::fromStdU16String(caption).toStdString() + '\n';
    }
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_QvtTreeOfOneNotebook)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_TabSwitch(benchmark::State& state) {
  notesdata::Tdm dm;
  reader::TfrmQVTReaderMain window(dm, readerPath());
  window.context().book.OpenNotesFile(QString::fromStdString(bookPath()));
  window.show();
  for (int i = 0; i < window.context().tabs.count(); ++i) window.context().tabs.tree(i);  // every tree built
  paintCurrentTree(window);
  int tab = window.context().tabs.currentIndex();
  for (auto _ : state) {
    tab = (tab + 1) % window.context().tabs.count();
    window.context().tabs.selectTab(tab);
    paintCurrentTree(window);
  }
}
BENCHMARK(BM_TabSwitch)->Unit(benchmark::kMillisecond)->Iterations(200);

// One notebook of 20,000 short items, eight of them (every 2,500th) with a 50 KB document.
const std::string& switchBookPath() {
  static const std::string path = [] {
    const std::string p = (std::filesystem::temp_directory_path() / "qv_bench_switch.qvt").string();
    bookbuilder::SyntheticOptions options;
    options.notebooks = 1;
    options.items = 20000;
    options.wordsPerItem = 20;
    bookbuilder::NotesBook book = bookbuilder::MakeSyntheticBook(options);
    nlohmann::json paragraphs = nlohmann::json::array();
    std::string paragraph;
    for (int i = 0; paragraphs.size() * 500 < 50000; ++i) {
      paragraph += "word" + std::to_string(i % 97) + " ";
      if (paragraph.size() >= 500) paragraphs.push_back(std::exchange(paragraph, std::string()));
    }
    const std::vector<uint8_t> document = bookbuilder::BuildDocumentContent(paragraphs, "", ".");
    auto& items = book.Notebooks.front().Items;
    for (size_t i = 0; i < items.size(); i += 2500) items[i].RVFData = document;
    const auto image = bookbuilder::NotesBookWriter().build(book);
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    return p;
  }();
  return path;
}

void BM_ItemSwitch(benchmark::State& state) {
  notesdata::Tdm dm;
  reader::TfrmQVTReaderMain window(dm, readerPath());
  window.context().book.OpenNotesFile(QString::fromStdString(switchBookPath()));
  window.resize(1000, 700);
  window.show();
  QApplication::processEvents();
  reader::NotebookTree& tree = *window.context().tabs.GetCurrentTree();
  const auto& items = bookbuilder::MakeSyntheticBook({1, 20000, 20}).Notebooks.front().Items;
  std::vector<int32_t> large;
  for (size_t i = 0; i < items.size(); i += 2500) large.push_back(items[i].ID);
  size_t next = 0;
  QWidget* view = window.context().content.documentView();
  for (auto _ : state) {
    tree.focusNode(tree.items().findByID(large[next++ % large.size()]));
    benchmark::DoNotOptimize(view->grab());
  }
}
BENCHMARK(BM_ItemSwitch)->Unit(benchmark::kMillisecond)->Iterations(40);

void reportNodeMemory() {
  notesdata::Tdm dm;
  dm.ABSDatabase.DatabaseFileName = bookPath();
  dm.ABSDatabase.Open();
  const auto notes = dm.GetNoteRecords();
  const auto rows = dm.GetItemTreeRows(notes.front().ID);
  reader::CategoryImages images;
  malloc_trim(0);
  const size_t before = mallinfo2().uordblks;
  auto model = std::make_unique<reader::ItemTreeModel>(rows, images);
  const size_t after = mallinfo2().uordblks;
  const double nodes = static_cast<double>(model->nodeCount());
  std::printf(
      "tree of %d nodes: %.1f heap bytes/node in all (TItemInfo %zu bytes + caption text), "
      "%.1f bytes/node of tree structure beyond TItemInfo\n",
      model->nodeCount(), static_cast<double>(after - before) / nodes, sizeof(reader::TItemInfo),
      static_cast<double>(model->structureBytes()) / nodes);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  reportNodeMemory();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
