// JSON form of a loaded rich document for `qvt rvf --json`: style tables with every property
// by name, items with their kind-specific data, checkpoints, background and plain text.
#pragma once

#include <nlohmann/json.hpp>

#include "richdoc/model/TCustomRVData.h"
#include "richdoc/model/TRVRootData.h"
#include "richdoc/model/TRVStyle.h"

namespace qvt {

nlohmann::json styleSheetJson(const richdoc::TRVStyle& style);  // textStyles, paraStyles, listStyles
nlohmann::json itemsJson(const richdoc::TCustomRVData& document);
nlohmann::json checkpointJson(const richdoc::TRVCPInfo* checkpoint);

}  // namespace qvt
