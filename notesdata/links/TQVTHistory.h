// The navigation history of visited items: Back and Forward move through it, a new visit
// drops everything after the current entry. At most kCapacity entries; the oldest go first.
// One object per reader window; main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace notesdata {

// One visit. Only NoteID and ItemID are used to go back or forward.
struct TqvtLocation {
  int32_t NoteID = -1;
  int32_t ItemID = -1;
  std::u16string Caption;  // the caption at the time of the visit
  int32_t ImgIdx = -1;
};

class TQVTHistory {
 public:
  static constexpr size_t kCapacity = 20;

  // -1 when empty.
  int32_t Index() const { return FIndex; }
  size_t Count() const { return FHistory.size(); }
  // Entry i (0 = oldest), valid until the next Add or Clear.
  const TqvtLocation& At(size_t i) const { return *FHistory.at(i); }

  bool CanGoBack() const { return FIndex > 0 && FHistory.size() > 1; }
  bool CanGoForward() const {
    return FHistory.size() > 1 && FIndex < static_cast<int32_t>(FHistory.size()) - 1;
  }

  // Move and return the new current entry (it stays in the history), or null when the move is
  // not possible. The pointer is valid until the next Add or Clear.
  const TqvtLocation* GoBack();
  const TqvtLocation* GoForward();

  // Takes the entry; a null one is ignored. Replaces the entries after the current one.
  void Add(std::unique_ptr<TqvtLocation> aLocation);
  void Clear();

 private:
  std::vector<std::unique_ptr<TqvtLocation>> FHistory;  // oldest first
  int32_t FIndex = -1;
};

}  // namespace notesdata
