// A horizontal line (kind -1).
#pragma once

#include "richdoc/model/Colors.h"
#include "richdoc/model/TRVRectItemInfo.h"

namespace richdoc {

class TRVBreakItemInfo : public TRVFullLineItemInfo {
 public:
  TRVBreakItemInfo() : TRVFullLineItemInfo(kind::kBreak) {}

  int32_t LineWidth = 1;  // length
  TRVBreakStyle Style = TRVBreakStyle::rvbsLine;
  TColor Color = kClNone;  // none: drawn in the default line colour

  void convertUnits(TRVStyleUnits from, TRVStyleUnits to) override;
};

}  // namespace richdoc
