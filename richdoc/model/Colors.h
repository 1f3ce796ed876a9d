// Colour values of documents: 0x00BBGGRR literal colours, 0xFF0000nn system colours, and the
// two markers "none" and "default".
#pragma once

#include <cstdint>

namespace richdoc {

using TColor = uint32_t;

constexpr TColor kClNone = 0x1FFFFFFF;
constexpr TColor kClDefault = 0x20000000;
constexpr TColor kClWindow = 0xFF000005;
constexpr TColor kClWindowText = 0xFF000008;
constexpr TColor kClBtnHighlight = 0xFF000014;

constexpr TColor kClBlack = 0x000000;
constexpr TColor kClMaroon = 0x000080;
constexpr TColor kClGreen = 0x008000;
constexpr TColor kClNavy = 0x800000;
constexpr TColor kClBlue = 0xFF0000;
constexpr TColor kClWhite = 0xFFFFFF;

}  // namespace richdoc
