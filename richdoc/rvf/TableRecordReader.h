// Records of tables (-60).
//
// Header tail: none. Data lines (DataCount = extra-property lines + 3):
//   0               the item name
//   1..DataCount-3  extra-property lines ("colwidths" is kept with the table)
//   DataCount-2     "1": background pictures are stored in the stream, "2": they are not
//   DataCount-1     the TRVTableSW component stream: hexadecimal (ReadType 0) or a binary chunk
//                   (ReadType 2); any other ReadType fails
// A stream that cannot be read, or a cell whose document cannot be read, fails the load and the
// table is not inserted.
#pragma once

#include "richdoc/rvf/RVFKindReader.h"

namespace richdoc::rvf {

class TableRecordReader : public RVFKindReader {
 public:
  bool readHeaderTail(TCustomRVItemInfo& item, RVFHeaderTokens& tail, RVFReadContext& context) const override;
  bool readLine(TCustomRVItemInfo& item, std::span<const uint8_t> line, int32_t index,
                RVFReadContext& context) const override;
};

// The one instance the document reader dispatches -60 records to.
const RVFKindReader& tableRecordReader();

}  // namespace richdoc::rvf
