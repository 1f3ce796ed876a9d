// A document: an ordered list of items that refer to a style sheet by index. Root documents,
// table cells and note documents are all of this kind; only the root owns its style sheet's
// companions (checkpoint end, properties, background) — see TRVRootData.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "richdoc/model/TCustomRVItemInfo.h"

namespace richdoc {

class TRVStyle;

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

  // Takes ownership; `index` may equal ItemCount() to append.
  TCustomRVItemInfo& insertItem(size_t index, std::unique_ptr<TCustomRVItemInfo> item);
  TCustomRVItemInfo& addItem(std::unique_ptr<TCustomRVItemInfo> item) {
    return insertItem(items_.size(), std::move(item));
  }
  void deleteItem(size_t index) { items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index)); }

  // Removes every item (and with them their checkpoints).
  virtual void Clear() { items_.clear(); }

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
  std::vector<std::unique_ptr<TCustomRVItemInfo>> items_;
};

}  // namespace richdoc
