// Recent search strings.
#include "reader/ui/panels/SearchHistory.h"

#include <unicode/stringoptions.h>
#include <unicode/unistr.h>

#include <algorithm>

namespace reader {
namespace {

// Converts both UTF-8 views to ICU strings and compares them with default case folding, so "Foo"
// and "FOO" count as the same entry.
bool sameTextIgnoringCase(std::string_view a, std::string_view b) {
  const icu::UnicodeString left = icu::UnicodeString::fromUTF8(icu::StringPiece(a.data(), a.size()));
  const icu::UnicodeString right = icu::UnicodeString::fromUTF8(icu::StringPiece(b.data(), b.size()));
  return left.caseCompare(right, U_FOLD_CASE_DEFAULT) == 0;
}

}  // namespace

void TSearchHistory::Add(std::string_view text) {
  const auto found = std::find_if(items_.begin(), items_.end(),
                                  [&](const std::string& item) { return sameTextIgnoringCase(item, text); });
  if (found == items_.end()) {
    items_.insert(items_.begin(), std::string(text));
  } else {
    // Moves the found entry to the front, keeping its stored spelling and shifting earlier entries
    // down by one; for example, adding "c" to [a, b, C] gives [C, a, b].
    std::rotate(items_.begin(), found, found + 1);
  }
}

}  // namespace reader
