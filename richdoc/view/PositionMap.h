// One mapping, both ways, between linear positions of the model (richdoc/model/DocumentText.h)
// and character positions of the QTextDocument the adapter built. Built at Format, segment by
// segment in document order; both sequences grow monotonically.
//
// A segment is either proportional (text: each linear unit is one document character) or atomic
// (a picture, label or break shown as something of another length; a line-break unit that is a
// table or cell boundary in the document): its start maps to the document start, anything
// inside it to its end.
#pragma once

#include <cstdint>
#include <vector>

namespace richdoc::view {

class PositionMap {
 public:
  struct Segment {
    int64_t linear = 0;
    int64_t linearLength = 0;
    int documentPosition = 0;
    int documentLength = 0;
    bool proportional() const { return linearLength == documentLength; }
  };

  void clear() { segments_.clear(); }
  // Segments must be added in order; empty linear segments are ignored.
  void add(int64_t linear, int64_t linearLength, int documentPosition, int documentLength);

  int toDocument(int64_t linear) const;
  int64_t toLinear(int documentPosition) const;
  int64_t linearLength() const {
    return segments_.empty() ? 0 : segments_.back().linear + segments_.back().linearLength;
  }
  const std::vector<Segment>& segments() const { return segments_; }

 private:
  std::vector<Segment> segments_;
};

}  // namespace richdoc::view
