// The navigation history: capacity, moves and the dropping of forward entries.
#include <gtest/gtest.h>

#include "notesdata/links/TQVTHistory.h"

namespace notesdata {
namespace {

// Builds a location on note 1, so entries differ only by ItemID; the tests below pass characters
// such as 'A' as item numbers.
std::unique_ptr<TqvtLocation> visit(int32_t item) {
  auto location = std::make_unique<TqvtLocation>();
  location->NoteID = 1;
  location->ItemID = item;
  return location;
}

// Reads ItemID from At(0) up to At(Count() - 1), so a whole history can be compared as one ordered
// vector.
std::vector<int32_t> items(const TQVTHistory& history) {
  std::vector<int32_t> ids;
  for (size_t i = 0; i < history.Count(); ++i) ids.push_back(history.At(i).ItemID);
  return ids;
}

TEST(TQVTHistory, StartsEmptyAndIgnoresNull) {
  TQVTHistory history;
  EXPECT_EQ(history.Index(), -1);
  EXPECT_FALSE(history.CanGoBack());
  EXPECT_FALSE(history.CanGoForward());
  EXPECT_EQ(history.GoBack(), nullptr);
  // Adding null is a no-op, as the count check that follows shows.
  history.Add(nullptr);
  EXPECT_EQ(history.Count(), 0u);
  history.Add(visit(1));
  EXPECT_EQ(history.Index(), 0);
  EXPECT_FALSE(history.CanGoBack());  // one entry: nowhere to go
}

TEST(TQVTHistory, KeepsTheLastTwentyVisits) {
  TQVTHistory history;
  // Twenty-one visits into a history that keeps twenty: item 1, the oldest, is dropped, so
  // positions 0 to 19 hold items 2 to 21 and the index stays on the newest.
  for (int32_t i = 1; i <= 21; ++i) history.Add(visit(i));
  EXPECT_EQ(history.Count(), 20u);
  EXPECT_EQ(history.Index(), 19);
  EXPECT_EQ(history.At(0).ItemID, 2);
  EXPECT_EQ(history.At(19).ItemID, 21);
}

TEST(TQVTHistory, NewVisitDropsTheForwardEntries) {
  TQVTHistory history;
  history.Add(visit('A'));
  history.Add(visit('B'));
  history.Add(visit('C'));
  // After three adds the index is 2; each GoBack steps one place and returns the entry it lands
  // on, first B and then A.
  EXPECT_EQ(history.GoBack()->ItemID, 'B');
  EXPECT_EQ(history.GoBack()->ItemID, 'A');
  EXPECT_FALSE(history.CanGoBack());
  EXPECT_EQ(history.GoBack(), nullptr);
  EXPECT_EQ(history.Count(), 3u);  // moving never adds or removes
  EXPECT_TRUE(history.CanGoForward());
  // The index is on A (0), so adding D discards B and C beyond it, leaving A and D with the index
  // on D.
  history.Add(visit('D'));
  EXPECT_EQ(items(history), (std::vector<int32_t>{'A', 'D'}));
  EXPECT_EQ(history.Index(), 1);
  EXPECT_FALSE(history.CanGoForward());
}

TEST(TQVTHistory, ForwardAfterBackAndReplacementAtFullCapacity) {
  TQVTHistory history;
  for (int32_t i = 1; i <= 20; ++i) history.Add(visit(i));
  // Index 19 holds item 20; two steps back reach index 17 (item 18), and one step forward returns
  // item 19 at index 18.
  history.GoBack();
  history.GoBack();
  EXPECT_EQ(history.GoForward()->ItemID, 19);
  history.Add(visit(99));  // replaces 20; the count stays at capacity
  EXPECT_EQ(history.Count(), 20u);
  EXPECT_EQ(history.Index(), 19);
  EXPECT_EQ(history.At(19).ItemID, 99);
  // Clear returns the history to the state of a fresh one.
  history.Clear();
  EXPECT_EQ(history.Index(), -1);
  EXPECT_EQ(history.Count(), 0u);
}

}  // namespace
}  // namespace notesdata
