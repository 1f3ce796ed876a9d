// A table cell: a document of its own (sharing the root's style sheet) plus the cell's
// properties and spans. A cell covering others by a merge has spans above 1.
#pragma once

#include <memory>
#include <string>

#include "richdoc/model/Colors.h"
#include "richdoc/model/TCustomRVData.h"
#include "richdoc/model/TGraphic.h"
#include "richdoc/model/TRVRect.h"
#include "richdoc/model/TableEnums.h"

namespace richdoc {

class TRVTableCellData : public TCustomRVData {
 public:
  using TCustomRVData::TCustomRVData;

  int32_t ColSpan = 1;
  int32_t RowSpan = 1;

  TColor Color = kClNone;
  int32_t Opacity = 100000;
  TColor BorderColor = kClNone;
  TColor BorderLightColor = kClNone;
  int32_t BestWidth = 0;  // length; negative = percent of the table width
  int32_t BestHeight = 0;
  TRVBooleanRect VisibleBorders;
  TRVCellVAlign VAlign = TRVCellVAlign::rvcVDefault;
  TRVItemBackgroundStyle BackgroundStyle = TRVItemBackgroundStyle::rvbsColor;
  std::string BackgroundImageFileName;  // UTF-8
  std::string Hint;
  TRVCellRotation Rotation = TRVCellRotation::rvrotNone;
  std::string Tag;
  TRVTableCellOptions Options;
  std::shared_ptr<TGraphic> BackgroundImage;

  // Back to a fresh cell: one empty text item of text style 0 and paragraph style 0, default
  // properties. Spans are kept (they describe the table's grid, not the cell's content).
  void resetToEmpty();
  void resetProperties();
  void convertUnits(TRVStyleUnits from, TRVStyleUnits to);
};

}  // namespace richdoc
