// Creating the item object for a kind code read from a stream.
#pragma once

#include <cstdint>
#include <memory>

#include "richdoc/model/TCustomRVItemInfo.h"

namespace richdoc {

class TRVStyle;

// The item for `styleNo`: a text item for 0 or more (and kDefaultTextStyleNo), the kind's class
// for a known negative code, nullptr for a code with no kind (records and unknown codes).
// `style` is the root's style sheet, handed to items that own documents.
std::unique_ptr<TCustomRVItemInfo> createItemForKind(int32_t styleNo, TRVStyle* style);

}  // namespace richdoc
