// Item list operations and the depth-first walk over a document and its sub-documents.
#include "richdoc/model/TCustomRVData.h"

#include <stdexcept>

namespace richdoc {

// Rejects an index past the end before changing anything, so a failed insert leaves the list as it
// was and the item is destroyed with its OwnedItem. The returned reference stays valid when items_
// reallocates, because only the owning pointers move.
TCustomRVItemInfo& TCustomRVData::insertItem(size_t index, OwnedItem<> item) {
  if (index > items_.size()) throw std::out_of_range("item index beyond the document");
  auto it = items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
  return **it;
}

namespace {

// One template serves the const and non-const forEachItem. Each item is visited before its
// sub-documents, so nested tables and notes are reached in document order. Recursion depth grows
// with the nesting.
template <typename Data, typename Visit>
void walk(Data& data, const Visit& visit) {
  for (size_t i = 0; i < data.ItemCount(); ++i) {
    auto& item = data.GetItem(i);
    visit(item);
    for (auto* sub : item.subDocuments()) walk(*sub, visit);
  }
}

}  // namespace

void TCustomRVData::forEachItem(const std::function<void(TCustomRVItemInfo&)>& visit) { walk(*this, visit); }

void TCustomRVData::forEachItem(const std::function<void(const TCustomRVItemInfo&)>& visit) const {
  walk(*this, visit);
}

}  // namespace richdoc
