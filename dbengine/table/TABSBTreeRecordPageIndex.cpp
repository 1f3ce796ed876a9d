// Walks over the record-page index: descent to either edge, steps along the leaf level,
// key search, and record numbers.
#include "dbengine/table/TABSBTreeRecordPageIndex.h"

#include "dbengine/base/ErrorTable.h"

namespace dbengine {

namespace {}  // namespace

TABSBTreeRecordPageIndex::TABSBTreeRecordPageIndex(TABSPageManager& pageManager, int32_t sessionId,
                                                   int32_t rootPageNo)
    : pages_(pageManager), sessionId_(sessionId), rootPageNo_(rootPageNo) {
  if (rootPageNo_ == -1) raiseError(ErrorCode::kIndexNoRoot);
}

RecordPagePosition TABSBTreeRecordPageIndex::positionAt(const TABSBTreeNode& leaf, int32_t leafPageNo,
                                                        int entry) const {
  return {leafPageNo, entry, leaf.KeyInt32(entry), leaf.LeafUInt16(entry)};
}

std::optional<RecordPagePosition> TABSBTreeRecordPageIndex::edge(Direction direction) {
  const bool forward = direction == Direction::kForward;
  int32_t pageNo = rootPageNo_;
  for (int depth = 0;; ++depth) {
    if (depth >= kMaxDepth || pageNo < 0) raiseError(ErrorCode::kIndexInvalidPosition);
    PageRef page = pages_.Pin(sessionId_, pageNo, PageType::kTableIndex);
    TABSBTreeNode node(page.data(), kLeafReferenceSize);
    if (node.IsLeaf()) {
      if (node.EntryCount() > 0) return positionAt(node, pageNo, forward ? 0 : node.EntryCount() - 1);
      break;  // an empty leaf: the new table's root, or an edge leaf emptied by deletes
    }
    if (node.EntryCount() == 0) raiseError(ErrorCode::kIndexInvalidPosition);
    pageNo = node.ChildPageNo(forward ? 0 : node.EntryCount() - 1);
  }
  // Empty edge leaf: the first listed page, if any, is along the sibling chain.
  return step(RecordPagePosition{pageNo, forward ? -1 : 0x10000, forward ? INT32_MIN : INT32_MAX, 0},
              direction);
}

std::optional<RecordPagePosition> TABSBTreeRecordPageIndex::step(const RecordPagePosition& current,
                                                                 Direction direction) {
  const bool forward = direction == Direction::kForward;
  int32_t pageNo = current.LeafPageNo;
  int entry = current.Entry;
  // Each pass either returns or moves to a sibling; sibling chains with only empty leaves are
  // bounded by the page count, chains with entries by the rising-key check.
  for (int32_t hops = 0; hops <= pages_.PageCount(); ++hops) {
    PageRef page = pages_.Pin(sessionId_, pageNo, PageType::kTableIndex);
    TABSBTreeNode leaf(page.data(), kLeafReferenceSize);
    if (!leaf.IsLeaf()) raiseError(ErrorCode::kIndexInvalidPosition);
    const int next = forward ? std::max(entry + 1, 0) : std::min(entry - 1, leaf.EntryCount() - 1);
    if (next >= 0 && next < leaf.EntryCount()) {
      auto found = positionAt(leaf, pageNo, next);
      const bool inOrder =
          forward ? found.RecordPageNo > current.RecordPageNo : found.RecordPageNo < current.RecordPageNo;
      if (!inOrder) raiseError(ErrorCode::kIndexBrokenLink);
      return found;
    }
    pageNo = forward ? leaf.RightPageNo() : leaf.LeftPageNo();
    if (pageNo == -1) return std::nullopt;
    entry = forward ? -1 : 0x10000;
  }
  raiseError(ErrorCode::kIndexBrokenLink);
}

std::optional<RecordPagePosition> TABSBTreeRecordPageIndex::GetFirstRecordPage() {
  return edge(Direction::kForward);
}

std::optional<RecordPagePosition> TABSBTreeRecordPageIndex::GetLastRecordPage() {
  return edge(Direction::kBackward);
}

std::optional<RecordPagePosition> TABSBTreeRecordPageIndex::GetNextRecordPage(
    const RecordPagePosition& current) {
  return step(current, Direction::kForward);
}

std::optional<RecordPagePosition> TABSBTreeRecordPageIndex::GetPriorRecordPage(
    const RecordPagePosition& current) {
  return step(current, Direction::kBackward);
}

std::optional<RecordPagePosition> TABSBTreeRecordPageIndex::findBySearch(int32_t recordPageNo) {
  int32_t pageNo = rootPageNo_;
  for (int depth = 0; depth < kMaxDepth && pageNo >= 0; ++depth) {
    PageRef page = pages_.Pin(sessionId_, pageNo, PageType::kTableIndex);
    TABSBTreeNode node(page.data(), kLeafReferenceSize);
    if (node.IsLeaf()) {
      for (int i = 0; i < node.EntryCount(); ++i)
        if (node.KeyInt32(i) == recordPageNo) return positionAt(node, pageNo, i);
      return std::nullopt;
    }
    if (node.EntryCount() == 0) return std::nullopt;
    // The child of the last entry whose key is not above the one searched for.
    int chosen = 0;
    for (int i = 1; i < node.EntryCount() && node.KeyInt32(i) <= recordPageNo; ++i) chosen = i;
    pageNo = node.ChildPageNo(chosen);
  }
  return std::nullopt;
}

RecordPagePosition TABSBTreeRecordPageIndex::Find(int32_t recordPageNo) {
  if (auto found = findBySearch(recordPageNo)) return *found;
  // Inner keys are the writer's business; when they do not lead to the page, the leaf level
  // still lists every page in order.
  for (auto position = GetFirstRecordPage(); position; position = GetNextRecordPage(*position)) {
    if (position->RecordPageNo == recordPageNo) return *position;
    if (position->RecordPageNo > recordPageNo) break;
  }
  raiseError(ErrorCode::kInvalidPageNumber);
}

std::pair<RecordPagePosition, int> TABSBTreeRecordPageIndex::GetRecordByRecNo(int64_t recNo) {
  if (recNo >= 0) {
    int64_t before = 0;
    for (auto position = GetFirstRecordPage(); position; position = GetNextRecordPage(*position)) {
      if (recNo < before + position->RecordCount) return {*position, static_cast<int>(recNo - before)};
      before += position->RecordCount;
    }
  }
  raiseError(ErrorCode::kRecNoOutOfRange);
}

}  // namespace dbengine
