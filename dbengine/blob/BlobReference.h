// The 6 bytes a BLOB, memo or wide-memo field keeps in its record: where the value is stored.
//
//   offset size type   field
//   0      4    int32  PageNo      BLOB page holding the value (small) or its first page (large)
//   4      2    uint16 PageItemNo  item number on a small-BLOB page; 0xFFFF marks a large BLOB
#pragma once

#include <cstdint>
#include <span>

namespace dbengine {

struct BlobReference {
  static constexpr size_t kSize = 6;
  static constexpr uint16_t kLargeBlobItemNo = 0xFFFF;
  // Older files used 255 as the large marker too, so item 255 may mean either form.
  static constexpr uint16_t kAmbiguousItemNo = 255;

  int32_t PageNo = 0;
  uint16_t PageItemNo = 0;

  // `bytes` must hold at least kSize bytes (the record layout guarantees it).
  static BlobReference decode(std::span<const uint8_t> bytes);

  // Page numbers 0 and -1 both mean nothing was ever stored.
  bool hasStoredValue() const { return PageNo != 0 && PageNo != -1; }
};

}  // namespace dbengine
