// Numbering follows LinearIndex order, which already lists cells after their table's
// predecessors and row by row.
#include "richdoc/viewops/JumpNumbering.h"

#include "richdoc/model/TCustomRVItemInfo.h"

namespace richdoc {

void JumpNumbering::build(const LinearIndex& index, const TRVStyle& style) {
  entries_.clear();
  for (size_t i = 0; i < index.size(); ++i) {
    TCustomRVItemInfo& item = *index[i].item;
    if (item.GetBoolValueEx(TRVItemBoolProperty::rvbpJump, style)) {
      item.JumpID = static_cast<int32_t>(entries_.size());
      entries_.push_back(static_cast<int32_t>(i));
    } else {
      item.JumpID = -1;
    }
  }
}

}  // namespace richdoc
