// The stored bytes of a large BLOB, read page by page through the page cache:
//
//   first listed page   data offset 0: stored header (22), 22: page-list locator (10),
//                       32: stored data
//   further pages       data offset 0: stored data, in page-list order
//
// Holds only the page list; memory does not grow with the value. Valid while the page
// manager it reads from stays open.
#pragma once

#include <cstdint>
#include <vector>

#include "dbengine/blob/BlobStoredData.h"
#include "dbengine/page/TABSPageManager.h"

namespace dbengine {

class LargeBlobData : public BlobStoredData {
 public:
  static constexpr size_t kFirstPageDataOffset = 32;

  // `pageList` must already be checked to hold `storedSize` bytes.
  LargeBlobData(TABSPageManager& pages, int32_t sessionId, std::vector<int32_t> pageList, int64_t storedSize);

  int64_t size() const override { return storedSize_; }
  size_t readAt(int64_t position, std::span<uint8_t> out) override;

  // Pages needed for `storedSize` bytes; 0 when that exceeds what int32 counts can hold.
  static int64_t pagesNeeded(int64_t storedSize, size_t pageDataSize);

 private:
  TABSPageManager& pages_;
  int32_t sessionId_;
  std::vector<int32_t> pageList_;
  int64_t storedSize_;
};

}  // namespace dbengine
