// A checkpoint: a named anchor attached to the item it precedes, or the document's end
// checkpoint. The chain of checkpoints is the order of the items that own them.
#pragma once

#include <cstdint>
#include <string>

namespace richdoc {

class TRVCPInfo {
 public:
  std::string Name;  // UTF-8
  bool RaiseEvent = false;
  bool Persistent = false;
  int32_t ItemNo = -1;  // index of the owning item in its document; -1 for the end checkpoint
  std::string Tag;      // UTF-8, empty for none
};

}  // namespace richdoc
