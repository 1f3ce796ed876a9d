// Text-only loading of an RVF stream.
#include "richdoc/rvf/RVFText.h"

#include "richdoc/model/DocumentText.h"
#include "richdoc/model/TRVRootData.h"
#include "richdoc/model/TRVStyle.h"
#include "richdoc/rvf/RVFReader.h"

namespace richdoc::rvf {

RVFText ReadRVFText(std::span<const uint8_t> stream, RVFReadSettings settings) {
  settings.TextOnly = true;
  TRVStyle style = TRVStyle::readerInitialStyle();
  TRVRootData document(&style);
  RVFText result;
  result.ok = LoadRVFFromStream(document, stream, settings).ok;
  result.text = documentPlainText(document);
  return result;
}

}  // namespace richdoc::rvf
