// Reading an RVF stream into a document: the entry point of the rich document reader.
//
// Contract: never throws. A damaged stream stops the load; what was read stays in the document
// and the result is false (the caller shows the readable beginning). The style tables of the
// document's style sheet are replaced by those stored in the stream.
#pragma once

#include <cstdint>
#include <span>

#include "richdoc/model/TRVRootData.h"
#include "richdoc/model/TRVStyle.h"
#include "richdoc/rvf/RVFOptions.h"

namespace richdoc::rvf {

// Nested documents (table cells, notes) deeper than this fail their load.
constexpr int kMaxDocumentNesting = 32;

struct RVFLoadResult {
  bool ok = false;
  TRVFWarnings warnings;
};

// LoadRVFFromStream of the view: clears `document` (items, checkpoints, document properties),
// reads `stream` into it with the style sheet document.style(), and updates document.Color and
// document.Background from a background record.
RVFLoadResult LoadRVFFromStream(TRVRootData& document, std::span<const uint8_t> stream,
                                const RVFReadSettings& settings = {});

}  // namespace richdoc::rvf
