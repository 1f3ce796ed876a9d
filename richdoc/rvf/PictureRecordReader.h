// Records of pictures (-3) and hot pictures (-10).
//
// Header tail: VAlign ordinal or nothing. Data lines by ReadType:
//   0 (hex), 2 (binary): name; graphic class name; extra-property lines; the graphic data
//                        (DataCount = extra-property lines + 3)
//   1 (no data):         name; extra-property lines. No graphic: the item is dropped.
// An unknown class sets rvfwUnknownPicFmt (the item is dropped; without
// rvfoIgnoreUnknownPicFmt the load fails). Data the class cannot decode becomes a copy of the
// style sheet's InvalidPicture with rvfwInvalidPicture; invalid hexadecimal that still decodes
// fails the load.
#pragma once

#include "richdoc/rvf/RVFKindReader.h"

namespace richdoc::rvf {

class PictureRecordReader : public RVFKindReader {
 public:
  bool readHeaderTail(TCustomRVItemInfo& item, RVFHeaderTokens& tail, RVFReadContext& context) const override;
  bool readLine(TCustomRVItemInfo& item, std::span<const uint8_t> line, int32_t index,
                RVFReadContext& context) const override;
};

// The one instance the document reader dispatches -3 and -10 records to.
const RVFKindReader& pictureRecordReader();

}  // namespace richdoc::rvf
