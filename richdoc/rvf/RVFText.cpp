// Text-only loading of an RVF stream.
#include "richdoc/rvf/RVFText.h"

#include "richdoc/model/TRVRootData.h"
#include "richdoc/model/TRVStyle.h"
#include "richdoc/rvf/RVFDocumentReader.h"

namespace richdoc::rvf {

RVFText ReadRVFText(std::span<const uint8_t> stream, RVFReadSettings settings) {
  settings.TextOnly = true;
  TRVStyle style = TRVStyle::readerInitialStyle();
  TRVRootData document(&style);
  RVFText result;
  // The items are not kept: the text is built as they are read.
  result.ok = StreamRVFText(document, stream, settings, result.text).ok;
  return result;
}

}  // namespace richdoc::rvf
