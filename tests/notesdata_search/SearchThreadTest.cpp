// The search worker: calls served on the owner's thread, the termination handler, stopping by
// destruction with the rows kept, errors that stay on their thread.
#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/text/Utf16.h"
#include "notesdata/search/SearchThread.h"

namespace notesdata {
namespace {

// All entries are in notebook 1, with items numbered from 1 and captioned "Item n", and every one
// holds the same plain text. This lets hit and item counts be worked out ahead: n items of text
// with k hits give n·k hits in n items.
TSearchInput manyDocuments(int items, const std::string& text) {
  TSearchInput input;
  for (int i = 1; i <= items; ++i) {
    TSearchData data;
    data.Kind = TQVSearchKind::skNode;
    data.NoteID = 1;
    data.ItemID = i;
    data.sCaption = text::utf8ToUtf16("Item " + std::to_string(i));
    data.sPlainText = text::utf8ToUtf16(text);
    input.push_back(std::move(data));
  }
  return input;
}

// "key and key" holds two hits per item, so 3 items give 6 hits. Only a single label is expected,
// sent at the end.
TEST(SearchThread, RunsToTheEndWithEveryCallOnTheOwnersThread) {
  const TSearchInput input = manyDocuments(3, "key and key");
  TSearchResults results;
  std::vector<std::string> labels;
  std::vector<int> progress;
  bool offThread = false;
  const auto owner = std::this_thread::get_id();
  TSearchThreadEvents events;
  events.SetLabel = [&](const std::string& text) {
    offThread = offThread || std::this_thread::get_id() != owner;
    labels.push_back(text);
  };
  events.SetProgress = [&](int percent) { progress.push_back(percent); };
  // No Wake handler is set here, so the test relies on WaitFor to deliver the label, progress and
  // termination calls. offThread records whether any of them ran on another thread.
  TSearchThread worker("key", input, results, TFindOptions{}, events);
  int terminated = 0;
  worker.SetOnTerminate([&] {
    offThread = offThread || std::this_thread::get_id() != owner;
    ++terminated;
  });
  worker.WaitFor();
  EXPECT_TRUE(worker.Finished());
  EXPECT_FALSE(offThread);
  EXPECT_EQ(terminated, 1);
  EXPECT_EQ(labels, std::vector<std::string>{"Search \"key\" (6 hits in 3 items)"});
  EXPECT_EQ(progress, std::vector<int>{97});  // 33 of 34 characters, rounded
  EXPECT_EQ(results.ResultItems.size(), 3u);
  EXPECT_TRUE(worker.ErrorMessage().empty());
}

// A minimal event loop: Wake queues a call to ServeSynchronize as a window system would.
TEST(SearchThread, WakeLetsAnEventLoopServeTheCalls) {
  // With one hit in each of 200 items, the expected labels come at 66, 132 and 198 items and once
  // more at the end.
  const TSearchInput input = manyDocuments(200, "hit");
  TSearchResults results;
  std::mutex mutex;
  std::condition_variable posted;
  int wakes = 0;
  TSearchThreadEvents events;
  std::vector<std::string> labels;
  events.SetLabel = [&](const std::string& text) { labels.push_back(text); };
  events.Wake = [&] {
    std::lock_guard lock(mutex);
    ++wakes;
    posted.notify_one();
  };
  TSearchThread worker("hit", input, results, TFindOptions{}, events);
  bool done = false;
  worker.SetOnTerminate([&] { done = true; });
  int served = 0;
  // Served calls are counted against wakes. A wake posted before the wait, or while a call is
  // being served, still lets the loop go on. The loop ends when the termination handler sets done.
  while (!done) {
    {
      std::unique_lock lock(mutex);
      posted.wait(lock, [&] { return wakes > served; });
    }
    // ServeSynchronize returns true only when it ran a queued call. Five are expected: four labels
    // and the termination handler.
    if (worker.ServeSynchronize()) ++served;
  }
  EXPECT_EQ(labels.back(), "Search \"hit\" (200 hits in 200 items)");
  EXPECT_EQ(labels.size(), 4u);  // 66, 132, 198 and the end
  EXPECT_EQ(served, 5);          // and the termination handler
}

TEST(SearchThread, DestroyingTheWorkerStopsItAndKeepsTheRowsFound) {
  // 2000 items of 2000 'x' each allow four million hits, far more than can be found before the
  // cancel. The input is held on the heap so it can be freed after the worker.
  auto input = std::make_unique<TSearchInput>(manyDocuments(2000, std::string(2000, 'x')));
  TSearchResults results;
  int terminated = 0;
  std::unique_ptr<TSearchThread> worker;
  TSearchThreadEvents events;
  int labels = 0;
  events.SetLabel = [&](const std::string&) { ++labels; };
  TFindOptions options;
  options.MatchCase = true;
  worker = std::make_unique<TSearchThread>("x", *input, results, options, events);
  worker->SetOnTerminate([&] { ++terminated; });
  // Let it find some hits, then cancel as the panel does: free the worker, then the input.
  while (labels < 3) worker->ServeSynchronize();
  const int32_t countAtCancel = worker->Count();
  // The worker reads the input, so it is destroyed first. Destroying it must stop it and still run
  // the termination handler exactly once.
  worker.reset();
  input.reset();
  EXPECT_EQ(terminated, 1);
  ASSERT_FALSE(results.ResultItems.empty());
  EXPECT_EQ(results.ResultItems.size(), results.ResultHits.size());
  size_t rows = 0;
  for (const auto& hits : results.ResultHits) rows += hits.size();
  // Rows stored by the cancel are at least the count read before it and fewer than every possible
  // hit.
  EXPECT_GE(rows, static_cast<size_t>(countAtCancel));
  EXPECT_LT(rows, 2000u * 2000u);
}

TEST(SearchThread, BadRegularExpressionFailsBeforeAnyWorkerRuns) {
  const TSearchInput input = manyDocuments(1, "text");
  TSearchResults results;
  TFindOptions options;
  options.RegularExp = true;
  bool called = false;
  TSearchThreadEvents events;
  events.SetLabel = [&](const std::string&) { called = true; };
  // The unbalanced pattern "a)" makes the constructor throw ERegExError before any event is sent.
  EXPECT_THROW(TSearchThread("a)", input, results, options, events), ERegExError);
  EXPECT_FALSE(called);
}

TEST(SearchThread, HostilePatternEndsWithItsLimitError) {
  // "(a|aa)+$" on sixty a's followed by '!' can only fail after trying every split of the a's. The
  // expected result is a match-limit error naming item 1 of notebook 1. The last label still
  // reports 0 hits.
  const TSearchInput input = manyDocuments(50, std::string(60, 'a') + "!");
  TSearchResults results;
  TFindOptions options;
  options.RegularExp = true;
  std::string lastLabel;
  TSearchThreadEvents events;
  events.SetLabel = [&](const std::string& text) { lastLabel = text; };
  TSearchThread worker("(a|aa)+$", input, results, options, events);
  worker.WaitFor();
  EXPECT_EQ(worker.ErrorMessage(), "The search stopped at item 1 of notebook 1: match limit exceeded");
  EXPECT_EQ(lastLabel, "Search \"(a|aa)+$\" (0 hits in 0 items)");
}

TEST(SearchThread, OwnersExceptionStaysOnTheOwnersThread) {
  const TSearchInput input = manyDocuments(1, "key");
  TSearchResults results;
  TSearchThreadEvents events;
  // The throwing label handler's exception is expected to come out of WaitFor on this thread.
  // Destroying the worker afterwards still ends it, and the single item's row is kept.
  events.SetLabel = [](const std::string&) { throw std::runtime_error("label gone"); };
  auto worker = std::make_unique<TSearchThread>("key", input, results, TFindOptions{}, events);
  EXPECT_THROW(worker->WaitFor(), std::runtime_error);
  worker.reset();  // still ends the worker
  EXPECT_EQ(results.ResultItems.size(), 1u);
}

}  // namespace
}  // namespace notesdata
