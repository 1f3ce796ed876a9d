// A list marker (kind -11) at the start of a list paragraph, and a tab character (kind -12).
#pragma once

#include <string>

#include "richdoc/model/TRVRectItemInfo.h"

namespace richdoc {

class TRVMarkerItemInfo : public TRVSimpleRectItemInfo {
 public:
  TRVMarkerItemInfo() : TRVSimpleRectItemInfo(kind::kListMarker) {}

  int32_t ListNo = -1;  // list style index
  int32_t Level = 0;
  int32_t StartFrom = 1;
  bool Reset = false;
  bool NoHTMLImageSize = false;
  // Computed by numbering, not stored.
  int32_t Counter = 0;
  std::u16string DisplayString;
};

class TRVTabItemInfo : public TRVSimpleRectItemInfo {
 public:
  TRVTabItemInfo() : TRVSimpleRectItemInfo(kind::kTab) {}

  int32_t FTextStyleNo = 0;  // the text style the tab is measured in
  std::u16string Leader;

  int32_t associatedTextStyleNo() const override { return FTextStyleNo; }
  void setAssociatedTextStyleNo(int32_t styleNo) override { FTextStyleNo = styleNo; }
};

}  // namespace richdoc
