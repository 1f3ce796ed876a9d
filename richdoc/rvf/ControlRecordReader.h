// Records of embedded controls (-5).
//
// Header tail: VAlign ordinal or nothing. Data lines as for pictures: name; class name;
// extra-property lines; the control's component stream (hexadecimal for ReadType 0, a binary
// chunk for 2). ReadType 1 has no stream: the item is dropped.
// A stream that cannot be read discards the control: with hexadecimal data this (and invalid
// hexadecimal) fails the load, with binary data reading goes on. When reading goes on without a
// control (unknown class, discarded control), rvfwUnknownCtrls is set and the item is dropped
// (the load fails instead without rvfoIgnoreUnknownCtrls).
#pragma once

#include "richdoc/rvf/RVFKindReader.h"

namespace richdoc::rvf {

class ControlRecordReader : public RVFKindReader {
 public:
  bool readHeaderTail(TCustomRVItemInfo& item, RVFHeaderTokens& tail, RVFReadContext& context) const override;
  bool readLine(TCustomRVItemInfo& item, std::span<const uint8_t> line, int32_t index,
                RVFReadContext& context) const override;
};

// The one instance the document reader dispatches -5 records to.
const RVFKindReader& controlRecordReader();

}  // namespace richdoc::rvf
