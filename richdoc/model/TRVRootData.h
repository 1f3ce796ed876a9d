// The main document of a view: items plus what only the root holds (end checkpoint, document
// properties, page parameters, background). Its style sheet is owned by the caller.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "richdoc/model/Colors.h"
#include "richdoc/model/TCustomRVData.h"
#include "richdoc/model/TRVBackground.h"
#include "richdoc/model/TRVCPInfo.h"
#include "richdoc/model/TRVDocParameters.h"

namespace richdoc {

class TRVRootData : public TCustomRVData {
 public:
  using TCustomRVData::TCustomRVData;

  std::unique_ptr<TRVCPInfo> EndCheckpoint;  // the checkpoint after the last item, if any
  std::vector<std::string> DocProperties;    // UTF-8
  TRVDocParameters DocParameters;
  TColor Color = kClNone;  // the view's colour; a background record replaces it
  TRVBackground Background;

  // Items and checkpoints go; properties, parameters and background stay, as in the view.
  void Clear() override {
    TCustomRVData::Clear();
    EndCheckpoint.reset();
  }
};

}  // namespace richdoc
