// Header tail and data-line helpers of the object records.
#include "richdoc/rvf/ObjectRecordLines.h"

#include "richdoc/model/TRVRectItemInfo.h"
#include "richdoc/rvf/RVFStrings.h"

namespace richdoc::rvf {

bool readVAlignTail(TCustomRVItemInfo& item, RVFHeaderTokens& tail) {
  // Items that are not rectangle items make the tail fail, whether or not the tail is empty.
  auto* rect = dynamic_cast<TRVRectItemInfo*>(&item);
  if (rect == nullptr) return false;
  if (tail.atEnd()) {
    rect->VAlign = TRVVAlign::rvvaBaseline;
    return true;
  }
  const auto ordinal = tail.readInteger();
  if (!ordinal) return false;
  const auto align = enumFromOrdinal<TRVVAlign>(*ordinal);
  if (!align) return false;
  rect->VAlign = *align;
  return true;
}

void prepareBinaryLine(int32_t index, RVFReadContext& context) {
  const TRVFHeader& header = context.header();
  if (header.ReadType == kReadTypeBinary && index == header.DataCount - 2) {
    context.setReadMode(ReadMode::kTextThenBinary);
  }
}

std::vector<uint8_t> objectLineBytes(std::span<const uint8_t> line, const TRVFHeader& header,
                                     bool& complete) {
  if (header.ReadType == kReadTypeBinary) {
    complete = true;
    // A binary chunk is copied as it stands and always counts as complete.
    return {line.begin(), line.end()};
  }
  return decodeHex(line, &complete);
}

}  // namespace richdoc::rvf
