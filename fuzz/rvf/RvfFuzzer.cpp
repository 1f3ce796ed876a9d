// Fuzzes the RVF reader on arbitrary bytes: loading must never throw, crash or read out of
// bounds, and what it leaves must be walkable by the model's text functions and style cleanup.
#include <cstddef>
#include <cstdint>
#include <span>

#include "richdoc/model/DeleteUnusedStyles.h"
#include "richdoc/model/DocumentText.h"
#include "richdoc/model/TRVStyle.h"
#include "richdoc/rvf/RVFReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  richdoc::TRVStyle style = richdoc::TRVStyle::readerInitialStyle();
  richdoc::TRVRootData document(&style);
  richdoc::rvf::LoadRVFFromStream(document, std::span(data, size));
  std::u16string text = richdoc::documentPlainText(document);
  if (static_cast<int64_t>(text.size()) != richdoc::documentLinearLength(document)) __builtin_trap();
  richdoc::locateLinearPosition(document, static_cast<int64_t>(text.size() / 2));
  richdoc::DeleteUnusedStyles(document, style, true, true, true);
  return 0;
}
