// TABSDiskBlobManager: finds the stored bytes a BLOB reference points to and opens a stream
// over them.
//
//   small item   on a shared BLOB page: data offset 0 uint16 BlobCount, then items of
//                stored header (22) + stored bytes, found by walking 22 + stored size (the
//                walk is kept per loaded page, see SmallBlobPageIndex)
//   large BLOB   its own pages, PageItemNo 0xFFFF; see LargeBlobData and the locator:
//                data offset 22 int32 list page, 26 uint16 list offset, 28 int32 entries
//   item 255     either form (older files marked large BLOBs so); the stored sizes decide
//                which to try first, the other is the fall-back
//
// Streams it returns share nothing with the manager but the page manager, which must stay
// open while they are read. Not thread-safe.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "dbengine/blob/BlobReference.h"
#include "dbengine/blob/BlobStoredData.h"
#include "dbengine/blob/SmallBlobPageIndex.h"
#include "dbengine/blob/StoredBlobHeader.h"
#include "dbengine/blob/TABSCompressedBLOBStream.h"
#include "dbengine/page/TABSPageManager.h"

namespace dbengine {

// The BLOB settings of a field definition.
struct BlobFieldSettings {
  TABSCompressionAlgorithm CompressionAlgorithm = TABSCompressionAlgorithm::acaNone;
  uint8_t CompressionMode = 0;
  int32_t BlockSize = 0;
};

struct StoredBlob {
  StoredBlobHeader Header;
  std::shared_ptr<BlobStoredData> Data;
};

class TABSDiskBlobManager {
 public:
  static constexpr size_t kLocatorOffset = 22;

  TABSDiskBlobManager(TABSPageManager& pages, int32_t sessionId) : pages_(pages), sessionId_(sessionId) {}

  // A stream over the value; a NULL field or a reference to page 0 / -1 gives an empty stream.
  // Raises 20162 when a stored value cannot be found, 20248 for a negative size, and the
  // stream's own errors (20149, 10081-10083) for stored data that does not match its header.
  std::unique_ptr<TABSCompressedBLOBStream> OpenBlobStream(const BlobFieldSettings& field, bool isNull,
                                                           const BlobReference& ref);
  // The stored header and bytes of a (non-empty) reference; 20162 when they cannot be read.
  StoredBlob LoadStoredBlob(const BlobReference& ref);
  // Replaces `out` with the whole value, as read through OpenBlobStream (same errors). An
  // uncompressed small item is copied straight from its page.
  void ReadValue(const BlobFieldSettings& field, const BlobReference& ref, std::vector<uint8_t>& out);

 private:
  StoredBlob readSmall(int32_t pageNo, uint16_t itemNo);
  const SmallBlobPageIndex::Item& findSmall(const TABSPage& page, uint16_t itemNo);
  StoredBlob readLarge(int32_t pageNo);
  bool largeFormLikely(int32_t pageNo);
  std::vector<int32_t> readPageList(int32_t listPageNo, uint16_t listOffset, int64_t entries);

  TABSPageManager& pages_;
  int32_t sessionId_;
  // Indexes of the pages read last; a scan reads the items of one page after another.
  struct CachedIndex {
    uint64_t loadSerial = 0;
    std::unique_ptr<SmallBlobPageIndex> index;
  };
  static constexpr size_t kCachedIndexes = 4;
  std::array<CachedIndex, kCachedIndexes> indexes_;
  size_t nextIndexSlot_ = 0;
};

}  // namespace dbengine
