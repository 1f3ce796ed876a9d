// Finding a named anchor: checkpoints are searched in item order, descending into table cells
// row by row, comparing Name exactly (the reader's anchor jump). The document's end checkpoint
// is tried last.
#pragma once

#include <string_view>

#include "richdoc/viewops/LinearIndex.h"

namespace richdoc {

class TRVRootData;

struct CheckpointLocation {
  int32_t entry = -1;  // LinearIndex entry of the item the checkpoint precedes; -1 when none
  bool atEnd = false;  // the root's end checkpoint (no item)
  bool found() const { return entry >= 0 || atEnd; }
};

CheckpointLocation findCheckpoint(const LinearIndex& index, const TRVRootData& root, std::string_view name);

}  // namespace richdoc
