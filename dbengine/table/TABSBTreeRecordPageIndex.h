// TABSBTreeRecordPageIndex: the B-tree listing a table's record pages. Keys are record page
// numbers (int32, ascending), leaf references the uint16 record count of that page. A full
// scan goes down entry 0's child to the leftmost leaf and then along the RightPageNo links
// (LeftPageNo backwards), so records come in ascending record page order.
//
// Every walk is bounded: descent by kMaxDepth levels, and moving along the leaves requires
// strictly rising (falling) page numbers, so a sibling cycle is caught as corruption (20100)
// instead of looping. Holds no page pinned between calls. Not thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "dbengine/page/TABSPageManager.h"
#include "dbengine/table/TABSBTreeNode.h"

namespace dbengine {

// Where one record page is listed: the leaf, the entry on it, and what the entry says.
struct RecordPagePosition {
  int32_t LeafPageNo = -1;
  int Entry = -1;
  int32_t RecordPageNo = -1;
  uint16_t RecordCount = 0;
};

class TABSBTreeRecordPageIndex {
 public:
  static constexpr int kMaxDepth = 32;
  static constexpr size_t kLeafReferenceSize = 2;

  // Raises 20115 when `rootPageNo` is -1 (the table has no index).
  TABSBTreeRecordPageIndex(TABSPageManager& pageManager, int32_t sessionId, int32_t rootPageNo);

  // Nothing when the index is empty.
  std::optional<RecordPagePosition> GetFirstRecordPage();
  std::optional<RecordPagePosition> GetLastRecordPage();
  // The entry after / before `current`; nothing at the end.
  std::optional<RecordPagePosition> GetNextRecordPage(const RecordPagePosition& current);
  std::optional<RecordPagePosition> GetPriorRecordPage(const RecordPagePosition& current);
  // The entry listing `recordPageNo`; 20104 "Invalid page number" when no entry does.
  RecordPagePosition Find(int32_t recordPageNo);
  // Record n (0-based) of the table: its page's entry and its number among that page's
  // records. 20113 when n is at or past the total of the per-page counts.
  std::pair<RecordPagePosition, int> GetRecordByRecNo(int64_t recNo);

 private:
  enum class Direction { kForward, kBackward };

  RecordPagePosition positionAt(const TABSBTreeNode& leaf, int32_t leafPageNo, int entry) const;
  std::optional<RecordPagePosition> edge(Direction direction);
  std::optional<RecordPagePosition> step(const RecordPagePosition& current, Direction direction);
  std::optional<RecordPagePosition> findBySearch(int32_t recordPageNo);

  TABSPageManager& pages_;
  int32_t sessionId_;
  int32_t rootPageNo_;
};

}  // namespace dbengine
