// The search's result label.
#include "notesdata/search/SearchTexts.h"

namespace notesdata {

// Appends the pieces in order, the search text unchanged: text ab with 3 hits in 2 items gives
// Search "ab" (3 hits in 2 items).
std::string formatSearchLabel(std::string_view searchText, int32_t hits, int32_t items) {
  std::string label = "Search \"";
  label += searchText;
  label += "\" (";
  label += std::to_string(hits);
  label += " hits in ";
  label += std::to_string(items);
  label += " items)";
  return label;
}

}  // namespace notesdata
