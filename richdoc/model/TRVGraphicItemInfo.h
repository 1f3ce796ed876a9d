// Pictures (kind -3) and hot pictures (kind -10, always a jump). The graphic is shared
// ownership: an item with FShared set merely refers to a graphic someone else also holds.
#pragma once

#include <memory>
#include <string>

#include "richdoc/model/TGraphic.h"
#include "richdoc/model/TRVRectItemInfo.h"

namespace richdoc {

class TRVGraphicItemInfo : public TRVSimpleRectItemInfo {
 public:
  TRVGraphicItemInfo() : TRVSimpleRectItemInfo(kind::kPicture) {}

  std::shared_ptr<TGraphic> Image;  // none: the item is invalid and dropped on load
  int32_t ImageWidth = 0;           // length; 0 = natural size
  int32_t ImageHeight = 0;
  int32_t Interval = 0;  // animation frame interval
  bool FResizable = true;
  bool FShared = false;
  bool NoHTMLImageSize = false;
  std::string Alt;            // UTF-8
  std::string ImageFileName;  // UTF-8

  bool GetBoolValue(TRVItemBoolProperty property) const override;
  void convertUnits(TRVStyleUnits from, TRVStyleUnits to) override;

 protected:
  explicit TRVGraphicItemInfo(int32_t kindCode) : TRVSimpleRectItemInfo(kindCode) {}
};

class TRVHotGraphicItemInfo : public TRVGraphicItemInfo {
 public:
  TRVHotGraphicItemInfo() : TRVGraphicItemInfo(kind::kHotPicture) {}
  bool GetBoolValueEx(TRVItemBoolProperty property, const TRVStyle& style) const override;
};

}  // namespace richdoc
