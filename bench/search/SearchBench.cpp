// The search worker's matching over ~100 MB of generated item text held in memory, against
// ripgrep (one thread) over the same text written to files with the same pattern and case
// option; a hostile pattern over 20,000 items; and how long stopping a running search takes.
// Compare BM_Search/<case> with BM_Ripgrep/<case>; the hit counts of both are reported and
// must agree.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "base/text/Utf16.h"
#include "notesdata/search/PatternBuilder.h"
#include "notesdata/search/SearchMatcher.h"
#include "notesdata/search/SearchThread.h"

namespace {

using namespace notesdata;

constexpr int kItems = 20000;
constexpr size_t kItemBytes = 5000;  // 20,000 x 5 KB = ~100 MB
constexpr int kItemsPerFile = 100;

// Words of a made-up language, a few accented ones and the words searched for, seeded rarely.
const TSearchInput& input() {
  static const TSearchInput records = [] {
    std::mt19937 random(42);
    const char* syllables[] = {"ka", "lo", "mi", "ne", "ru", "sa", "to",
                               "vi", "qu", "ar", "el", "is", "on", "um"};
    std::vector<std::string> words;
    for (int i = 0; i < 400; ++i) {
      std::string word;
      const int count = 1 + static_cast<int>(random() % 4);
      for (int s = 0; s < count; ++s) word += syllables[random() % std::size(syllables)];
      words.push_back(word);
    }
    const char* rare[] = {"needle", "résumé", "Resume", "RÉSUMÉ", "café", "cafe", "cafés", "naïve", "Über"};
    TSearchInput out;
    out.reserve(kItems);
    for (int item = 0; item < kItems; ++item) {
      TSearchData data;
      data.Kind = TQVSearchKind::skNode;
      data.NoteID = 1 + item / 1000;
      data.ItemID = item + 1;
      data.sCaption = text::utf8ToUtf16("Item " + std::to_string(item + 1));
      std::string text;
      while (text.size() < kItemBytes) {
        const uint32_t roll = random() % 1000;
        text += roll < 9 ? rare[roll] : words[random() % words.size()];
        text += random() % 12 == 0 ? '\r' : ' ';
      }
      data.sPlainText = text::utf8ToUtf16(text);
      out.push_back(std::move(data));
    }
    return out;
  }();
  return records;
}

// The same texts on disk, one item per line.
const std::filesystem::path& textFolder() {
  static const std::filesystem::path folder = [] {
    const auto path = std::filesystem::temp_directory_path() / "qv_bench_search";
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    for (int file = 0; file * kItemsPerFile < kItems; ++file) {
      std::ofstream out(path / ("items" + std::to_string(file) + ".txt"), std::ios::binary);
      for (int i = file * kItemsPerFile; i < std::min(kItems, (file + 1) * kItemsPerFile); ++i) {
        out << text::utf16ToUtf8(input()[i].sPlainText) << '\n';
      }
    }
    return path;
  }();
  return folder;
}

struct SearchCase {
  const char* text;
  TFindOptions options;
};

SearchCase searchCase(int64_t index) {
  TFindOptions literal;
  literal.MatchCase = true;
  TFindOptions caseless;
  TFindOptions wholeWord;
  wholeWord.WholeWord = true;
  switch (index) {
    case 0:
      return {"needle", literal};
    case 1:
      return {"Résumé", caseless};
    default:
      return {"café", wholeWord};
  }
}

const char* kCaseNames[] = {"literal_word", "caseless_accented", "whole_word"};

void BM_Search(benchmark::State& state) {
  const SearchCase c = searchCase(state.range(0));
  TPerlRegEx regEx(BuildSearchPattern(c.text, c.options), c.options.MatchCase, !c.options.RegularExp);
  input();  // generated once, outside the timing
  int64_t hits = 0;
  for (auto _ : state) {
    TSearchResults results;
    TSearchMatcher matcher(regEx, c.options, input(), results);
    std::atomic<bool> stop{false};
    matcher.Run(stop, [] {});
    hits = matcher.Count();
  }
  state.SetLabel(kCaseNames[state.range(0)]);
  state.counters["hits"] = static_cast<double>(hits);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kItems * kItemBytes);
}
BENCHMARK(BM_Search)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

double childCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_Ripgrep(benchmark::State& state) {
  const SearchCase c = searchCase(state.range(0));
  const std::string pattern = BuildSearchPattern(c.text, c.options);
  const std::string command = std::string("rg -j1 --no-config --no-filename --count-matches ") +
                              (c.options.MatchCase ? "-s" : "-i") + " -e '" + pattern + "' " +
                              textFolder().string();  // written once, outside the timing
  int64_t hits = 0;
  const double cpuBefore = childCpuSeconds();
  for (auto _ : state) {
    hits = 0;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
      state.SkipWithError("rg did not start");
      return;
    }
    char line[64];
    while (std::fgets(line, sizeof line, pipe) != nullptr) hits += std::atoll(line);
    if (pclose(pipe) != 0 && hits != 0) {
      state.SkipWithError("rg failed");
      return;
    }
  }
  state.SetLabel(kCaseNames[state.range(0)]);
  state.counters["hits"] = static_cast<double>(hits);
  // The CPU column only sees this process; rg's own CPU time per run is this counter.
  state.counters["rg_cpu_ms"] =
      (childCpuSeconds() - cpuBefore) * 1000.0 / static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kItems * kItemBytes);
}
BENCHMARK(BM_Ripgrep)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// A pattern with exponential backtracking over every item: it must end (with its limit error)
// well within 5 s instead of hanging the worker.
void BM_HostilePattern(benchmark::State& state) {
  TFindOptions options;
  options.RegularExp = true;
  input();
  for (auto _ : state) {
    TSearchResults results;
    TSearchThread worker("(\\w+\\s?)+\\d", input(), results, options, {});
    worker.WaitFor();
    state.SetLabel(worker.ErrorMessage().empty() ? "ended without error" : worker.ErrorMessage());
  }
}
BENCHMARK(BM_HostilePattern)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Time from asking a running search to stop (destroying the worker) until it has ended.
void BM_CancelLatency(benchmark::State& state) {
  TFindOptions options;
  input();
  for (auto _ : state) {
    TSearchResults results;
    auto worker = std::make_unique<TSearchThread>(state.range(0) == 0 ? "e" : "zzzq", input(), results,
                                                  options, TSearchThreadEvents{});
    const auto runUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    while (std::chrono::steady_clock::now() < runUntil) worker->ServeSynchronize();
    const auto start = std::chrono::steady_clock::now();
    worker.reset();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.SetLabel(state.range(0) == 0 ? "many_hits" : "no_hits");
}
BENCHMARK(BM_CancelLatency)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
