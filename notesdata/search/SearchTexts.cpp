// Label and caption texts of the search.
#include "notesdata/search/SearchTexts.h"

namespace notesdata {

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

std::string_view searchButtonCaption(SearchScope scope) {
  switch (scope) {
    case SearchScope::kNotebook:
      return "Search Tab";
    case SearchScope::kSubtree:
      return "Search Subtree";
    case SearchScope::kItem:
      return "Search Item";
    case SearchScope::kAllNotebooks:
      break;
  }
  return "Search File";
}

}  // namespace notesdata
