// The document background picture and how it is placed.
#pragma once

#include <array>
#include <string_view>

#include "richdoc/model/EnumInfo.h"
#include "richdoc/model/TGraphic.h"

namespace richdoc {

enum class TBackgroundStyle {
  bsNoBitmap,
  bsStretched,
  bsTiled,
  bsTiledAndScrolled,
  bsCentered,
  bsTopLeft,
  bsTopRight,
  bsBottomLeft,
  bsBottomRight
};
template <>
struct EnumInfo<TBackgroundStyle> {
  static constexpr std::array<std::string_view, 9> names{
      "bsNoBitmap", "bsStretched", "bsTiled",      "bsTiledAndScrolled", "bsCentered",
      "bsTopLeft",  "bsTopRight",  "bsBottomLeft", "bsBottomRight"};
};

class TRVBackground {
 public:
  TBackgroundStyle Style = TBackgroundStyle::bsNoBitmap;
  TGraphic Bitmap;  // a bitmap file image; empty for none
};

}  // namespace richdoc
