// Stored BLOB encoding and placement on small-BLOB and large-BLOB pages.
#include "dbwriter/BlobWriter.h"

#include <algorithm>
#include <stdexcept>

#include "dbengine/base/EngineCrc.h"
#include "dbwriter/Compressor.h"
#include "dbwriter/LittleEndian.h"

namespace dbwriter {

using dbengine::PageType;

namespace {
// Gives the 64-bit store a name to match storeI32 and storeU32, and converts the argument to
// int64_t first.
void storeI64(std::span<uint8_t> b, size_t o, int64_t v) { store(b, o, v); }
}  // namespace

// With algorithm 0 the value is kept raw, with no blocks or offsets. Otherwise it is cut into
// blockSize pieces, each written as a 20-byte header followed by its packed bytes. For example,
// 250000 bytes with blockSize 102400 become blocks of 102400, 102400 and 45200 raw bytes. An empty
// value gives zero blocks and empty stored bytes.
EncodedBlob encodeBlob(std::span<const uint8_t> value, const BlobFieldFormat& format) {
  EncodedBlob out;
  out.uncompressedSize = static_cast<int64_t>(value.size());
  if (format.algorithm == 0) {
    out.stored.assign(value.begin(), value.end());
    return out;
  }
  if (format.blockSize <= 0) throw std::invalid_argument("block size must be positive");
  for (size_t start = 0; start < value.size(); start += static_cast<size_t>(format.blockSize)) {
    const auto block =
        value.subspan(start, std::min(value.size() - start, static_cast<size_t>(format.blockSize)));
    // Every algorithm other than 1 goes to bzip2, and mode is passed only to zlib.
    const auto packed = format.algorithm == 1 ? zlibCompress(block, format.mode) : bzip2Compress(block);
    const size_t at = out.stored.size();
    out.blockOffsets.push_back(static_cast<int64_t>(at));
    // Grows the buffer before taking a span over it, because a span taken earlier would not cover
    // the new bytes and could point at freed memory after the resize.
    out.stored.resize(at + BlobWriter::kBlockHeaderSize + packed.size());
    std::span<uint8_t> bytes(out.stored);
    storeI32(bytes, at, static_cast<int32_t>(packed.size()));
    storeI32(bytes, at + 4, static_cast<int32_t>(block.size()));
    // Block header: packed size, raw size, the engine CRC of the raw block, and at 12 the block's
    // whole length including this header.
    storeU32(bytes, at + 8, dbengine::engineCrc(block));
    storeI64(bytes, at + 12, static_cast<int64_t>(BlobWriter::kBlockHeaderSize + packed.size()));
    std::copy(packed.begin(), packed.end(),
              out.stored.begin() + static_cast<ptrdiff_t>(at + BlobWriter::kBlockHeaderSize));
    ++out.numBlocks;
  }
  return out;
}

StoredBlobInfo BlobWriter::write(std::span<const uint8_t> value, const BlobFieldFormat& format,
                                 BlobPlacement placement) {
  return writeEncoded(encodeBlob(value, format), placement);
}

StoredBlobInfo BlobWriter::writeEncoded(const EncodedBlob& encoded, BlobPlacement placement) {
  // The usable page area, for example 4096 - 40 = 4056 bytes.
  const size_t dataSize = db_.options().pageSize - DatabaseBuilder::kPageHeaderSize;
  BlobForm form = placement.form;
  if (form == BlobForm::kAuto)
    form = encoded.stored.size() + 24 < dataSize ? BlobForm::kSmall : BlobForm::kLarge;
  auto info = form == BlobForm::kSmall ? writeSmall(encoded, placement) : writeLarge(encoded, placement);
  // Changes only the PageItemNo reported to the caller, not the item number written on the page.
  if (placement.referenceItemNo) info.pageItemNo = *placement.referenceItemNo;
  info.storedSize = static_cast<int64_t>(encoded.stored.size());
  info.encoded = encoded;
  return info;
}

// Item header, 22 bytes in all: item number u16, block count i32, stored size i64 and uncompressed
// size i64.
void BlobWriter::storeHeader(std::span<uint8_t> data, size_t offset, uint16_t itemNo,
                             const EncodedBlob& encoded) {
  storeU16(data, offset, itemNo);
  storeI32(data, offset + 2, encoded.numBlocks);
  storeI64(data, offset + 6, static_cast<int64_t>(encoded.stored.size()));
  storeI64(data, offset + 14, encoded.uncompressedSize);
}

// A small page's data starts with a u16 item count, and items follow back to back from offset 2.
// Each item is a header and then the stored bytes.
StoredBlobInfo BlobWriter::writeSmall(const EncodedBlob& encoded, const BlobPlacement& placement) {
  const size_t dataSize = db_.options().pageSize - DatabaseBuilder::kPageHeaderSize;
  const size_t need = kStoredHeaderSize + encoded.stored.size();
  // A value that could not fit even on an empty page is refused here, before any page is
  // allocated.
  if (2 + need > dataSize) throw std::invalid_argument("value too large for a small-BLOB page");
  // Starts a new page when there is none yet, when the caller asks for one, or when the item would
  // overrun the current page. The earlier page keeps its items.
  if (smallPage_ == -1 || placement.freshPage || 2 + smallUsed_ + need > dataSize) {
    smallPage_ = db_.allocatePage(PageType::kTableBlob);
    smallUsed_ = 0;
    smallCount_ = 0;
  }
  auto data = db_.pageData(smallPage_);
  // An explicit item number is written as given, but the page's count still grows by one.
  const uint16_t itemNo = placement.itemNo.value_or(smallCount_);
  StoredBlobInfo info;
  info.pageNo = smallPage_;
  info.pageItemNo = itemNo;
  info.itemOffset = 2 + smallUsed_;
  storeHeader(data, info.itemOffset, itemNo, encoded);
  std::copy(encoded.stored.begin(), encoded.stored.end(),
            data.begin() + static_cast<ptrdiff_t>(info.itemOffset + kStoredHeaderSize));
  smallUsed_ += need;
  ++smallCount_;
  // Rewrites the count after every item, so the page is consistent after each write.
  storeU16(data, 0, smallCount_);
  // Records the bytes used by items, not counting the 2-byte item count.
  usage_[smallPage_] = static_cast<uint16_t>(smallUsed_);
  return info;
}

// The first data page starts its data at offset 32, after the item header (22 bytes), the list
// page i32 at 22, the list offset u16 at 26 and the page count i32 at 28. The do-while allocates
// at least one page, even for empty stored bytes.
StoredBlobInfo BlobWriter::writeLarge(const EncodedBlob& encoded, const BlobPlacement& placement) {
  const size_t dataSize = db_.options().pageSize - DatabaseBuilder::kPageHeaderSize;
  StoredBlobInfo info;
  const auto& stored = encoded.stored;
  // Data pages: the first carries the header and locator, the rest only data.
  size_t written = 0;
  size_t lastEnd = 0;
  do {
    const int32_t page = db_.allocatePage(PageType::kTableBlob);
    if (!info.dataPages.empty()) db_.setNextPageNo(info.dataPages.back(), page);
    const size_t start = info.dataPages.empty() ? kLargeDataOffset : 0;
    info.dataPages.push_back(page);
    // Example with 4056 data bytes and 10000 stored bytes: 4024 bytes go on the first page, 4056
    // on the second and 1920 on the third, so lastEnd is 1920.
    const size_t take = std::min(dataSize - start, stored.size() - written);
    // Fetches the span again on each pass, because earlier spans are not valid after an
    // allocation.
    auto data = db_.pageData(page);
    std::copy_n(stored.begin() + static_cast<ptrdiff_t>(written), take,
                data.begin() + static_cast<ptrdiff_t>(start));
    written += take;
    lastEnd = start + take;
    usage_[page] = static_cast<uint16_t>(lastEnd);
  } while (written < stored.size());

  // The page list follows the data on the last data page and continues on pages of its own.
  std::vector<uint8_t> list(info.dataPages.size() * 4);
  for (size_t i = 0; i < info.dataPages.size(); ++i) storeI32(list, i * 4, info.dataPages[i]);
  info.listPage = info.dataPages.back();
  info.listOffset = static_cast<uint16_t>(lastEnd);
  int32_t page = info.listPage;
  size_t offset = lastEnd;
  size_t put = 0;
  while (true) {
    // The list continues right after the data. In the example above, its 12 bytes start at offset
    // 1920 of the third page. If the last data page is full, take is 0 there and the list moves to
    // a new chained page.
    const size_t take = std::min(dataSize - offset, list.size() - put);
    std::copy_n(list.begin() + static_cast<ptrdiff_t>(put), take,
                db_.pageData(page).begin() + static_cast<ptrdiff_t>(offset));
    put += take;
    if (put == list.size()) break;
    const int32_t next = db_.allocatePage(PageType::kTableBlob);
    db_.setNextPageNo(page, next);
    page = next;
    offset = 0;
  }

  // The header is written last, after every allocation, so the span over the first page is still
  // valid when it is used.
  auto first = db_.pageData(info.dataPages.front());
  storeHeader(first, 0, 0, encoded);
  storeI32(first, 22, info.listPage);
  storeU16(first, 26, info.listOffset);
  storeI32(first, 28, static_cast<int32_t>(info.dataPages.size()));
  info.pageNo = info.dataPages.front();
  // 0xFFFF in PageItemNo marks a large BLOB, unless writeEncoded replaces it with referenceItemNo.
  info.pageItemNo = 0xFFFF;
  (void)placement;
  return info;
}

}  // namespace dbwriter
