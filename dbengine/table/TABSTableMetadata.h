// The decompressed content of a table's metadata file: five sections read in order, each in
// full, because nothing marks where one ends.
//
//   1. field definitions       int32 count + TABSFieldDef each
//   2. index definitions       int32 count + TABSIndexDef each
//   3. constraint definitions  int32 count + TABSConstraintDef each
//   4. record-page index root  int32 page number
//   5. BLOB-page index root    int32 page number (-1 when the table never had one)
//
// After decoding, layout() places the fields in the record: a null bitmap of ceil(F / 8)
// bytes, then the fields in order at their stored sizes (disk) or memory sizes (memory).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "dbengine/table/TABSConstraintDef.h"
#include "dbengine/table/TABSFieldDef.h"
#include "dbengine/table/TABSIndexDef.h"

namespace dbengine {

struct TABSTableMetadata {
  std::vector<TABSFieldDef> Fields;
  std::vector<TABSIndexDef> Indexes;
  std::vector<TABSConstraintDef> Constraints;
  int32_t RecordPageIndexRootPageNo = -1;
  int32_t BlobPageIndexRootPageNo = -1;

  int32_t NullBitmapSize = 0;
  int32_t RecordBufferSize = 0;      // memory form
  int32_t DiskRecordBufferSize = 0;  // stored form

  // Decodes the five sections and computes the layout. Raises 20237 for damaged bytes,
  // 30316 for an unknown constraint type, 30050 for a field type without a stored size,
  // 20142 for a table without fields and 20174 when one record cannot fit `pageDataSize`.
  static TABSTableMetadata decode(std::span<const uint8_t> content, int pageDataSize);

  // Index of the field named `name` (system code page, case-insensitive), or -1.
  int FieldIndex(std::string_view name) const;

 private:
  void layout(int pageDataSize);
};

// trunc((PageDataSize - 1) / (DiskRecordBufferSize + 0.125)): each slot costs its record and
// one bit of the slot bitmap. Computed in integers as 8 (P - 1) div (8 D + 1).
int32_t maxRecordsOnPage(int pageDataSize, int64_t diskRecordBufferSize);

}  // namespace dbengine
