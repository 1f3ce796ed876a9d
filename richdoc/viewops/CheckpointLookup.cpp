// Linear index order is exactly "item order, descending into cells row by row".
#include "richdoc/viewops/CheckpointLookup.h"

#include "richdoc/model/TCustomRVItemInfo.h"
#include "richdoc/model/TRVRootData.h"

namespace richdoc {

CheckpointLocation findCheckpoint(const LinearIndex& index, const TRVRootData& root, std::string_view name) {
  CheckpointLocation location;
  for (size_t i = 0; i < index.size(); ++i) {
    const TRVCPInfo* checkpoint = index[i].item->Checkpoint.get();
    if (checkpoint && checkpoint->Name == name) {
      location.entry = static_cast<int32_t>(i);
      return location;
    }
  }
  if (root.EndCheckpoint && root.EndCheckpoint->Name == name) location.atEnd = true;
  return location;
}

}  // namespace richdoc
