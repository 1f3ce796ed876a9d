// A view over one stored record (DiskRecordBufferSize bytes of a record page slot):
//
//   null bitmap   ceil(F / 8) bytes; bit (i mod 8) of byte (i div 8) set = field i is NULL
//   fields        in definition order at their stored sizes, no gaps, no alignment
//
// Valid as long as the bytes it views (the cursor's record buffer).
#pragma once

#include <cstdint>
#include <span>

#include "dbengine/blob/BlobReference.h"
#include "dbengine/table/TABSFieldValue.h"
#include "dbengine/table/TABSTableMetadata.h"

namespace dbengine {

class TABSDiskRecord {
 public:
  // `bytes` must be exactly meta.DiskRecordBufferSize long.
  TABSDiskRecord(const TABSTableMetadata& meta, std::span<const uint8_t> bytes)
      : meta_(meta), bytes_(bytes) {}

  bool IsNull(int fieldNo) const { return (bytes_[fieldNo / 8] >> (fieldNo % 8)) & 1; }
  std::span<const uint8_t> FieldBytes(int fieldNo) const {
    const auto& field = meta_.Fields[fieldNo];
    return bytes_.subspan(field.DiskOffset, field.DiskSize);
  }
  // The value converted as the field's advanced type says; NULL when the null bit is set.
  TABSFieldValue Value(int fieldNo) const;
  // The BLOB reference of a BLOB-typed field.
  BlobReference BlobRef(int fieldNo) const { return BlobReference::decode(FieldBytes(fieldNo)); }

 private:
  const TABSTableMetadata& meta_;
  std::span<const uint8_t> bytes_;
};

// Converts a field's stored bytes as its advanced type says (never NULL).
TABSFieldValue decodeFieldValue(const TABSFieldDef& field, std::span<const uint8_t> stored);

// An x87 80-bit extended value, narrowed to binary64.
double extendedToDouble(std::span<const uint8_t, 10> bytes);

}  // namespace dbengine
