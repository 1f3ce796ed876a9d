// Bullets (kind -6) and hotspots (kind -4): an image from an image list found by its tag. The
// reader has no image lists, so such items are dropped as invalid on load.
#pragma once

#include <string>

#include "richdoc/model/TRVRectItemInfo.h"

namespace richdoc {

class TRVBulletItemInfo : public TRVRectItemInfo {
 public:
  TRVBulletItemInfo() : TRVRectItemInfo(kind::kBullet) {}

  int32_t ImageListTag = 0;
  bool HasImageList = false;  // whether an image list of that tag was found
  int32_t ImageIndex = 0;
  bool NoHTMLImageSize = false;
  std::string Alt;  // UTF-8

  bool GetBoolValue(TRVItemBoolProperty property) const override;

 protected:
  explicit TRVBulletItemInfo(int32_t kindCode) : TRVRectItemInfo(kindCode) {}
};

class TRVHotspotItemInfo : public TRVBulletItemInfo {
 public:
  TRVHotspotItemInfo() : TRVBulletItemInfo(kind::kHotspot) {}
  int32_t HotImageIndex = 0;
  bool GetBoolValueEx(TRVItemBoolProperty property, const TRVStyle& style) const override;
};

}  // namespace richdoc
