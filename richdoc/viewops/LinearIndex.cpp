// The walk follows the count of DocumentText (model/DocumentText.cpp) unit for unit; the tests
// check both agree on generated documents.
#include "richdoc/viewops/LinearIndex.h"

#include <algorithm>

#include "richdoc/model/DocumentText.h"
#include "richdoc/model/TCustomRVData.h"
#include "richdoc/model/TRVTableItemInfo.h"

namespace richdoc {

// Starts the walk at position 0 in the main document, which has no table, row, column or
// line-break unit before its first item. The final position is the document's linear length.
void LinearIndex::build(TCustomRVData& root) {
  items_.clear();
  int64_t position = 0;
  walk(root, false, -1, -1, -1, 0, position);
  length_ = position;
}

void LinearIndex::walk(TCustomRVData& document, bool isCell, int32_t table, int32_t row, int32_t col,
                       int depth, int64_t& position) {
  for (size_t i = 0; i < document.ItemCount(); ++i) {
    TCustomRVItemInfo& item = document.GetItem(i);
    IndexedItem entry;
    entry.document = &document;
    entry.itemNo = i;
    entry.item = &item;
    entry.table = table;
    entry.row = row;
    entry.col = col;
    entry.depth = depth;
    // A line-break unit comes before every item that starts a line, except the main document's
    // first item, and always before a cell's first item. A paragraph "ab" followed by one "cd"
    // gives starts 0 and 3, with the break at 2.
    if ((i == 0 || item.startsLine()) && (isCell || i > 0)) entry.lineBreak = position++;
    entry.start = position;
    // The slot is remembered by number, not by reference, because walking a table's cells appends
    // to items_ and may reallocate it.
    const auto index = static_cast<int32_t>(items_.size());
    items_.push_back(entry);
    if (item.isText()) {
      position += static_cast<int64_t>(item.ItemText.size());
    } else if (item.StyleNo == kind::kTable) {
      auto& grid = static_cast<TRVTableItemInfo&>(item);
      for (size_t r = 0; r < grid.RowCount(); ++r) {
        for (size_t c = 0; c < grid.Rows[r].Cells.size(); ++c) {
          TRVTableCellData* cell = grid.Rows[r].Cells[c].get();
          // A missing cell adds no units.
          if (!cell) continue;
          if (depth + 1 < kMaxDepth) {
            walk(*cell, true, index, static_cast<int32_t>(r), static_cast<int32_t>(c), depth + 1, position);
          } else {
            // Too deep to list: still count the units so positions stay right.
            position += documentLinearLength(*cell) + (cell->ItemCount() > 0 ? 1 : 0);
          }
        }
      }
      position += 1;  // the unit after the last cell
    } else {
      position += 1;
    }
    // Set only after the cells are walked, so a table's length spans all its cells' units and its
    // closing unit.
    items_[static_cast<size_t>(index)].length = position - items_[static_cast<size_t>(index)].start;
  }
}

// Linear scan over all entries.
int32_t LinearIndex::find(const TCustomRVData* document, size_t itemNo) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].document == document && items_[i].itemNo == itemNo) return static_cast<int32_t>(i);
  return -1;
}

int32_t LinearIndex::entryAt(int64_t position) const {
  if (items_.empty()) return -1;
  // Entries are sorted by the position where they begin (line-break unit or content).
  auto begins = [](const IndexedItem& e) { return e.lineBreak >= 0 ? e.lineBreak : e.start; };
  // upper_bound finds the first entry beginning after `position`. The entry before it is the last
  // one beginning at or before it, so a position on a line-break unit lands on the item after the
  // break.
  auto it = std::upper_bound(items_.begin(), items_.end(), position,
                             [&](int64_t p, const IndexedItem& e) { return p < begins(e); });
  // Positions before the first entry's beginning map to entry 0.
  if (it == items_.begin()) return 0;
  auto index = static_cast<int32_t>(std::distance(items_.begin(), it) - 1);
  // A table's closing unit belongs to the table, not to the last item of its last cell.
  while (index >= 0) {
    const IndexedItem& e = items_[static_cast<size_t>(index)];
    // A position past this entry's end inside a cell is handed to the enclosing table when it
    // falls before the table's end. Otherwise the check repeats on the table.
    if (position <= e.end()) return index;
    if (e.table < 0) return index;
    const IndexedItem& owner = items_[static_cast<size_t>(e.table)];
    if (position < owner.end()) return e.table;
    index = e.table;
  }
  return 0;
}

int32_t LinearIndex::topLevelEntryAt(int64_t position) const {
  int32_t index = entryAt(position);
  // Follows the table links outward until it reaches an entry of the main document.
  while (index >= 0 && items_[static_cast<size_t>(index)].table >= 0)
    index = items_[static_cast<size_t>(index)].table;
  return index;
}

bool LinearIndex::cellRange(const TCustomRVData* cell, int64_t& start, int64_t& end) const {
  bool found = false;
  for (const IndexedItem& e : items_) {
    if (e.document != cell) continue;
    // A cell's first entry carries its line-break unit, so the range begins there, and end comes
    // from the cell's last entry. Both outputs stay untouched when no entry belongs to `cell`.
    if (!found) start = e.lineBreak >= 0 ? e.lineBreak : e.start;
    end = e.end();
    found = true;
  }
  return found;
}

int32_t LinearIndex::tableOf(const TCustomRVData* document) const {
  // All entries of one cell carry the same table index, so the first match answers; the main
  // document's entries carry -1.
  for (const IndexedItem& e : items_)
    if (e.document == document) return e.table;
  return -1;
}

}  // namespace richdoc
