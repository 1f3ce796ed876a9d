// The item walk over a small-BLOB page: which item a number finds, and where the walk stops.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "dbengine/blob/SmallBlobPageIndex.h"

using namespace dbengine;

namespace {

// One item as the page builder writes it; storedSize and bytes are kept apart so a case can
// declare more or fewer data bytes than it actually supplies.
struct RawItem {
  uint16_t itemNo;
  int64_t storedSize;  // as written in the header
  size_t bytes;        // actually following it
  uint8_t fill;
};

// Appends the raw bytes of value in host byte order, so the page layout follows the machine the
// test runs on.
template <typename T>
void put(std::vector<uint8_t>& out, T value) {
  const size_t at = out.size();
  out.resize(at + sizeof value);
  std::memcpy(out.data() + at, &value, sizeof value);
}

// Writes the count, then for each item a 22-byte header (item number, four zero bytes, storedSize
// twice), then bytes copies of fill; count is written as given, so it can disagree with
// items.size().
std::vector<uint8_t> page(uint16_t count, const std::vector<RawItem>& items) {
  std::vector<uint8_t> out;
  put<uint16_t>(out, count);
  for (const RawItem& item : items) {
    put<uint16_t>(out, item.itemNo);
    put<int32_t>(out, 0);
    put<int64_t>(out, item.storedSize);
    put<int64_t>(out, item.storedSize);
    out.insert(out.end(), item.bytes, item.fill);
  }
  return out;
}

// foundFill is compared with the first data byte of the item that was found, so each case gives
// its items distinct fills.
struct Case {
  const char* name;
  std::vector<uint8_t> data;
  uint16_t wanted;
  int foundFill;  // fill byte of the item found, -1 for none
};

class SmallBlobPageIndexCases : public testing::TestWithParam<Case> {};

TEST_P(SmallBlobPageIndexCases, FindsWhatAWalkFromTheStartFinds) {
  const Case& c = GetParam();
  const SmallBlobPageIndex index(c.data);
  const auto* item = index.find(c.wanted);
  if (c.foundFill < 0) {
    EXPECT_EQ(item, nullptr);
    return;
  }
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Header.ItemNo, c.wanted);
  // The found item's declared data must lie inside the buffer before its first byte is read.
  ASSERT_LE(item->Offset + item->Header.StoredSize, c.data.size());
  EXPECT_EQ(c.data[item->Offset], c.foundFill);
}

// A page of two 1-byte items is 2 + 23 + 23 = 48 bytes; TruncatedHeader appends 10 zero bytes,
// fewer than a 22-byte header, and still expects item 2 to be found.
INSTANTIATE_TEST_SUITE_P(
    Walks, SmallBlobPageIndexCases,
    testing::Values(
        Case{"Ascending", page(3, {{1, 4, 4, 'a'}, {2, 3, 3, 'b'}, {7, 2, 2, 'c'}}), 7, 'c'},
        Case{"AscendingMissing", page(3, {{1, 4, 4, 'a'}, {2, 3, 3, 'b'}, {7, 2, 2, 'c'}}), 3, -1},
        Case{"Consecutive", page(3, {{3, 1, 1, 'a'}, {4, 1, 1, 'b'}, {5, 1, 1, 'c'}}), 5, 'c'},
        Case{"BelowTheFirst", page(2, {{3, 1, 1, 'a'}, {4, 1, 1, 'b'}}), 1, -1},
        Case{"GapMovesTheSlot", page(3, {{1, 1, 1, 'a'}, {3, 1, 1, 'b'}, {4, 1, 1, 'c'}}), 3, 'b'},
        Case{"OutOfOrder", page(3, {{5, 1, 1, 'a'}, {2, 1, 1, 'b'}, {9, 1, 1, 'c'}}), 2, 'b'},
        Case{"DuplicateFirstWins", page(3, {{4, 1, 1, 'a'}, {6, 1, 1, 'b'}, {4, 1, 1, 'c'}}), 4, 'a'},
        Case{"CountEndsTheWalk", page(1, {{1, 1, 1, 'a'}, {2, 1, 1, 'b'}}), 2, -1},
        Case{"SizeBeyondThePageEndsTheWalk", page(3, {{1, 1, 1, 'a'}, {2, 500, 1, 'b'}, {3, 1, 1, 'c'}}), 3, -1},
        Case{"NegativeSizeEndsTheWalk", page(2, {{1, -1, 0, 'a'}, {2, 1, 1, 'b'}}), 2, -1},
        Case{"TruncatedHeaderEndsTheWalk", [] {
               auto d = page(3, {{1, 1, 1, 'a'}, {2, 1, 1, 'b'}});
               d.resize(d.size() + 10);
               return d;
             }(), 2, 'b'},
        Case{"EmptyData", {}, 1, -1}),
    [](const testing::TestParamInfo<Case>& testCase) { return std::string(testCase.param.name); });

}  // namespace
