// Locating stored BLOB bytes: small items, large BLOB page lists and the item 255 rule.
#include "dbengine/blob/TABSDiskBlobManager.h"

#include <cstring>

#include "dbengine/base/ByteReader.h"
#include "dbengine/blob/LargeBlobData.h"

namespace dbengine {

namespace {
constexpr int kCannotRead = 20162;

void checkSizes(const StoredBlobHeader& header) {
  if (header.UncompressedSize < 0) raiseError(20248);
  if (header.StoredSize < 0) raiseError(kCannotRead);
}
}  // namespace

std::unique_ptr<TABSCompressedBLOBStream> TABSDiskBlobManager::OpenBlobStream(const BlobFieldSettings& field,
                                                                             bool isNull, const BlobReference& ref) {
  TABSBLOBDescriptor descriptor;
  descriptor.BlockSize = field.BlockSize;
  descriptor.CompressionAlgorithm = field.CompressionAlgorithm;
  descriptor.CompressionMode = field.CompressionMode;
  if (isNull || !ref.hasStoredValue()) {
    descriptor.CompressionAlgorithm = TABSCompressionAlgorithm::acaNone;
    return std::make_unique<TABSCompressedBLOBStream>(std::make_shared<MemoryBlobData>(std::vector<uint8_t>{}),
                                                      descriptor);
  }
  StoredBlob stored = LoadStoredBlob(ref);
  descriptor.NumBlocks = stored.Header.NumBlocks;
  descriptor.UncompressedSize = stored.Header.UncompressedSize;
  return std::make_unique<TABSCompressedBLOBStream>(std::move(stored.Data), descriptor);
}

StoredBlob TABSDiskBlobManager::LoadStoredBlob(const BlobReference& ref) {
  if (ref.PageItemNo == BlobReference::kLargeBlobItemNo) return readLarge(ref.PageNo);
  if (ref.PageItemNo != BlobReference::kAmbiguousItemNo) return readSmall(ref.PageNo, ref.PageItemNo);

  const bool largeFirst = largeFormLikely(ref.PageNo);
  try {
    return largeFirst ? readLarge(ref.PageNo) : readSmall(ref.PageNo, ref.PageItemNo);
  } catch (const EABSException&) {
    // The other reading of item 255; if it fails too, its error stands.
  }
  try {
    return largeFirst ? readSmall(ref.PageNo, ref.PageItemNo) : readLarge(ref.PageNo);
  } catch (const EABSException&) {
    raiseError(kCannotRead);
  }
}

bool TABSDiskBlobManager::largeFormLikely(int32_t pageNo) {
  try {
    PageRef page = pages_.Pin(sessionId_, pageNo, PageType::kTableBlob);
    ByteReader reader(page.data(), kCannotRead);
    const auto header = StoredBlobHeader::read(reader);
    reader.skip(6);  // list page and offset
    const int64_t entries = reader.i32();
    const int64_t p = pages_.PageDataSize();
    return (entries - 2) * p < header.StoredSize && header.StoredSize < entries * p;
  } catch (const EABSException&) {
    return false;
  }
}

StoredBlob TABSDiskBlobManager::readSmall(int32_t pageNo, uint16_t itemNo) {
  PageRef page = pages_.Pin(sessionId_, pageNo, PageType::kTableBlob);
  ByteReader reader(page.data(), kCannotRead);
  const uint16_t count = reader.u16();
  for (uint16_t i = 0; i < count; ++i) {
    const auto header = StoredBlobHeader::read(reader);
    // A stored size beyond the page cannot be stepped over: the walk ends here.
    if (header.StoredSize < 0 || static_cast<uint64_t>(header.StoredSize) > reader.remaining()) break;
    const auto bytes = reader.bytes(static_cast<size_t>(header.StoredSize));
    if (header.ItemNo != itemNo) continue;
    checkSizes(header);
    return {header, std::make_shared<MemoryBlobData>(std::vector<uint8_t>(bytes.begin(), bytes.end()))};
  }
  raiseError(kCannotRead);
}

StoredBlob TABSDiskBlobManager::readLarge(int32_t pageNo) {
  StoredBlobHeader header;
  int32_t listPageNo = -1;
  uint16_t listOffset = 0;
  int64_t entries = 0;
  {
    PageRef page = pages_.Pin(sessionId_, pageNo, PageType::kTableBlob);
    ByteReader reader(page.data(), kCannotRead);
    header = StoredBlobHeader::read(reader);
    listPageNo = reader.i32();
    listOffset = reader.u16();
    entries = reader.i32();
  }
  checkSizes(header);
  // Every listed page is a page of the file, so the list cannot be longer than the file, and
  // it must hold the stored bytes the header claims.
  const int64_t needed = LargeBlobData::pagesNeeded(header.StoredSize, pages_.PageDataSize());
  if (entries <= 0 || entries > pages_.PageCount() || needed > entries) raiseError(kCannotRead);
  auto list = readPageList(listPageNo, listOffset, entries);
  list.resize(static_cast<size_t>(needed));
  return {header, std::make_shared<LargeBlobData>(pages_, sessionId_, std::move(list), header.StoredSize)};
}

std::vector<int32_t> TABSDiskBlobManager::readPageList(int32_t listPageNo, uint16_t listOffset, int64_t entries) {
  // The list is a byte string: it may break anywhere, even inside an entry, and continues at
  // data offset 0 of the list page's NextPageNo.
  std::vector<uint8_t> bytes;
  const size_t wanted = static_cast<size_t>(entries) * sizeof(int32_t);
  bytes.reserve(wanted);
  size_t offset = listOffset;
  int32_t pageNo = listPageNo;
  for (int32_t hops = 0; bytes.size() < wanted; ++hops) {
    if (pageNo == -1 || hops > pages_.PageCount()) raiseError(kCannotRead);
    PageRef page = pages_.Pin(sessionId_, pageNo, PageType::kTableBlob);
    const auto data = page.data();
    if (offset > data.size()) raiseError(kCannotRead);
    const size_t take = std::min(data.size() - offset, wanted - bytes.size());
    bytes.insert(bytes.end(), data.begin() + static_cast<ptrdiff_t>(offset),
                 data.begin() + static_cast<ptrdiff_t>(offset + take));
    pageNo = page->NextPageNo();
    offset = 0;
  }
  std::vector<int32_t> list(static_cast<size_t>(entries));
  std::memcpy(list.data(), bytes.data(), wanted);
  return list;
}

}  // namespace dbengine
