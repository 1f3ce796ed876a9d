// SearchText over the model: from the end (down) or start (up) of the current selection, or
// the caret, through the items in document order or backwards, the rest of the current text
// item first. A hit never spans items; a tab item matches a single tab; tables are searched cell
// by cell; hidden items are skipped; whole words need delimiters (or nothing) on both sides.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "richdoc/model/EnumSet.h"
#include "richdoc/viewops/LinearIndex.h"

namespace richdoc {

class TRVStyle;

enum class TRVSearchOption {
  rvsroMatchCase,
  rvsroDown,
  rvsroWholeWord,
  rvsroFromStart,
  rvsroMultiItem,
  rvsroSmartStart
};
using TRVSearchOptions = EnumSet<TRVSearchOption>;

struct SearchHit {
  int64_t start = 0;  // linear position
  int64_t length = 0;
};

// Searches `text` in the document of `index` (styles from `style`), starting from the linear
// selection [selStart, selStart + selLength) (a caret when selLength is 0). rvsroFromStart
// starts at the document's start (down) or end (up). Returns the hit, or nothing.
std::optional<SearchHit> SearchText(const LinearIndex& index, const TRVStyle& style, std::u16string_view text,
                                    TRVSearchOptions options, int64_t selStart, int64_t selLength);

}  // namespace richdoc
