// Binary searches over the segments; positions between segments (document characters the model
// does not count, such as the end of a table frame) snap to the nearest segment boundary.
#include "richdoc/view/PositionMap.h"

#include <algorithm>

namespace richdoc::view {

void PositionMap::add(int64_t linear, int64_t linearLength, int documentPosition, int documentLength) {
  if (linearLength <= 0) return;
  segments_.push_back({linear, linearLength, documentPosition, documentLength});
}

int PositionMap::toDocument(int64_t linear) const {
  if (segments_.empty()) return 0;
  if (linear <= segments_.front().linear) return segments_.front().documentPosition;
  auto it = std::upper_bound(segments_.begin(), segments_.end(), linear,
                             [](int64_t p, const Segment& s) { return p < s.linear; });
  const Segment& s = *(it - 1);
  int64_t inside = linear - s.linear;
  // A position where one segment ends and the next begins is the end of the earlier one: the
  // end of a cell's text stays in the cell rather than jumping to the next cell's start.
  if (inside == 0 && it - 1 != segments_.begin()) {
    const Segment& before = *(it - 2);
    if (before.linear + before.linearLength == linear) return before.documentPosition + before.documentLength;
  }
  if (inside >= s.linearLength) {
    // At or past the end of this segment: the end of its document span, unless the next segment
    // starts exactly here.
    return s.documentPosition + s.documentLength;
  }
  if (s.proportional()) return s.documentPosition + static_cast<int>(inside);
  return inside == 0 ? s.documentPosition : s.documentPosition + s.documentLength;
}

int64_t PositionMap::toLinear(int documentPosition) const {
  if (segments_.empty()) return 0;
  auto it = std::upper_bound(segments_.begin(), segments_.end(), documentPosition,
                             [](int p, const Segment& s) { return p < s.documentPosition; });
  if (it == segments_.begin()) return segments_.front().linear;
  // Several segments may share a document position (atomic ones of length 0): take the last
  // segment starting at or before the position.
  const Segment& s = *(it - 1);
  int inside = documentPosition - s.documentPosition;
  if (inside >= s.documentLength) {
    if (inside == 0) return s.linear;  // an empty document span: its linear start
    return s.linear + s.linearLength;
  }
  if (s.proportional()) return s.linear + inside;
  return inside == 0 ? s.linear : s.linear + s.linearLength;
}

}  // namespace richdoc::view
