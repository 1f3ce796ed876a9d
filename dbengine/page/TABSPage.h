// TABSPage: one page held in memory by the page cache: its whole buffer (header and plain
// data), the session that pins it and how often.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "dbengine/page/TABSDiskPageHeader.h"

namespace dbengine {

class TABSPage {
 public:
  TABSPage(int32_t pageNo, size_t pageSize) : PageNo(pageNo), buffer_(pageSize) {}
  // Takes over a buffer of an evicted page (its old bytes are overwritten by the caller).
  TABSPage(int32_t pageNo, std::vector<uint8_t> buffer) : PageNo(pageNo), buffer_(std::move(buffer)) {}

  const int32_t PageNo;
  int32_t SessionID = -1;
  int32_t UseCount = 0;
  bool IsDirty = false;
  bool Reloaded = false;
  bool EncryptionEnabled = false;
  // Distinct for every load by the cache, so data derived from the bytes can tell a reread.
  uint64_t LoadSerial = 0;
  // Links of the page cache's list of released pages (oldest first); owned by the cache.
  TABSPage* lruPrev = nullptr;
  TABSPage* lruNext = nullptr;
  bool lruLinked = false;

  // The page header, decoded from the buffer.
  TABSDiskPageHeader Header() const;
  uint16_t PageType() const;
  int32_t NextPageNo() const;

  // Views stay valid as long as the page object (at least while it is pinned).
  std::span<const uint8_t> Bytes() const { return buffer_; }
  std::span<const uint8_t> Data() const {
    return std::span<const uint8_t>(buffer_).subspan(TABSDiskPageHeader::kSize);
  }
  std::span<uint8_t> MutableBytes() { return buffer_; }
  std::span<uint8_t> MutableData() { return std::span<uint8_t>(buffer_).subspan(TABSDiskPageHeader::kSize); }
  std::vector<uint8_t> TakeBuffer() { return std::move(buffer_); }

 private:
  std::vector<uint8_t> buffer_;
};

}  // namespace dbengine
