// Word bounds stop at delimiters and also at the units the plain text uses for breaks, tabs
// and objects, so a double-click never selects across a paragraph or a picture.
#include "richdoc/viewops/Delimiters.h"

#include <algorithm>

namespace richdoc {

namespace {

bool isWordChar(char16_t ch) { return !isDelimiter(ch) && ch != u'\r' && ch != u'\t' && ch != u'\n'; }

}  // namespace

WordRange wordAt(std::u16string_view text, int64_t position) {
  const auto size = static_cast<int64_t>(text.size());
  position = std::clamp<int64_t>(position, 0, size);
  int64_t start = position;
  int64_t end = position;
  // Prefer the word under the caret; else the one ending at it.
  if (end < size && isWordChar(text[size_t(end)])) {
    while (start > 0 && isWordChar(text[size_t(start - 1)])) --start;
    while (end < size && isWordChar(text[size_t(end)])) ++end;
  } else if (start > 0 && isWordChar(text[size_t(start - 1)])) {
    while (start > 0 && isWordChar(text[size_t(start - 1)])) --start;
  }
  return {start, end};
}

}  // namespace richdoc
