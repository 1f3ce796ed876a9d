// Positioned reads over a large BLOB's page list.
#include "dbengine/blob/LargeBlobData.h"

#include <algorithm>
#include <cstring>

namespace dbengine {

LargeBlobData::LargeBlobData(TABSPageManager& pages, int32_t sessionId, std::vector<int32_t> pageList,
                             int64_t storedSize)
    : pages_(pages), sessionId_(sessionId), pageList_(std::move(pageList)), storedSize_(storedSize) {}

int64_t LargeBlobData::pagesNeeded(int64_t storedSize, size_t pageDataSize) {
  // The first page loses 32 bytes to the headers. With a page data size of 4096 it holds 4064
  // bytes, so 10000 stored bytes leave 5936 for later pages: 1 + ceil(5936 / 4096) = 3 pages.
  const int64_t first = static_cast<int64_t>(pageDataSize - kFirstPageDataOffset);
  if (storedSize <= first) return 1;
  const int64_t rest = storedSize - first;
  return 1 + (rest + static_cast<int64_t>(pageDataSize) - 1) / static_cast<int64_t>(pageDataSize);
}

size_t LargeBlobData::readAt(int64_t position, std::span<uint8_t> out) {
  const int64_t pageDataSize = pages_.PageDataSize();
  const int64_t firstSpan = pageDataSize - static_cast<int64_t>(kFirstPageDataOffset);
  size_t copied = 0;
  while (copied < out.size() && position < storedSize_) {
    int64_t index = 0;
    int64_t offset = 0;
    // Positions below firstSpan lie on the first page, after its 32-byte header area.
    if (position < firstSpan) {
      offset = static_cast<int64_t>(kFirstPageDataOffset) + position;
    } else {
      // Later pages hold full pages of data. With firstSpan 4064 and page size 4096, position 5000
      // is page 1, offset 936.
      index = 1 + (position - firstSpan) / pageDataSize;
      offset = (position - firstSpan) % pageDataSize;
    }
    PageRef page = pages_.Pin(sessionId_, pageList_[static_cast<size_t>(index)], PageType::kTableBlob);
    // Each copy stops at the end of the page, at the end of `out`, or at the end of the value,
    // whichever comes first.
    const int64_t count =
        std::min({pageDataSize - offset, static_cast<int64_t>(out.size() - copied), storedSize_ - position});
    std::memcpy(out.data() + copied, page.data().data() + offset, static_cast<size_t>(count));
    copied += static_cast<size_t>(count);
    position += count;
  }
  return copied;
}

}  // namespace dbengine
