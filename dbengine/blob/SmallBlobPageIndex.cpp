// One walk over a small-BLOB page, and lookups of its items by number.
#include "dbengine/blob/SmallBlobPageIndex.h"

#include <algorithm>

#include "dbengine/base/ByteReader.h"

namespace dbengine {

SmallBlobPageIndex::SmallBlobPageIndex(std::span<const uint8_t> pageData) {
  if (pageData.size() < sizeof(uint16_t)) return;
  ByteReader reader(pageData, ErrorCode::kCannotReadBlob);
  const uint16_t count = reader.u16();
  // Each item takes at least a header, so the page bounds the list whatever the count says.
  items_.reserve(std::min<size_t>(count, pageData.size() / StoredBlobHeader::kSize));
  for (uint16_t i = 0; i < count && reader.has(StoredBlobHeader::kSize); ++i) {
    const auto header = StoredBlobHeader::read(reader);
    if (header.StoredSize < 0 || static_cast<uint64_t>(header.StoredSize) > reader.remaining()) break;
    if (!items_.empty() && header.ItemNo <= items_.back().Header.ItemNo) ascending_ = false;
    items_.push_back({header, static_cast<uint32_t>(reader.position())});
    reader.skip(static_cast<size_t>(header.StoredSize));
  }
}

const SmallBlobPageIndex::Item* SmallBlobPageIndex::find(uint16_t itemNo) const {
  if (ascending_) {
    // Pages written in one go number their items consecutively: try the item's own slot first.
    if (!items_.empty() && itemNo >= items_.front().Header.ItemNo) {
      const size_t slot = static_cast<size_t>(itemNo - items_.front().Header.ItemNo);
      if (slot < items_.size() && items_[slot].Header.ItemNo == itemNo) return &items_[slot];
    }
    const auto it = std::lower_bound(items_.begin(), items_.end(), itemNo,
                                     [](const Item& item, uint16_t no) { return item.Header.ItemNo < no; });
    return it != items_.end() && it->Header.ItemNo == itemNo ? &*it : nullptr;
  }
  for (const Item& item : items_) {
    if (item.Header.ItemNo == itemNo) return &item;
  }
  return nullptr;
}

}  // namespace dbengine
