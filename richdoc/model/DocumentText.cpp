// The linear count and plain text, written once as a walk that emits units, so the two cannot
// disagree.
#include "richdoc/model/DocumentText.h"

#include "richdoc/model/TCustomRVData.h"
#include "richdoc/model/TRVTableItemInfo.h"

namespace richdoc {

namespace {

// Written once per line start after the first of the main document, once per line start of a cell
// (its first item included), and once after a table's cells.
constexpr char16_t kLineBreak = u'\r';
constexpr char16_t kTab = u'\t';
constexpr char16_t kObject = u' ';

// Item 0 counts as starting a line whatever its flag says; each caller then decides whether that
// first break is counted (cells yes, main document no).
bool startsLineAt(const TCustomRVData& document, size_t itemNo) {
  return itemNo == 0 || document.GetItem(itemNo).startsLine();
}

bool isTable(const TCustomRVItemInfo& item) { return item.StyleNo == kind::kTable; }

// Appends the document's text; `isCell` says whether its first item counts its break.
void appendText(const TCustomRVData& document, bool isCell, std::u16string& out) {
  for (size_t i = 0; i < document.ItemCount(); ++i) {
    // Example: main-document items "ab" and "cd", the second starting a line, give "ab\rcd" (5
    // units).
    if (startsLineAt(document, i) && (isCell || i > 0)) out.push_back(kLineBreak);
    appendItemPlainText(document.GetItem(i), out);
  }
}

// Declared ahead because itemLength and documentLength call each other through table cells.
int64_t itemLength(const TCustomRVItemInfo& item);

int64_t documentLength(const TCustomRVData& document, bool isCell) {
  int64_t length = 0;
  for (size_t i = 0; i < document.ItemCount(); ++i) {
    // Must mirror appendText's break rule exactly, or offsets into the plain text would stop
    // matching linear positions.
    if (startsLineAt(document, i) && (isCell || i > 0)) ++length;
    length += itemLength(document.GetItem(i));
  }
  return length;
}

int64_t itemLength(const TCustomRVItemInfo& item) {
  // Counts UTF-16 units, so a character outside the BMP adds 2.
  if (item.isText()) return static_cast<int64_t>(item.ItemText.size());
  if (!isTable(item)) return 1;
  // One for the closing break, plus each cell with its own leading break. Example: cells "x" and
  // "yz" give 1 + (1+1) + (1+2) = 6, text "\rx\ryz\r".
  int64_t length = 1;
  for (const TCustomRVData* cell : item.subDocuments()) length += documentLength(*cell, true);
  return length;
}

// Finds `position` inside `document`; `position` is relative to the document's start.
LinearLocation locate(const TCustomRVData& document, bool isCell, int64_t position) {
  LinearLocation last;
  for (size_t i = 0; i < document.ItemCount(); ++i) {
    const TCustomRVItemInfo& item = document.GetItem(i);
    if (startsLineAt(document, i) && (isCell || i > 0)) {
      if (position == 0) return {&document, i, 0};
      --position;
    }
    int64_t length = itemLength(item);
    if (isTable(item) && position < length) {
      // Position 0 inside a table, the first cell's break, resolves to before the table itself.
      if (position == 0) return {&document, i, 0};
      for (const TCustomRVData* cellDocument : item.subDocuments()) {
        const TCustomRVData& cell = *cellDocument;
        int64_t cellLength = documentLength(cell, true);
        // `position` is now relative to this cell's start, matching the recursive call's contract.
        if (position < cellLength) return locate(cell, true, position);
        position -= cellLength;
      }
      // What is left after all cells is the closing break, which resolves to after the table
      // (offset 1).
      return {&document, i, 1};
    }
    // The end of an item maps into it only for the last item. Example: "ab" then "cd" on one line:
    // position 2 gives item 1 offset 0, not item 0 offset 2.
    if (position < length || (position == length && i + 1 == document.ItemCount()))
      return {&document, i, position};
    position -= length;
    // Kept so a position beyond the end clamps to the end of the last item.
    last = {&document, i, length};
  }
  return last;
}

}  // namespace

void appendItemPlainText(const TCustomRVItemInfo& item, std::u16string& out) {
  if (item.isText()) {
    out += item.ItemText;
  } else if (item.StyleNo == kind::kTab) {
    out.push_back(kTab);
  } else if (isTable(item)) {
    const auto& table = static_cast<const TRVTableItemInfo&>(item);
    // Cells are appended with isCell true, so each starts with its own break unit.
    for (const TCustomRVData* cell : table.subDocuments()) appendText(*cell, true, out);
    out.push_back(kLineBreak);
  } else {
    out.push_back(kObject);
  }
}

std::u16string documentPlainText(const TCustomRVData& document) {
  std::u16string text;
  // Counting first is a walk over the items; growing the text as it comes copies it each time.
  text.reserve(static_cast<size_t>(documentLength(document, false)));
  appendText(document, false, text);
  return text;
}

int64_t documentLinearLength(const TCustomRVData& document) { return documentLength(document, false); }

int64_t linearPositionOfItem(const TCustomRVData& document, size_t itemNo) {
  int64_t position = 0;
  for (size_t i = 0; i < document.ItemCount(); ++i) {
    if (startsLineAt(document, i) && i > 0) ++position;
    // Checked after the break is counted, so the result is the start of the item's own content.
    if (i == itemNo) return position;
    position += itemLength(document.GetItem(i));
  }
  return position;
}

LinearLocation locateLinearPosition(const TCustomRVData& document, int64_t position) {
  // Returns a location with a null document for an empty document or a negative position.
  if (position < 0 || document.ItemCount() == 0) return {};
  return locate(document, false, position);
}

}  // namespace richdoc
