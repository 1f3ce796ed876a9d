// Word separators of the view, for whole-word search and double-click word selection: space
// . ; , : ( ) { } " / \ < > ! ? [ ] the quotation marks ‘ ’ “ ” „ « », the hyphen, + * = and the
// ellipsis.
#pragma once

#include <cstdint>
#include <string_view>

namespace richdoc {

inline constexpr std::u16string_view kDelimiters =
    u" .;,:(){}\"/\\<>!?[]\u2018\u2019\u201C\u201D\u201E\u00AB\u00BB-+*=\u2026";

inline bool isDelimiter(char16_t ch) { return kDelimiters.find(ch) != std::u16string_view::npos; }

// The word around `position` in `text` (the caret before `position`'s character): characters
// that are not delimiters and not line breaks or tabs. Returns start and end (exclusive); an
// empty range when `position` is on a delimiter with no word next to it.
struct WordRange {
  int64_t start = 0;
  int64_t end = 0;
};
WordRange wordAt(std::u16string_view text, int64_t position);

}  // namespace richdoc
