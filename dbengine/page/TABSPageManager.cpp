// The page cache: pinning, loading (with decipherment and the type check) and eviction.
#include "dbengine/page/TABSPageManager.h"

#include <unistd.h>

#include <algorithm>

#include "dbengine/base/EngineCrc.h"
#include "dbengine/base/ErrorTable.h"

namespace dbengine {

// The moved-from guard holds nothing, so its destructor unpins nothing.
PageRef::PageRef(PageRef&& other) noexcept : manager_(other.manager_), page_(other.page_) {
  other.manager_ = nullptr;
  other.page_ = nullptr;
}

PageRef& PageRef::operator=(PageRef&& other) noexcept {
  if (this != &other) {
    // The page this guard already holds is unpinned before taking over the other one.
    release();
    manager_ = std::exchange(other.manager_, nullptr);
    page_ = std::exchange(other.page_, nullptr);
  }
  return *this;
}

// A second call, or a call on an empty guard, does nothing.
void PageRef::release() {
  if (page_ != nullptr) manager_->PutPage(*page_);
  page_ = nullptr;
  manager_ = nullptr;
}

size_t TABSPageManager::DefaultCapacity(int64_t availableMemory, uint16_t pageSize) {
  if (availableMemory < 0) {
    // A negative figure means ask the system: available physical pages times the system page size,
    // or 0 when either is unknown.
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long systemPageSize = sysconf(_SC_PAGESIZE);
    availableMemory = (pages > 0 && systemPageSize > 0) ? int64_t{pages} * systemPageSize : 0;
  }
  // A zero page size gives capacity 0 instead of dividing by zero.
  if (pageSize == 0) return 0;
  // kMemoryShare is 16. Example: 512 MiB free gives 33554432, below the 65536000 budget, so 8192
  // pages of 4096 bytes.
  return static_cast<size_t>(std::min<int64_t>(kCacheBudgetBytes, availableMemory / kMemoryShare) / pageSize);
}

TABSPageManager::TABSPageManager(TABSDiskPageManager& disk, std::optional<size_t> capacity)
    : disk_(disk),
      systemPages_(disk.PageDataSize(), disk.Header().PageCountInExtent),
      capacity_(capacity ? *capacity : DefaultCapacity(disk.Hooks().availableMemory, disk.PageSize())) {
  // One slot beyond capacity, as a new page is inserted before eviction runs.
  pages_.reserve(std::min(capacity_, kMaxCachedPages) + 1);
}

TABSPage& TABSPageManager::GetPage(int32_t SessionID, int32_t PageNo, PageType PageType, bool) {
  if (SessionID == kInvalidSessionID) raiseError(ErrorCode::kInvalidSessionId);
  if (PageNo < 0) raiseError(ErrorCode::kInvalidPageNo, {PageNo});

  // Single-user and read-only: a cached copy is always current, so no synchronisation.
  auto it = pages_.find(PageNo);
  if (it == pages_.end()) {
    auto loaded = loadPage(PageNo, PageType);
    it = pages_.emplace(PageNo, std::move(loaded)).first;
    // Released until the checks below pass, so a page that fails them can still be evicted.
    linkReleased(*it->second);
  }
  TABSPage& page = *it->second;

  // Checked on every request, cached or not, so the answer never depends on cache history.
  if (PageType != PageType::kAny && !disk_.IgnoreCRCErrors && page.PageType() != toInt(PageType)) {
    raiseError(ErrorCode::kPageTypeMismatch, {toInt(PageType), page.PageType()});
  }
  // The same session may pin a page again and is counted; another session is refused while any pin
  // remains.
  if (page.UseCount > 0 && page.SessionID != SessionID) raiseError(ErrorCode::kPageUsedByOtherSession);

  // A pinned page leaves the released list, so evict can never drop it.
  if (page.UseCount == 0) unlinkReleased(page);
  page.SessionID = SessionID;
  ++page.UseCount;
  return page;
}

void TABSPageManager::PutPage(TABSPage& Page) {
  // Puts beyond the pins taken are ignored, so the count never goes below zero.
  if (Page.UseCount <= 0) return;
  if (--Page.UseCount > 0) return;
  // Reloaded marks a page loaded since it was last fully released.
  Page.Reloaded = false;
  linkReleased(Page);
  // The page just released joins at the newest end, so with capacity 0 it is dropped here at once.
  evict();
}

void TABSPageManager::linkReleased(TABSPage& page) {
  // Relinking a listed page moves it to the newest end rather than listing it twice.
  if (page.lruLinked) unlinkReleased(page);
  page.lruPrev = newestReleased_;
  page.lruNext = nullptr;
  if (newestReleased_ != nullptr) {
    newestReleased_->lruNext = &page;
  } else {
    oldestReleased_ = &page;
  }
  newestReleased_ = &page;
  page.lruLinked = true;
}

void TABSPageManager::unlinkReleased(TABSPage& page) {
  if (!page.lruLinked) return;
  (page.lruPrev != nullptr ? page.lruPrev->lruNext : oldestReleased_) = page.lruNext;
  (page.lruNext != nullptr ? page.lruNext->lruPrev : newestReleased_) = page.lruPrev;
  page.lruPrev = page.lruNext = nullptr;
  page.lruLinked = false;
}

void TABSPageManager::evict() {
  // Only released pages can be dropped, so pinned pages may keep the cache above capacity.
  while (pages_.size() > capacity_ && oldestReleased_ != nullptr) {
    TABSPage& oldest = *oldestReleased_;
    unlinkReleased(oldest);
    auto it = pages_.find(oldest.PageNo);
    // The buffer is kept for the next loadPage before the page object is destroyed.
    spareBuffer_ = it->second->TakeBuffer();
    pages_.erase(it);
  }
}

std::unique_ptr<TABSPage> TABSPageManager::loadPage(int32_t pageNo, PageType type) {
  // A full-page read follows, so a recycled buffer needs no clearing.
  std::unique_ptr<TABSPage> page;
  // A kept buffer is reused only when its size still matches the page size.
  if (spareBuffer_.size() == PageSize()) {
    page = std::make_unique<TABSPage>(pageNo, std::move(spareBuffer_));
    spareBuffer_ = {};
  } else {
    page = std::make_unique<TABSPage>(pageNo, PageSize());
  }
  if (!disk_.ReadPageBytes(pageNo, 0, page->MutableBytes()))
    raiseError(ErrorCode::kPageReadFailed, {pageNo, toInt(type)});
  // PFS and EAM positions are stored plain, so only other pages are deciphered.
  if (disk_.Encrypted() && !systemPages_.isSystemPage(pageNo)) decipherPage(*page);
  page->Reloaded = true;
  // The serial rises with every load, so a reread page differs from its earlier copy.
  page->LoadSerial = ++loadCount_;
  return page;
}

void TABSPageManager::decipherPage(TABSPage& page) {
  const TABSDiskPageHeader header = page.Header();
  page.EncryptionEnabled = true;
  bool deciphered = false;
  // The cipher is chosen by the header's Cipherype; when none is returned, deciphered stays false
  // and the CRC test below raises.
  if (const DatabaseCipher* cipher = disk_.PageCipher(header.Cipherype)) {
    try {
      cipher->decipher(page.MutableData());
      deciphered = true;
    } catch (const std::exception&) {
      // A cipher failure is a failed decipherment: the CRC check below reports it.
    }
  }
  // With IgnoreCRCErrors neither a failed decipherment nor a CRC mismatch is reported.
  if (disk_.IgnoreCRCErrors) return;
  // The CRC is taken over the plain data area and compared with the header's CRC32.
  if (!deciphered || engineCrc(page.Data()) != header.CRC32)
    raiseError(ErrorCode::kDecryptPageFailed, {page.PageNo});
}

void TABSPageManager::ReadPageRegion(std::span<uint8_t> Buffer, int32_t PageNo, int64_t Offset) {
  const int64_t pageSize = PageSize();
  // Written as a subtraction so Offset plus size cannot overflow. Example: page 4096, Offset 4000,
  // 100 bytes: 100 > 96 raises.
  if (Offset < 0 || Offset > pageSize || static_cast<int64_t>(Buffer.size()) > pageSize - Offset) {
    raiseError(ErrorCode::kInvalidPageOffset, {Offset, pageSize});
  }
  if (!disk_.ReadPageBytes(PageNo, static_cast<size_t>(Offset), Buffer)) {
    raiseError(ErrorCode::kPageReadFailed, {PageNo, toInt(PageType::kAny)});
  }
}

}  // namespace dbengine
