// A picture held by the model: the file image of one registered graphic class, plus what the
// picture readers learned from decoding it. Pictures are filled by the RVF picture readers; the
// view decodes `Data` again for display.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "richdoc/model/Colors.h"

namespace richdoc {

class TGraphic {
 public:
  std::string ClassName;      // registered class: "TBitmap", "TPngImage", "TJPEGImage", ...
  std::vector<uint8_t> Data;  // the file image exactly as the class reads and writes it
  int32_t Width = 0;          // natural size in pixels, 0 while unknown
  int32_t Height = 0;
  bool Transparent = false;
  int32_t TransparentMode = 0;  // 0 automatic, 1 fixed colour (bitmaps only)
  TColor TransparentColor = 0;
  int32_t UnitsPerInch = 0;  // placeable metafiles; 0 when not applicable
  bool Invalid = false;      // true when this is the style sheet's InvalidPicture standing in for bad data

  bool empty() const { return Data.empty(); }
};

}  // namespace richdoc
