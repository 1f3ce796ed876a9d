// The search and tags panels on a synthetic book of about 100 MB of document text (20,000
// items of 700 words in 20 notebooks), generated once per run into the temporary folder.
//   BM_PanelSearch: a search from the Search panel (documents, whole word), from the click to
//     the filled result tree. Counter worst_gap_ms: the longest wait of a 20 ms timer during
//     the search, i.e. how long a posted event waited at worst.
//   BM_QvtSearch: `qvt search` of the same text and options on the same book (a process).
//   BM_TagsPanelFill: the Tags panel filled for the open book (FillTagList).
//   BM_QvtTags: `qvt tags` on the same book (a process).
// Run with QT_QPA_PLATFORM=offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "bookbuilder/NotesBookWriter.h"
#include "bookbuilder/SyntheticBook.h"
#include "notesdata/dm/Tdm.h"
#include "reader/app/BookController.h"
#include "reader/ui/main/ReaderContext.h"
#include "reader/ui/main/TfrmQVTReaderMain.h"
#include "reader/ui/panels/SearchPanels.h"
#include "reader/ui/panels/SearchResultModel.h"
#include "reader/ui/panels/TagsPanel.h"

namespace {

constexpr const char* kText = "lantern morning";

const QString& bookPath() {
  static const QString path = [] {
    const std::string p = (std::filesystem::temp_directory_path() / "qv_bench_panels.qvt").string();
    bookbuilder::SyntheticOptions options;
    options.notebooks = 20;
    options.items = 20000;
    options.wordsPerItem = 700;
    const auto image = bookbuilder::NotesBookWriter().build(bookbuilder::MakeSyntheticBook(options));
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    return QString::fromStdString(p);
  }();
  return path;
}

QString readerPath() {
  return QString::fromStdString(std::filesystem::temp_directory_path() / "qv-bench-panels");
}

void runQvt(benchmark::State& state, const QStringList& arguments) {
  for (auto _ : state) {
    QProcess qvt;
    qvt.start(QStringLiteral(QVT_PROGRAM), arguments);
    qvt.waitForFinished(-1);
    if (qvt.exitCode() != 0) state.SkipWithError(qvt.readAllStandardError().constData());
    benchmark::DoNotOptimize(qvt.readAllStandardOutput());
  }
}

void BM_PanelSearch(benchmark::State& state) {
  notesdata::Tdm dm;
  reader::TfrmQVTReaderMain window(dm, readerPath());
  window.context().book.OpenNotesFile(bookPath());
  window.show();
  auto* search = window.findChild<reader::SearchPanels*>("SearchPanels");
  search->edtSearch->setText(kText);
  search->cbSearchContent->setChecked(true);
  qint64 worstGap = 0;
  int rows = 0;
  for (auto _ : state) {
    QElapsedTimer sinceTick;
    QTimer tick;
    QElapsedTimer sinceStart;
    sinceStart.start();
    QObject::connect(&tick, &QTimer::timeout, [&] {
      const qint64 gap = sinceTick.restart();
      if (gap > 60 && qEnvironmentVariableIsSet("PANELS_BENCH_GAPS"))
        fprintf(stderr, "gap %lld ms at %lld ms, collecting %d\n", gap, sinceStart.elapsed(),
                search->collecting());
      worstGap = std::max(worstGap, gap);
    });
    tick.start(20);
    sinceTick.start();
    search->btnSearchClick(0);
    while (search->running()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    if (qEnvironmentVariableIsSet("PANELS_BENCH_GAPS"))
      fprintf(stderr, "end gap %lld ms\n", sinceTick.elapsed());
    worstGap = std::max(worstGap, sinceTick.elapsed());
    rows = search->resultModel().rowCount();
  }
  state.counters["worst_gap_ms"] = static_cast<double>(worstGap);
  state.counters["items_with_hits"] = rows;
  state.SetLabel(search->lblResult->text().toStdString());
}
BENCHMARK(BM_PanelSearch)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_QvtSearch(benchmark::State& state) {
  runQvt(state, {"search", bookPath(), kText, "--content", "--whole-word"});
}
BENCHMARK(BM_QvtSearch)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_TagsPanelFill(benchmark::State& state) {
  notesdata::Tdm dm;
  reader::TfrmQVTReaderMain window(dm, readerPath());
  window.context().book.OpenNotesFile(bookPath());
  auto* tags = window.findChild<reader::TagsPanel*>();
  for (auto _ : state) tags->FillTagList();
  state.counters["tags"] = tags->lbTags()->count();
}
BENCHMARK(BM_TagsPanelFill)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_QvtTags(benchmark::State& state) { runQvt(state, {"tags", bookPath()}); }
BENCHMARK(BM_QvtTags)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  bookPath();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
