// An embedded control (kind -5). Shared ownership of the control, as for pictures.
#pragma once

#include <memory>

#include "richdoc/model/TControl.h"
#include "richdoc/model/TRVRectItemInfo.h"

namespace richdoc {

class TRVControlItemInfo : public TRVRectItemInfo {
 public:
  TRVControlItemInfo() : TRVRectItemInfo(kind::kControl) {}

  std::shared_ptr<TControl> Control;  // none: the item is invalid and dropped on load
  int32_t PercentWidth = 0;
  bool FResizable = false;
  bool FVisible = true;
  bool FShared = false;

  bool GetBoolValue(TRVItemBoolProperty property) const override;
};

}  // namespace richdoc
