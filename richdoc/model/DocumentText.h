// Linear positions and the plain-text form of a document: one count shared by saved
// selections, search hits and the text the full-text search reads.
//
// Counting, per document (main document, or a cell / note document):
//   - every item that starts a line (rvioSameAsPrev clear) first adds one unit, written as
//     U+000D; not for the first item of the main document, always for the first of a cell;
//   - a text item adds its UTF-16 units; a tab adds U+0009; a table adds its cells' counts in
//     row then column order plus one closing U+000D; any other item adds one U+0020.
// So an offset into plainText() is a linear position and vice versa.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace richdoc {

class TCustomRVData;
class TCustomRVItemInfo;

// The plain text of a main document.
std::u16string documentPlainText(const TCustomRVData& document);

// Appends what `item` itself adds to the text (not its line-break unit): its units, a tab, a
// table's cells and closing break, or the one unit of any other item. The reader's streamed text
// is built from this, so it cannot differ from documentPlainText().
void appendItemPlainText(const TCustomRVItemInfo& item, std::u16string& out);

// Linear length of a main document (equals documentPlainText().size()).
int64_t documentLinearLength(const TCustomRVData& document);

// Where a linear position falls. `offset` counts within the item: for text items the UTF-16
// unit, for other items 0 (before) or 1 (after). A position on a line break belongs to the
// start of the item after it.
struct LinearLocation {
  const TCustomRVData* document = nullptr;  // the main document or a cell
  size_t itemNo = 0;
  int64_t offset = 0;
};

// The linear position of the start of item `itemNo`'s own content in the main `document`
// (after its line-break unit, if any). `itemNo` beyond the document gives the document length.
int64_t linearPositionOfItem(const TCustomRVData& document, size_t itemNo);

// The location of linear position `position` in the main `document`, descending into table
// cells; nullopt-like result (document == nullptr) when the document is empty or the position
// is negative. Positions past the end clamp to the end of the last item.
LinearLocation locateLinearPosition(const TCustomRVData& document, int64_t position);

}  // namespace richdoc
