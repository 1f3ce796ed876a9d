// TABSPageManager: the page cache over an open database. GetPage pins a page for a session
// (reading, deciphering and type-checking it on a miss); PutPage unpins it. Released pages
// stay cached up to a capacity and are dropped least recently released first. Lookups hash
// and the released pages form an intrusive list, so a hit costs no allocation or tree walk;
// the buffer of the last evicted page is kept for the next load.
//
// Not thread-safe: the engine enters it under its database lock. A TABSPage reference from
// GetPage stays valid until the matching PutPage; prefer PageRef, which unpins for you.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>

#include "dbengine/file/TABSDiskPageManager.h"
#include "dbengine/page/PageType.h"
#include "dbengine/page/SystemPages.h"
#include "dbengine/page/TABSPage.h"

namespace dbengine {

constexpr int32_t kSystemSessionID = -2;
constexpr int32_t kInvalidSessionID = -1;

class TABSPageManager;

// Pin guard: holds one pinned page and puts it back when it goes out of scope.
class PageRef {
 public:
  PageRef() = default;
  PageRef(TABSPageManager& manager, TABSPage& page) : manager_(&manager), page_(&page) {}
  ~PageRef() { release(); }
  PageRef(PageRef&& other) noexcept;
  PageRef& operator=(PageRef&& other) noexcept;
  PageRef(const PageRef&) = delete;
  PageRef& operator=(const PageRef&) = delete;

  TABSPage& page() const { return *page_; }
  TABSPage* operator->() const { return page_; }
  explicit operator bool() const { return page_ != nullptr; }
  std::span<const uint8_t> data() const { return page_->Data(); }
  void release();

 private:
  TABSPageManager* manager_ = nullptr;
  TABSPage* page_ = nullptr;
};

class TABSPageManager {
 public:
  static constexpr size_t kMaxCachedPages = 1000;
  static constexpr int64_t kBytesPerCachedPage = 65536;
  // The cache's memory budget: what 1000 pages of 64 KB would take, or a sixteenth of the
  // available memory when that is less. Pages count at their real size, so a book of small
  // pages keeps many more of them and a small book is read once per connection, not once per
  // query (tag counts run hundreds of scans over the same tables).
  static constexpr int64_t kCacheBudgetBytes = kMaxCachedPages * kBytesPerCachedPage;
  static constexpr int64_t kMemoryShare = kBytesPerCachedPage / 4096;

  // `disk` must be open and outlive this object. Without a capacity: DefaultCapacity with the
  // memory figure from the disk manager's hooks and the database's page size.
  explicit TABSPageManager(TABSDiskPageManager& disk, std::optional<size_t> capacity = std::nullopt);

  // Pins page `PageNo` for `SessionID`. `PageType` kAny accepts every type. Raises 20186
  // (session -1), 10471 (negative page), 20299 (read failed), 30446 (enciphered page fails its
  // CRC), 20153 (type mismatch), 20090 (pinned by another session).
  TABSPage& GetPage(int32_t SessionID, int32_t PageNo, PageType PageType, bool SynchronizeAllowed = true);
  void PutPage(TABSPage& Page);
  PageRef Pin(int32_t SessionID, int32_t PageNo, PageType PageType) {
    return PageRef(*this, GetPage(SessionID, PageNo, PageType));
  }

  // Raw bytes of a page straight from the file; 10476 when Offset + Count passes the page end,
  // 20299 when the read fails.
  void ReadPageRegion(std::span<uint8_t> Buffer, int32_t PageNo, int64_t Offset);

  TABSDiskPageManager& Disk() { return disk_; }
  uint16_t PageSize() const { return disk_.PageSize(); }
  uint16_t PageDataSize() const { return disk_.PageDataSize(); }
  int32_t PageCount() const { return disk_.PageCount(); }
  const SystemPages& Map() const { return systemPages_; }

  size_t Capacity() const { return capacity_; }
  size_t CachedPageCount() const { return pages_.size(); }
  static size_t DefaultCapacity(int64_t availableMemory, uint16_t pageSize);

 private:
  std::unique_ptr<TABSPage> loadPage(int32_t pageNo, PageType type);
  void decipherPage(TABSPage& page);
  void evict();
  void linkReleased(TABSPage& page);
  void unlinkReleased(TABSPage& page);

  TABSDiskPageManager& disk_;
  SystemPages systemPages_;
  size_t capacity_;
  std::unordered_map<int32_t, std::unique_ptr<TABSPage>> pages_;  // shared clean pages by number
  TABSPage* oldestReleased_ = nullptr;                            // unpinned pages, oldest first
  TABSPage* newestReleased_ = nullptr;
  std::vector<uint8_t> spareBuffer_;
  uint64_t loadCount_ = 0;
};

}  // namespace dbengine
