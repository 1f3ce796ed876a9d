// qvt export --format html against qvt search over the same synthetic book (every document
// read once by both; the search matches a word that never occurs), as whole qvt runs, with the
// peak memory of each run. Two book sizes show whether the export's memory stays flat in the
// number of items. Books are written once per size into the temporary folder and kept there
// (QV_BENCH_KEEP unset: removed at exit).
//
//   build/bench/export/bench_export --benchmark_min_time=1x
//
// Compare BM_ExportHtml/N with BM_Search/N; the maxrss_kb counters are per run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bookbuilder/NotesBookWriter.h"
#include "bookbuilder/SyntheticBook.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path scratch() {
  static const fs::path folder = [] {
    fs::path path = fs::temp_directory_path() / "qvt-export-bench";
    fs::create_directories(path);
    return path;
  }();
  return folder;
}

// The synthetic book of `items` items (about 1 KB of document each, as the 100 MB book).
const std::string& bookOf(int items) {
  static std::map<int, std::string> books;
  auto found = books.find(items);
  if (found != books.end()) return found->second;
  const fs::path path = scratch() / ("synthetic-" + std::to_string(items) + ".qvt");
  if (!fs::exists(path)) {
    bookbuilder::SyntheticOptions options;
    options.items = items;
    options.attachments = items / 500;
    const std::vector<uint8_t> image =
        bookbuilder::NotesBookWriter().build(bookbuilder::MakeSyntheticBook(options));
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
  }
  return books.emplace(items, path.string()).first->second;
}

struct RunResult {
  double seconds = 0;
  long maxRssKb = 0;
  int status = -1;
};

// Runs qvt with `arguments`, stdout and stderr to /dev/null; wall time and the child's peak RSS.
RunResult runQvt(const std::vector<std::string>& arguments) {
  std::vector<char*> argv{const_cast<char*>(QVT_PATH)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  RunResult result;
  if (posix_spawn(&pid, QVT_PATH, &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    struct rusage usage {};
    ::wait4(pid, &status, 0, &usage);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.maxRssKb = usage.ru_maxrss;
  }
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  posix_spawn_file_actions_destroy(&actions);
  return result;
}

void report(benchmark::State& state, const RunResult& run) {
  state.SetIterationTime(run.seconds);
  state.counters["maxrss_kb"] = static_cast<double>(run.maxRssKb);
  if (run.status != 0) state.SkipWithError(("qvt exited with " + std::to_string(run.status)).c_str());
}

void BM_Search(benchmark::State& state) {
  const std::string& book = bookOf(static_cast<int>(state.range(0)));
  for (auto _ : state) report(state, runQvt({"search", book, "zzqqxxnotthere"}));
}

void BM_ExportHtml(benchmark::State& state) {
  const std::string& book = bookOf(static_cast<int>(state.range(0)));
  int round = 0;
  for (auto _ : state) {
    const fs::path out =
        scratch() / ("site-" + std::to_string(state.range(0)) + "-" + std::to_string(round++));
    fs::remove_all(out);
    report(state, runQvt({"export", book, "-o", out.string(), "--format", "html"}));
    state.PauseTiming();
    fs::remove_all(out);
    state.ResumeTiming();
  }
}

BENCHMARK(BM_Search)->Arg(20000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ExportHtml)
    ->Arg(20000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

struct Cleanup {
  ~Cleanup() {
    if (std::getenv("QV_BENCH_KEEP") == nullptr) fs::remove_all(scratch());
  }
} cleanup;

}  // namespace
