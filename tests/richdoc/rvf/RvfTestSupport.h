// Loading RVF bytes into a fresh document with the reader's initial style sheet.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "richdoc/model/DocumentText.h"
#include "richdoc/model/TRVRootData.h"
#include "richdoc/model/TRVStyle.h"
#include "richdoc/rvf/RVFReader.h"

namespace richdoc::testing {

// style is declared before doc because doc is built from style.get(). Swapping the two members
// would build doc from a style that does not exist yet.
struct Loaded {
  std::unique_ptr<TRVStyle> style = std::make_unique<TRVStyle>(TRVStyle::readerInitialStyle());
  std::unique_ptr<TRVRootData> doc = std::make_unique<TRVRootData>(style.get());
  rvf::RVFLoadResult result;

  size_t count() const { return doc->ItemCount(); }
  TCustomRVItemInfo& item(size_t i) const { return doc->GetItem(i); }
  std::u16string text() const { return documentPlainText(*doc); }
  bool warned(TRVFWarning w) const { return result.warnings.has(w); }
};

// Each call creates a fresh sheet and document, so no state carries over from one load to the
// next.
inline Loaded load(std::span<const uint8_t> bytes, const RVFReadSettings& settings = {}) {
  Loaded loaded;
  loaded.result = rvf::LoadRVFFromStream(*loaded.doc, bytes, settings);
  return loaded;
}

inline Loaded load(std::string_view text, const RVFReadSettings& settings = {}) {
  // The characters are viewed as bytes without a copy, so text only needs to live until the call
  // returns.
  return load(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), settings);
}

// Copies the characters into an owned byte vector.
inline std::vector<uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

}  // namespace richdoc::testing
