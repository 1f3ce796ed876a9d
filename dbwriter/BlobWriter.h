// BlobWriter: stores BLOB values the way the engine does, for tests and benchmarks: the
// stored form (raw, or blocks of [20-byte header + zlib/bzip2 data] with the engine CRC),
// packed as items on shared small-BLOB pages or spread over a large BLOB's own pages with
// its page list after the data.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "dbwriter/DatabaseBuilder.h"

namespace dbwriter {

struct BlobFieldFormat {
  uint8_t algorithm = 0;  // 0 none, 1 zlib, 2 bzip2
  uint8_t mode = 1;       // zlib level / bzip2 block size in 100 kB
  int32_t blockSize = 102400;
};

enum class BlobForm { kAuto, kSmall, kLarge };

struct BlobPlacement {
  BlobForm form = BlobForm::kAuto;
  std::optional<uint16_t> itemNo;           // small item number (default: the page's item count)
  std::optional<uint16_t> referenceItemNo;  // PageItemNo written in the reference (e.g. 255)
  bool freshPage = false;                   // start a new small-BLOB page for this item
};

struct EncodedBlob {
  std::vector<uint8_t> stored;
  int32_t numBlocks = 0;
  int64_t uncompressedSize = 0;
  std::vector<int64_t> blockOffsets;  // header offsets within `stored`
};

struct StoredBlobInfo {
  int32_t pageNo = -1;      // reference PageNo
  uint16_t pageItemNo = 0;  // reference PageItemNo
  int64_t storedSize = 0;
  std::vector<int32_t> dataPages;  // large BLOBs: the page list
  int32_t listPage = -1;
  uint16_t listOffset = 0;
  size_t itemOffset = 0;  // small items: data offset of the item's header on its page
  EncodedBlob encoded;
};

// The stored form of `value` for a field with `format`.
EncodedBlob encodeBlob(std::span<const uint8_t> value, const BlobFieldFormat& format);

class BlobWriter {
 public:
  static constexpr size_t kStoredHeaderSize = 22;
  static constexpr size_t kBlockHeaderSize = 20;
  static constexpr size_t kLargeDataOffset = 32;

  explicit BlobWriter(DatabaseBuilder& db) : db_(db) {}

  StoredBlobInfo write(std::span<const uint8_t> value, const BlobFieldFormat& format,
                       BlobPlacement placement = {});
  // Stores an already encoded value.
  StoredBlobInfo writeEncoded(const EncodedBlob& encoded, BlobPlacement placement = {});

  // BLOB page -> bytes allocated on it (the BLOB-page index's leaf references).
  const std::map<int32_t, uint16_t>& pageUsage() const { return usage_; }

 private:
  StoredBlobInfo writeSmall(const EncodedBlob& encoded, const BlobPlacement& placement);
  StoredBlobInfo writeLarge(const EncodedBlob& encoded, const BlobPlacement& placement);
  void storeHeader(std::span<uint8_t> data, size_t offset, uint16_t itemNo, const EncodedBlob& encoded);

  DatabaseBuilder& db_;
  int32_t smallPage_ = -1;
  size_t smallUsed_ = 0;  // bytes after the count
  uint16_t smallCount_ = 0;
  std::map<int32_t, uint16_t> usage_;
};

}  // namespace dbwriter
