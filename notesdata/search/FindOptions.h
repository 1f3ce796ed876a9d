// What a search looks for and where: the options of the search panel, the fields bit set and
// the scope, shared by the collection stage, the worker and the panels that start a search.
#pragma once

#include <cstdint>

namespace notesdata {

// Boolean fields in the order the search panel lists them.
struct TFindOptions {
  bool WholeWord = false;
  bool MatchCase = false;
  bool RegularExp = false;
  // Always set by the search command: encrypted documents are never searched.
  bool SkipEncryptItem = true;
};

// The fields bit set: which texts of an item are searched.
using SearchFields = uint32_t;
inline constexpr SearchFields kSearchContent = 1;      // documents
inline constexpr SearchFields kSearchTitles = 2;       // captions
inline constexpr SearchFields kSearchAttachments = 4;  // attachment names and comments

// An empty set searches the documents.
constexpr SearchFields normalizeSearchFields(SearchFields fields) {
  fields &= kSearchContent | kSearchTitles | kSearchAttachments;
  return fields == 0 ? kSearchContent : fields;
}

// The fields from the panel's three check boxes.
constexpr SearchFields searchFieldsFromBoxes(bool content, bool titles, bool attachments) {
  return normalizeSearchFields((content ? kSearchContent : 0) | (titles ? kSearchTitles : 0) |
                               (attachments ? kSearchAttachments : 0));
}

// The scope numbers are stored in the tags of the search buttons, hence the fixed values.
enum class SearchScope : int32_t {
  kAllNotebooks = 0,  // every notebook of the book
  kNotebook = 1,      // the notebook of the selected tab
  kSubtree = 2,       // the focused item and every item below it
  kItem = 3,          // the focused item only
};

// Any number outside 1..3 means the whole book, as the search button treats it.
constexpr SearchScope searchScopeFromTag(int32_t tag) {
  return (tag >= 1 && tag <= 3) ? static_cast<SearchScope>(tag) : SearchScope::kAllNotebooks;
}

}  // namespace notesdata
