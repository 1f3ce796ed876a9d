// Direct-access internal files: raw page headers, the content-to-file-position map and the
// per-byte locks on it.
#include "dbengine/page/TABSInternalDBDirectAccessFile.h"

#include <array>
#include <vector>

#include "dbengine/base/ByteReader.h"
#include "dbengine/base/ErrorTable.h"
#include "dbengine/page/InternalFileHeader.h"
#include "dbengine/page/TABSDiskPageHeader.h"

namespace dbengine {

namespace {

// Both headers of a page read raw, without the cache or decipherment.
struct RawPageStart {
  TABSDiskPageHeader header;
  InternalFileHeader file;
};

// Header and first data bytes of a page, straight from the file.
RawPageStart readRawStart(TABSDiskPageManager& disk, int32_t pageNo, PageType expected) {
  // Only the 40-byte page header plus the internal file header are read, not the whole page.
  std::array<uint8_t, TABSDiskPageHeader::kSize + InternalFileHeader::kSize> bytes{};
  // A page too small to hold both headers is reported like a failed read.
  if (bytes.size() > disk.PageSize() || !disk.ReadPageBytes(pageNo, 0, bytes)) {
    raiseError(ErrorCode::kPageReadFailed, {pageNo, toInt(expected)});
  }
  RawPageStart start;
  start.header = TABSDiskPageHeader::decode(bytes, ErrorCode::kPageReadFailed);
  // The type is checked before the file header is decoded, so a foreign page raises with its own
  // type and the expected one.
  if (start.header.PageType != toInt(expected))
    raiseError(ErrorCode::kDirectFilePageType, {start.header.PageType, toInt(expected)});
  start.file = InternalFileHeader::decode(std::span<const uint8_t>(bytes).subspan(TABSDiskPageHeader::kSize),
                                          ErrorCode::kPageReadFailed);
  return start;
}

}  // namespace

void TABSInternalDBDirectAccessFile::OpenFile(int32_t StartPageNo) {
  // Closing first and assigning the members only at the end means any raise during the walk leaves
  // the file closed, never half open.
  CloseFile();
  const RawPageStart start = readRawStart(disk_, StartPageNo, pageType_);
  const int64_t dataSize = disk_.PageDataSize();
  // A negative stored size is treated as empty, so only the start page is kept.
  const int64_t wanted = std::max<int32_t>(start.file.StoredSize, 0);
  const int32_t pageCount = disk_.PageCount();
  // Each page is visited at most once, so a chain that loops stops like one that ends.
  std::vector<bool> visited(static_cast<size_t>(pageCount), false);

  std::vector<int32_t> chain{StartPageNo};
  // An out-of-range start page cannot be indexed in visited, so it is not marked.
  if (StartPageNo < pageCount) visited[static_cast<size_t>(StartPageNo)] = true;
  // The first page gives its data size less the file header and each further page its full data
  // size. Example with 4096 data bytes and size 10000: 4086, then 8182, then 12278, so three
  // pages.
  int64_t capacity = dataSize - static_cast<int64_t>(InternalFileHeader::kSize);
  int32_t next = start.header.NextPageNo;
  // The walk also stops at -1, at a page outside the file or at a revisit; size_ keeps the stored
  // value and UsableSize cuts it to the pages found.
  while (capacity < wanted && next >= 0 && next < pageCount && !visited[static_cast<size_t>(next)]) {
    visited[static_cast<size_t>(next)] = true;
    const RawPageStart page = readRawStart(disk_, next, pageType_);
    chain.push_back(next);
    capacity += dataSize;
    next = page.header.NextPageNo;
  }
  startPageNo_ = StartPageNo;
  size_ = start.file.StoredSize;
  chain_ = std::move(chain);
}

void TABSInternalDBDirectAccessFile::CloseFile() {
  startPageNo_ = -1;
  size_ = 0;
  chain_.clear();
}

void TABSInternalDBDirectAccessFile::requireOpen(const char* operation) const {
  if (!IsOpen()) raiseError(ErrorCode::kDirectFileClosed, {operation});
}

int32_t TABSInternalDBDirectAccessFile::GetSize() const {
  requireOpen("GetSize");
  return size_;
}

int64_t TABSInternalDBDirectAccessFile::UsableSize() const {
  requireOpen("GetSize");
  const int64_t dataSize = disk_.PageDataSize();
  // Example with two pages of 4096 data bytes: capacity is 8182, so a size of 9000 gives 8182 and
  // a negative size gives 0.
  const int64_t capacity =
      static_cast<int64_t>(chain_.size()) * dataSize - static_cast<int64_t>(InternalFileHeader::kSize);
  return std::clamp<int64_t>(size_, 0, std::max<int64_t>(capacity, 0));
}

int64_t TABSInternalDBDirectAccessFile::StartPagePosition() const {
  requireOpen("LockFile");
  return disk_.PageOffset(startPageNo_);
}

// Content starts after the file header in the first page's data, so the index is shifted before
// splitting into page and offset. Example with 4096 data bytes, index 5000: 5010 gives chain page
// 1, offset 914, so PageOffset(chain_[1]) + 40 + 914.
int64_t TABSInternalDBDirectAccessFile::bytePosition(int64_t index) const {
  const int64_t dataSize = disk_.PageDataSize();
  const int64_t inChain = index + static_cast<int64_t>(InternalFileHeader::kSize);
  const auto page = static_cast<size_t>(inChain / dataSize);
  return disk_.PageOffset(chain_[page]) + static_cast<int64_t>(TABSDiskPageHeader::kSize) +
         inChain % dataSize;
}

bool TABSInternalDBDirectAccessFile::LockByte(int64_t index) {
  // Bounding the index by UsableSize keeps bytePosition's page index inside chain_.
  if (index < 0 || index >= UsableSize()) return false;
  return disk_.File().LockByte(bytePosition(index));
}

bool TABSInternalDBDirectAccessFile::UnlockByte(int64_t index) {
  if (index < 0 || index >= UsableSize()) return false;
  return disk_.File().UnlockByte(bytePosition(index));
}

bool TABSInternalDBDirectAccessFile::IsByteLocked(int64_t index) { return IsRegionLocked(index, 1); }

bool TABSInternalDBDirectAccessFile::IsRegionLocked(int64_t index, int64_t count) {
  const int64_t usable = UsableSize();
  if (index < 0 || count <= 0 || index >= usable) return false;
  // Capping count at usable keeps index + count from overflowing for a huge count.
  const int64_t end = std::min(usable, index + std::min(count, usable));
  // Bytes are tested one at a time because consecutive content bytes can sit on pages that are not
  // adjacent in the file.
  for (int64_t i = index; i < end; ++i) {
    if (disk_.File().IsRegionLocked(bytePosition(i), 1)) return true;
  }
  return false;
}

bool TABSInternalDBDirectAccessFile::LockFile() {
  const int64_t usable = UsableSize();
  for (int64_t i = 0; i < usable; ++i) {
    if (!disk_.File().LockByte(bytePosition(i))) {
      // Bytes taken before the failing one are released, so the caller holds either all content
      // bytes or none.
      for (int64_t j = 0; j < i; ++j) disk_.File().UnlockByte(bytePosition(j));
      return false;
    }
  }
  return true;
}

void TABSInternalDBDirectAccessFile::UnlockFile() {
  const int64_t usable = UsableSize();
  for (int64_t i = 0; i < usable; ++i) disk_.File().UnlockByte(bytePosition(i));
}

}  // namespace dbengine
