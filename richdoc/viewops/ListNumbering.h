// List markers: computes each marker's Counter and DisplayString from its list style, walking
// the markers in document order (cells included). Numbered levels format their counters with
// the level's FormatString, where "%N:s" stands for the counter of level N in that level's
// number type; bullet levels show their format string as it is.
#pragma once

#include <cstdint>
#include <string>

#include "richdoc/model/StyleEnums.h"
#include "richdoc/viewops/LinearIndex.h"

namespace richdoc {

class TRVStyle;

// Deeper marker levels are shown with the properties and counter of this level, so a marker
// referring to level 100000 costs no more than one referring to level 63.
constexpr int32_t kMaxListLevels = 64;

void numberListMarkers(const LinearIndex& index, const TRVStyle& style);

// Whether levels of `type` count (decimal, letters, roman numerals, image list counters) rather
// than show a bullet.
bool isNumberedList(TRVListType type);

// `value` in the number type: 1 -> "1", "a", "A", "i", "I". Values out of a type's range fall
// back to decimal.
std::u16string formatListCounter(int32_t value, TRVListType type);

}  // namespace richdoc
