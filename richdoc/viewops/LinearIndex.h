// Every item of a document, cells included, in document order with its linear position: the
// one walk that jump numbering, checkpoint lookup, search, selection and the view's position
// mapping share. Built after a load; valid until the document changes.
//
// Order: the items of the main document; a table is listed before the items of its cells, which
// follow row by row, column by column (so nested tables nest the same way). Note documents are
// not part of the linear count and are not listed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace richdoc {

class TCustomRVData;
class TCustomRVItemInfo;

struct IndexedItem {
  TCustomRVData* document = nullptr;  // the main document or a cell
  size_t itemNo = 0;
  TCustomRVItemInfo* item = nullptr;
  int64_t lineBreak = -1;  // linear position of the line-break unit before the item, -1 when none
  int64_t start = 0;       // linear position of the item's own content
  int64_t length = 0;      // text: UTF-16 units; table: its cells plus the closing unit; other: 1
  int32_t table = -1;      // index of the enclosing table's entry; -1 in the main document
  int32_t row = -1;        // the cell's grid position inside that table
  int32_t col = -1;
  int32_t depth = 0;  // 0 in the main document, 1 in a cell of a top-level table, ...
  int64_t end() const { return start + length; }
};

class LinearIndex {
 public:
  // Tables nested deeper than this are listed as tables without their cells' items.
  static constexpr int kMaxDepth = 64;

  LinearIndex() = default;
  explicit LinearIndex(TCustomRVData& root) { build(root); }
  void build(TCustomRVData& root);
  void clear() {
    items_.clear();
    length_ = 0;
  }

  const std::vector<IndexedItem>& items() const { return items_; }
  size_t size() const { return items_.size(); }
  const IndexedItem& operator[](size_t index) const { return items_[index]; }
  int64_t length() const { return length_; }  // linear length of the whole document

  // The entry of `item` in `document`, or -1.
  int32_t find(const TCustomRVData* document, size_t itemNo) const;
  // The innermost entry whose content (or line-break unit) holds `position`: for a position on
  // a line-break unit, the item after it. -1 for an empty document; positions past the end give
  // the last top-level entry.
  int32_t entryAt(int64_t position) const;
  // The top-level (depth 0) entry at `position`, ignoring cells.
  int32_t topLevelEntryAt(int64_t position) const;
  // The linear start of the cell (its line-break unit) and end for the cell `document`.
  bool cellRange(const TCustomRVData* cell, int64_t& start, int64_t& end) const;
  // The entry index of the table owning `document`, or -1 for the main document.
  int32_t tableOf(const TCustomRVData* document) const;

 private:
  void walk(TCustomRVData& document, bool isCell, int32_t table, int32_t row, int32_t col, int depth,
            int64_t& position);

  std::vector<IndexedItem> items_;
  int64_t length_ = 0;
};

}  // namespace richdoc
