// A paragraph style: indents, spacing, alignment, border, background, tab stops and the
// default text style of its paragraphs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "richdoc/model/Colors.h"
#include "richdoc/model/StyleEnums.h"
#include "richdoc/model/TCustomRVInfo.h"
#include "richdoc/model/TRVRect.h"

namespace richdoc {

struct TRVBorder {
  int32_t Width = 1;          // length
  int32_t InternalWidth = 1;  // length
  TColor Color = kClWindowText;
  TRVBorderStyle Style = TRVBorderStyle::rvbNone;
  TRVBooleanRect VisibleBorders;
  TRVRect BorderOffsets;
};

struct TRVBackgroundRect {
  TColor Color = kClNone;
  int32_t Opacity = 100000;  // 100000 = fully opaque
  TRVRect BorderOffsets;
};

struct TRVTabInfo {
  TRVTabAlign Align = TRVTabAlign::rvtaLeft;
  int32_t Position = 0;  // length
  std::string Leader;    // UTF-8
};

class TParaInfo : public TCustomRVInfo {
 public:
  TParaInfo() : TCustomRVInfo("Paragraph Style") {}

  int32_t StyleTemplateId = -1;
  int32_t FirstIndent = 0;
  int32_t LeftIndent = 0;
  int32_t RightIndent = 0;
  int32_t SpaceBefore = 0;
  int32_t SpaceAfter = 0;
  TRVAlignment Alignment = TRVAlignment::rvaLeft;
  TRVLastLineAlignment LastLineAlignment = TRVLastLineAlignment::rvllaDefault;
  TRVBorder Border;
  TRVBackgroundRect Background;
  int32_t LineSpacing = 100;  // percent for rvlsPercent, else a length
  TRVLineSpacingType LineSpacingType = TRVLineSpacingType::rvlsPercent;
  TRVParaOptions Options;
  TRVBiDiMode BiDiMode = TRVBiDiMode::rvbdUnspecified;
  int32_t OutlineLevel = 0;
  std::vector<TRVTabInfo> Tabs;
  int32_t NextParaNo = -1;
  int32_t DefStyleNo = -1;  // default text style of the paragraph, -1 for text style 0

  void convertUnits(TRVStyleUnits from, TRVStyleUnits to);
};

}  // namespace richdoc
