// A document: an ordered list of items that refer to a style sheet by index. Root documents,
// table cells and note documents are all of this kind; only the root owns its style sheet's
// companions (checkpoint end, properties, background) — see TRVRootData.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "richdoc/model/ItemArena.h"
#include "richdoc/model/TCustomRVItemInfo.h"

namespace richdoc {

class TRVStyle;

// Deletes a heap item, or only destroys one built in a document's storage (see makeItem).
struct ItemDeleter {
  bool inDocumentStorage = false;
  void operator()(TCustomRVItemInfo* item) const {
    if (inDocumentStorage) {
      item->~TCustomRVItemInfo();
    } else {
      delete item;
    }
  }
};
template <typename T = TCustomRVItemInfo>
using OwnedItem = std::unique_ptr<T, ItemDeleter>;

class TCustomRVData {
 public:
  // `style` is the style sheet of the root document; it must outlive this document.
  explicit TCustomRVData(TRVStyle* style) : style_(style) {}
  virtual ~TCustomRVData() = default;
  TCustomRVData(const TCustomRVData&) = delete;
  TCustomRVData& operator=(const TCustomRVData&) = delete;

  TRVStyle* style() const { return style_; }

  size_t ItemCount() const { return items_.size(); }
  TCustomRVItemInfo& GetItem(size_t index) { return *items_.at(index); }
  const TCustomRVItemInfo& GetItem(size_t index) const { return *items_.at(index); }

  // Takes ownership; `index` may equal ItemCount() to append. An item from makeItem goes only
  // into the document that made it.
  TCustomRVItemInfo& insertItem(size_t index, OwnedItem<> item);
  TCustomRVItemInfo& insertItem(size_t index, std::unique_ptr<TCustomRVItemInfo> item) {
    return insertItem(index, OwnedItem<>(item.release()));
  }
  TCustomRVItemInfo& addItem(std::unique_ptr<TCustomRVItemInfo> item) {
    return insertItem(items_.size(), std::move(item));
  }
  void deleteItem(size_t index) { items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index)); }

  // A new item built in this document's own storage, for insertItem into this document: a
  // document of many items then costs a heap allocation per storage block, not per item. The
  // storage is freed by Clear() and with the document; a deleted item's part of it stays
  // reserved until then.
  template <typename T, typename... Args>
  OwnedItem<T> makeItem(Args&&... args) {
    void* memory = storage_.allocate(sizeof(T), alignof(T));
    return OwnedItem<T>(new (memory) T(std::forward<Args>(args)...), ItemDeleter{true});
  }

  // Removes every item (and with them their checkpoints).
  virtual void Clear() {
    items_.clear();
    storage_.release();
  }

  // Converts the lengths of every item, each item descending into its own sub-documents.
  void convertItemUnits(TRVStyleUnits from, TRVStyleUnits to) {
    for (auto& item : items_) item->convertUnits(from, to);
  }

  // Visits every item of this document and, depth-first, of its sub-documents (table cells row
  // by row, note documents), each before its own sub-documents.
  void forEachItem(const std::function<void(TCustomRVItemInfo&)>& visit);
  void forEachItem(const std::function<void(const TCustomRVItemInfo&)>& visit) const;

 private:
  TRVStyle* style_;
  ItemArena storage_;  // declared before items_, so it outlives them
  std::vector<OwnedItem<>> items_;
};

}  // namespace richdoc
