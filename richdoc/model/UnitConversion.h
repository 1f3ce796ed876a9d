// Converting style-sheet lengths between pixels and twips. The model assumes a 96 ppi screen
// so a document converts the same way on every machine.
#pragma once

#include <cstdint>

#include "richdoc/model/StyleEnums.h"

namespace richdoc {

constexpr int kModelPpi = 96;
constexpr int kTwipsPerInch = 1440;

// round(value / ppi * 1440), halves to even.
int32_t pixelsToTwips(int32_t value, int ppi = kModelPpi);

// round(value / 1440 * ppi), halves to even; a non-zero value never becomes 0 (it keeps its sign
// as 1 or -1) so a thin line stays visible.
int32_t twipsToPixels(int32_t value, int ppi = kModelPpi);

// `value` taken from `from` units to `to` units; unchanged when they are the same.
int32_t convertLength(int32_t value, TRVStyleUnits from, TRVStyleUnits to);

// Converts `value` in place; a small helper for the many length fields.
inline void convertInPlace(int32_t& value, TRVStyleUnits from, TRVStyleUnits to) {
  value = convertLength(value, from, to);
}

}  // namespace richdoc
