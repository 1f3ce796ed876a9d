// Extra-property lines ("name=value") that follow the fixed data lines of an item kind.
#pragma once

#include <cstdint>
#include <span>

#include "richdoc/model/TCustomRVItemInfo.h"

namespace richdoc::rvf {

class RVFReadContext;

// Applies one extra-property line to `item`. Integer, string and custom names are those of the
// format; a kind accepts only the properties it has, others and lines without "=" are ignored.
// Never fails a load.
void applyExtraPropertyLine(TCustomRVItemInfo& item, std::span<const uint8_t> line, RVFReadContext& context);

// A decimal value of an extra property; text that is not a number counts as 0.
int32_t extraPropertyInteger(std::span<const uint8_t> value);

}  // namespace richdoc::rvf
