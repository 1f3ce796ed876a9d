// Navigation history moves and the capacity rule.
#include "notesdata/links/TQVTHistory.h"

namespace notesdata {

// Only the index moves; the entry left behind stays for GoForward, and nothing is freed, so the
// returned pointer stays valid.
const TqvtLocation* TQVTHistory::GoBack() {
  if (!CanGoBack()) return nullptr;
  --FIndex;
  return FHistory[static_cast<size_t>(FIndex)].get();
}

const TqvtLocation* TQVTHistory::GoForward() {
  if (!CanGoForward()) return nullptr;
  ++FIndex;
  return FHistory[static_cast<size_t>(FIndex)].get();
}

void TQVTHistory::Add(std::unique_ptr<TqvtLocation> aLocation) {
  if (!aLocation) return;
  // FIndex now names the slot for the new entry, 0 on an empty history; after GoBack, e.g. 5
  // entries at index 2, slot 3 is overwritten and the vector is cut to 4.
  ++FIndex;
  auto index = static_cast<size_t>(FIndex);
  if (FHistory.size() == index) {
    FHistory.push_back(std::move(aLocation));
  } else {
    FHistory[index] = std::move(aLocation);
    FHistory.resize(index + 1);  // the forward entries are gone
  }
  // Dropping the oldest entry shifts the rest down, so FIndex follows: 21 entries at index 20
  // become 20 entries at index 19.
  while (FHistory.size() > kCapacity) {
    FHistory.erase(FHistory.begin());
    --FIndex;
  }
}

void TQVTHistory::Clear() {
  FIndex = -1;
  FHistory.clear();
}

}  // namespace notesdata
