// The selected notebook and focused item as the search's collection stage sees them.
#pragma once

#include "notesdata/search/SearchSource.h"

namespace reader {

class NotebookTabs;

class TreeSearchScope : public notesdata::SearchTreeScope {
 public:
  explicit TreeSearchScope(const NotebookTabs& tabs) : tabs_(tabs) {}
  std::optional<int32_t> SelectedNoteID() const override;
  std::optional<int32_t> FocusedItemID() const override;
  std::vector<int32_t> FocusedSubtreeItemIDs() const override;

 private:
  const NotebookTabs& tabs_;
};

}  // namespace reader
