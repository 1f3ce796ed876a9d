// Lengths of the style sheet in view pixels. The view lays out at 96 pixels per inch, the
// logical resolution Qt gives point sizes on screen and offscreen alike.
#pragma once

#include <QColor>
#include <cstdint>

#include "richdoc/model/Colors.h"
#include "richdoc/model/StyleEnums.h"

namespace richdoc::view {

constexpr int kViewPpi = 96;

inline double lengthToPixels(int32_t length, TRVStyleUnits units) {
  return units == TRVStyleUnits::rvstuTwips ? length * double(kViewPpi) / 1440.0 : double(length);
}

// A document colour as a QColor; system colours take the usual light palette values. Returns an
// invalid QColor for "none" and "default".
QColor toQColor(TColor color);

}  // namespace richdoc::view
