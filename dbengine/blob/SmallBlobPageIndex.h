// SmallBlobPageIndex: where each item of a small-BLOB page starts, found by one walk over the
// page so that a scan reading item after item of the same page does not walk it each time.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "dbengine/blob/StoredBlobHeader.h"

namespace dbengine {

class SmallBlobPageIndex {
 public:
  struct Item {
    StoredBlobHeader Header;
    uint32_t Offset = 0;  // of the stored bytes, in the page data
  };

  // Walks the items as a lookup would: from the start, stopping at the item count, at a
  // truncated header, or at a stored size the page cannot hold (nothing after it is reachable).
  explicit SmallBlobPageIndex(std::span<const uint8_t> pageData);

  // The first item with this number, as the walk from the start would meet it; null if none.
  const Item* find(uint16_t itemNo) const;

 private:
  std::vector<Item> items_;
  bool ascending_ = true;  // item numbers strictly rising, so a binary search finds the first
};

}  // namespace dbengine
