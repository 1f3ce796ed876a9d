// Small value records of paragraph borders and backgrounds: four lengths, four flags.
#pragma once

#include <cstdint>

#include "richdoc/model/StyleEnums.h"
#include "richdoc/model/UnitConversion.h"

namespace richdoc {

// Four lengths, one per side.
struct TRVRect {
  int32_t Left = 0;
  int32_t Right = 0;
  int32_t Top = 0;
  int32_t Bottom = 0;

  void convertUnits(TRVStyleUnits from, TRVStyleUnits to) {
    for (int32_t* v : {&Left, &Right, &Top, &Bottom}) convertInPlace(*v, from, to);
  }
  bool operator==(const TRVRect&) const = default;
};

// Which sides are shown.
struct TRVBooleanRect {
  bool Left = true;
  bool Right = true;
  bool Top = true;
  bool Bottom = true;

  bool operator==(const TRVBooleanRect&) const = default;
};

}  // namespace richdoc
