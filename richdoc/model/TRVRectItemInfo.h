// The shared bases of items that are not text: non-text flags, full-line items (breaks and
// tables) and rect-based items (pictures, bullets, controls, markers, tabs, labels, notes).
#pragma once

#include <cstdint>

#include "richdoc/model/Colors.h"
#include "richdoc/model/TCustomRVItemInfo.h"

namespace richdoc {

class TRVNonTextItemInfo : public TCustomRVItemInfo {
 public:
  using TCustomRVItemInfo::TCustomRVItemInfo;
  bool DeleteProtect = false;
  bool Hidden = false;
};

// Breaks and tables: always a paragraph of their own.
class TRVFullLineItemInfo : public TRVNonTextItemInfo {
 public:
  using TRVNonTextItemInfo::TRVNonTextItemInfo;
  bool GetBoolValue(TRVItemBoolProperty property) const override;
};

class TRVRectItemInfo : public TRVNonTextItemInfo {
 public:
  using TRVNonTextItemInfo::TRVNonTextItemInfo;

  int32_t FMinHeightOnPage = 0;
  TRVVAlign VAlign = TRVVAlign::rvvaBaseline;
  int32_t VShift = 0;  // percent of the height, or a length when VShiftAbs
  bool VShiftAbs = false;
  int32_t Spacing = 1;  // length
  int32_t BorderWidth = 0;
  int32_t OuterHSpacing = 0;
  int32_t OuterVSpacing = 0;
  TColor BackgroundColor = kClNone;
  TColor BorderColor = kClNone;

  bool GetBoolValue(TRVItemBoolProperty property) const override;
  void convertUnits(TRVStyleUnits from, TRVStyleUnits to) override;
};

class TRVSimpleRectItemInfo : public TRVRectItemInfo {
 public:
  using TRVRectItemInfo::TRVRectItemInfo;
};

}  // namespace richdoc
