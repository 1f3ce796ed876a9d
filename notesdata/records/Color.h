// Colour values as stored in a notes book: 0x00BBGGRR, system colours with the high byte set,
// and the two markers the window framework uses for "not set" and "default".
#pragma once

#include <cstdint>

namespace notesdata {

using TColor = int32_t;

constexpr TColor kClNone = 0x1FFFFFFF;
constexpr TColor kClDefault = 0x20000000;

}  // namespace notesdata
