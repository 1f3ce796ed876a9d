// Locating stored BLOB bytes: small items, large BLOB page lists and the item 255 rule.
#include "dbengine/blob/TABSDiskBlobManager.h"

#include <algorithm>
#include <cstring>

#include "dbengine/base/ByteReader.h"
#include "dbengine/blob/LargeBlobData.h"

namespace dbengine {

namespace {

// Rejects negative sizes from a stored header: a negative uncompressed size raises
// kInvalidBlobSize and a negative stored size raises kCannotReadBlob, so that later casts to
// size_t never see a negative value.
void checkSizes(const StoredBlobHeader& header) {
  if (header.UncompressedSize < 0) raiseError(ErrorCode::kInvalidBlobSize);
  if (header.StoredSize < 0) raiseError(ErrorCode::kCannotReadBlob);
}
}  // namespace

std::unique_ptr<TABSCompressedBLOBStream> TABSDiskBlobManager::OpenBlobStream(const BlobFieldSettings& field,
                                                                              bool isNull,
                                                                              const BlobReference& ref) {
  TABSBLOBDescriptor descriptor;
  descriptor.BlockSize = field.BlockSize;
  descriptor.CompressionAlgorithm = field.CompressionAlgorithm;
  descriptor.CompressionMode = field.CompressionMode;
  // A NULL field or a reference with no stored value gives an empty in-memory stream, and the
  // algorithm is forced to acaNone so the empty buffer is not handed to a decompressor.
  if (isNull || !ref.hasStoredValue()) {
    descriptor.CompressionAlgorithm = TABSCompressionAlgorithm::acaNone;
    return std::make_unique<TABSCompressedBLOBStream>(
        std::make_shared<MemoryBlobData>(std::vector<uint8_t>{}), descriptor);
  }
  StoredBlob stored = LoadStoredBlob(ref);
  // Only the block count and uncompressed size come from the stored header; the block size,
  // algorithm and mode stay those of the field definition.
  descriptor.NumBlocks = stored.Header.NumBlocks;
  descriptor.UncompressedSize = stored.Header.UncompressedSize;
  return std::make_unique<TABSCompressedBLOBStream>(std::move(stored.Data), descriptor);
}

StoredBlob TABSDiskBlobManager::LoadStoredBlob(const BlobReference& ref) {
  // Only item 255 is ambiguous: the large marker and every other item number each have a single
  // reading.
  if (ref.PageItemNo == BlobReference::kLargeBlobItemNo) return readLarge(ref.PageNo);
  if (ref.PageItemNo != BlobReference::kAmbiguousItemNo) return readSmall(ref.PageNo, ref.PageItemNo);

  // The form that largeFormLikely favours is tried first. Its EABSException is swallowed so that
  // the other form is tried; only a failure of both raises kCannotReadBlob.
  const bool largeFirst = largeFormLikely(ref.PageNo);
  try {
    return largeFirst ? readLarge(ref.PageNo) : readSmall(ref.PageNo, ref.PageItemNo);
  } catch (const EABSException&) {
    // The other reading of item 255; if it fails too, its error stands.
  }
  try {
    return largeFirst ? readSmall(ref.PageNo, ref.PageItemNo) : readLarge(ref.PageNo);
  } catch (const EABSException&) {
    raiseError(ErrorCode::kCannotReadBlob);
  }
}

// Reads the page as if it began with a large-BLOB locator, and accepts that reading when the
// stored size lies strictly between (entries - 2) and entries pages. For example, with 4000 data
// bytes per page and 3 entries, a stored size of 10000 passes (4000 < 10000 < 12000), while 3000
// does not. A page that cannot be read this way counts as the small form.
bool TABSDiskBlobManager::largeFormLikely(int32_t pageNo) {
  try {
    PageRef page = pages_.Pin(sessionId_, pageNo, PageType::kTableBlob);
    ByteReader reader(page.data(), ErrorCode::kCannotReadBlob);
    const auto header = StoredBlobHeader::read(reader);
    reader.skip(6);  // list page and offset
    const int64_t entries = reader.i32();
    const int64_t p = pages_.PageDataSize();
    return (entries - 2) * p < header.StoredSize && header.StoredSize < entries * p;
  } catch (const EABSException&) {
    return false;
  }
}

// Reuses a cached index whose load serial matches the page's, so a scan over many items of one
// page walks the page only once. On a miss, the slot at nextIndexSlot_ is overwritten round-robin,
// so with 4 slots the fifth distinct page replaces the oldest.
const SmallBlobPageIndex::Item& TABSDiskBlobManager::findSmall(const TABSPage& page, uint16_t itemNo) {
  const SmallBlobPageIndex* index = nullptr;
  for (const CachedIndex& cached : indexes_) {
    if (cached.index && cached.loadSerial == page.LoadSerial) index = cached.index.get();
  }
  if (index == nullptr) {
    CachedIndex& slot = indexes_[nextIndexSlot_];
    nextIndexSlot_ = (nextIndexSlot_ + 1) % kCachedIndexes;
    slot.index = std::make_unique<SmallBlobPageIndex>(page.Data());
    slot.loadSerial = page.LoadSerial;
    index = slot.index.get();
  }
  const SmallBlobPageIndex::Item* item = index->find(itemNo);
  // A missing item number and a negative size both end in an error before any offset is used.
  if (item == nullptr) raiseError(ErrorCode::kCannotReadBlob);
  checkSizes(item->Header);
  return *item;
}

StoredBlob TABSDiskBlobManager::readSmall(int32_t pageNo, uint16_t itemNo) {
  PageRef page = pages_.Pin(sessionId_, pageNo, PageType::kTableBlob);
  const auto& item = findSmall(page.page(), itemNo);
  // The bytes are copied out of the pinned page, so the returned data does not depend on the pin
  // that ends with this function.
  const auto bytes = page.data().subspan(item.Offset, static_cast<size_t>(item.Header.StoredSize));
  return {item.Header, std::make_shared<MemoryBlobData>(std::vector<uint8_t>(bytes.begin(), bytes.end()))};
}

void TABSDiskBlobManager::ReadValue(const BlobFieldSettings& field, const BlobReference& ref,
                                    std::vector<uint8_t>& out) {
  // The fast path applies only to an uncompressed, present, ordinary small item; large and
  // item-255 references always go through the stream.
  const bool plainSmall = field.CompressionAlgorithm == TABSCompressionAlgorithm::acaNone &&
                          ref.hasStoredValue() && ref.PageItemNo != BlobReference::kLargeBlobItemNo &&
                          ref.PageItemNo != BlobReference::kAmbiguousItemNo;
  if (plainSmall) {
    PageRef page = pages_.Pin(sessionId_, ref.PageNo, PageType::kTableBlob);
    const auto& item = findSmall(page.page(), ref.PageItemNo);
    // The checks an uncompressed stream makes: the value may not outrun its stored bytes.
    if (item.Header.StoredSize < item.Header.UncompressedSize)
      raiseError(ErrorCode::kStreamTooSmall, {item.Header.StoredSize, item.Header.UncompressedSize});
    // Copies exactly UncompressedSize bytes; any stored bytes beyond that are ignored.
    const auto bytes = page.data().subspan(item.Offset, static_cast<size_t>(item.Header.UncompressedSize));
    out.assign(bytes.begin(), bytes.end());
    return;
  }
  // Grows chunk by chunk with the bytes actually delivered, so a damaged size never decides
  // the allocation alone.
  const auto stream = OpenBlobStream(field, false, ref);
  constexpr int64_t kChunk = 64 * 1024;
  out.clear();
  // Example: a 150 KiB value is read in chunks of 64, 64 and 22 KiB. If a read delivers fewer
  // bytes than asked, `out` is cut to what arrived and the loop stops.
  for (int64_t left = stream->Size(); left > 0;) {
    const size_t want = static_cast<size_t>(std::min(left, kChunk));
    const size_t used = out.size();
    out.resize(used + want);
    const size_t got = stream->Read(out.data() + used, want);
    out.resize(used + got);
    if (got < want) break;
    left -= static_cast<int64_t>(got);
  }
}

StoredBlob TABSDiskBlobManager::readLarge(int32_t pageNo) {
  StoredBlobHeader header;
  int32_t listPageNo = -1;
  uint16_t listOffset = 0;
  int64_t entries = 0;
  {
    PageRef page = pages_.Pin(sessionId_, pageNo, PageType::kTableBlob);
    ByteReader reader(page.data(), ErrorCode::kCannotReadBlob);
    header = StoredBlobHeader::read(reader);
    listPageNo = reader.i32();
    listOffset = reader.u16();
    entries = reader.i32();
  }
  checkSizes(header);
  // Every listed page is a page of the file, so the list cannot be longer than the file, and
  // it must hold the stored bytes the header claims.
  const int64_t needed = LargeBlobData::pagesNeeded(header.StoredSize, pages_.PageDataSize());
  // Example: if pagesNeeded gives 3 and the locator lists 5 entries, the header passes and only
  // the first 3 entries are kept. Zero entries, more entries than pages in the file, or fewer
  // entries than needed raise kCannotReadBlob.
  if (entries <= 0 || entries > pages_.PageCount() || needed > entries)
    raiseError(ErrorCode::kCannotReadBlob);
  auto list = readPageList(listPageNo, listOffset, entries);
  list.resize(static_cast<size_t>(needed));
  return {header, std::make_shared<LargeBlobData>(pages_, sessionId_, std::move(list), header.StoredSize)};
}

std::vector<int32_t> TABSDiskBlobManager::readPageList(int32_t listPageNo, uint16_t listOffset,
                                                       int64_t entries) {
  // The list is a byte string: it may break anywhere, even inside an entry, and continues at
  // data offset 0 of the list page's NextPageNo.
  std::vector<uint8_t> bytes;
  // Each entry takes four bytes, so 5 entries need 20 bytes. With a list offset of 4090 on a page
  // with 4096 data bytes, 6 bytes come from that page and 14 from the next.
  const size_t wanted = static_cast<size_t>(entries) * sizeof(int32_t);
  bytes.reserve(wanted);
  size_t offset = listOffset;
  int32_t pageNo = listPageNo;
  for (int32_t hops = 0; bytes.size() < wanted; ++hops) {
    // The hop limit stops a NextPageNo chain that loops, and -1 marks a chain that ends before the
    // list is complete.
    if (pageNo == -1 || hops > pages_.PageCount()) raiseError(ErrorCode::kCannotReadBlob);
    PageRef page = pages_.Pin(sessionId_, pageNo, PageType::kTableBlob);
    const auto data = page.data();
    if (offset > data.size()) raiseError(ErrorCode::kCannotReadBlob);
    const size_t take = std::min(data.size() - offset, wanted - bytes.size());
    bytes.insert(bytes.end(), data.begin() + static_cast<ptrdiff_t>(offset),
                 data.begin() + static_cast<ptrdiff_t>(offset + take));
    pageNo = page->NextPageNo();
    offset = 0;
  }
  std::vector<int32_t> list(static_cast<size_t>(entries));
  // The entries are copied in host byte order, as the bytes stand on disk.
  std::memcpy(list.data(), bytes.data(), wanted);
  return list;
}

}  // namespace dbengine
