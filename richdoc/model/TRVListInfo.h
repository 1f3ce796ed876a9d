// A list style: its levels, each with a marker type, counter, format, indents and marker font.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "richdoc/model/Colors.h"
#include "richdoc/model/StyleEnums.h"
#include "richdoc/model/TCustomRVInfo.h"
#include "richdoc/model/TGraphic.h"

namespace richdoc {

// The font list markers are drawn in. Streams set the size either in points (`Size`) or as a
// font height in screen pixels (`Height`); sizeInPoints() reconciles the two.
struct TRVMarkerFont {
  std::string Name = "Arial";
  int32_t Size = 8;    // points
  int32_t Height = 0;  // 0 when the stream gave Size; negative = character height in pixels
  uint8_t Charset = 1;
  TColor Color = kClWindowText;
  TFontStyles Style;
  TFontPitch Pitch = TFontPitch::fpDefault;
  int32_t Orientation = 0;

  // Height wins when set: -Height * 72 / ppi for character heights.
  int32_t sizeInPoints(int ppi = 96) const;
};

struct TRVListLevel {
  TRVListType ListType = TRVListType::rvlstBullet;
  int32_t StartFrom = 1;
  int32_t ImageListTag = 0;  // "ILTag": the image list is found by this tag; the reader has none
  bool HasImageList = false;
  int32_t ImageIndex = 0;
  std::u16string FormatString = u"\u00B7";
  std::u16string FormatStringW;
  int32_t LeftIndent = 0;    // length
  int32_t FirstIndent = 10;  // length
  int32_t MarkerIndent = 0;  // length
  TRVMarkerAlignment MarkerAlignment = TRVMarkerAlignment::rvmaLeft;
  std::optional<TGraphic> Picture;
  TRVMarkerFont Font;
  TRVListLevelOptions Options{TRVListLevelOption::rvloContinuous, TRVListLevelOption::rvloLevelReset};

  void convertUnits(TRVStyleUnits from, TRVStyleUnits to);
};

class TRVListInfo : public TCustomRVInfo {
 public:
  TRVListInfo() : TCustomRVInfo("List Style") {}

  std::vector<TRVListLevel> Levels;
  bool OneLevelPreview = false;
  int32_t LstID = 0;  // the list identity

  void convertUnits(TRVStyleUnits from, TRVStyleUnits to) {
    for (auto& level : Levels) level.convertUnits(from, to);
  }
};

}  // namespace richdoc
