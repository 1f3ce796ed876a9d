// Jump numbers: every jump item (a hyperlink; TCustomRVItemInfo::GetBoolValueEx(rvbpJump)) gets
// the next number in document order, cells row by row after the items before their table. An
// item keeps one number however many lines it wraps over; the view adds FirstJumpNo (0).
#pragma once

#include <cstdint>
#include <vector>

#include "richdoc/viewops/LinearIndex.h"

namespace richdoc {

class TRVStyle;

class JumpNumbering {
 public:
  // Sets JumpID of every indexed item (-1 for items that are not jumps) and remembers which
  // entry of `index` carries each number. `index` must outlive this object.
  void build(const LinearIndex& index, const TRVStyle& style);
  void clear() { entries_.clear(); }

  int32_t count() const { return static_cast<int32_t>(entries_.size()); }
  // The LinearIndex entry of jump number `id`, or -1 when there is no such jump.
  int32_t entryOf(int32_t id) const {
    return id >= 0 && id < count() ? entries_[static_cast<size_t>(id)] : -1;
  }

 private:
  std::vector<int32_t> entries_;
};

}  // namespace richdoc
