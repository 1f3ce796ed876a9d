// Unit conversion of the style classes: which of their fields are lengths.
#include "richdoc/model/TFontInfo.h"
#include "richdoc/model/TParaInfo.h"
#include "richdoc/model/TRVListInfo.h"
#include "richdoc/model/UnitConversion.h"

namespace richdoc {

void TFontInfo::convertUnits(TRVStyleUnits from, TRVStyleUnits to) { convertInPlace(CharSpacing, from, to); }

void TParaInfo::convertUnits(TRVStyleUnits from, TRVStyleUnits to) {
  for (int32_t* v : {&FirstIndent, &LeftIndent, &RightIndent, &SpaceBefore, &SpaceAfter})
    convertInPlace(*v, from, to);
  // A percent spacing is not a length, so LineSpacing is converted only for the other spacing
  // types.
  if (LineSpacingType != TRVLineSpacingType::rvlsPercent) convertInPlace(LineSpacing, from, to);
  for (auto& tab : Tabs) convertInPlace(tab.Position, from, to);
  convertInPlace(Border.Width, from, to);
  convertInPlace(Border.InternalWidth, from, to);
  Border.BorderOffsets.convertUnits(from, to);
  Background.BorderOffsets.convertUnits(from, to);
}

void TRVListLevel::convertUnits(TRVStyleUnits from, TRVStyleUnits to) {
  for (int32_t* v : {&LeftIndent, &FirstIndent, &MarkerIndent}) convertInPlace(*v, from, to);
}

int32_t TRVMarkerFont::sizeInPoints(int ppi) const {
  // Height 0 means Size already holds points and is returned as is.
  if (Height == 0) return Size;
  int32_t pixels = Height < 0 ? -Height : Height;
  // Pixel height to points, rounded to the nearest. Example: Height -16 at 96 ppi gives (16*72 +
  // 48)/96 = 1200/96 = 12.
  return static_cast<int32_t>((static_cast<int64_t>(pixels) * 72 + ppi / 2) / ppi);
}

}  // namespace richdoc
