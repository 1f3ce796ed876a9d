// ID -> record maps of a connection.
#include "dbengine/database/RecordLocationMap.h"

#include <algorithm>
#include <cctype>

namespace dbengine {
namespace {

// Lowercases byte by byte, with the cast to unsigned char so bytes above 127 are valid input to
// tolower. Both find and publish key by this, so "Orders" and "ORDERS" reach the same map.
std::string foldedName(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return folded;
}

}  // namespace

void RecordLocationMap::add(int64_t id, const RecordLocation& record) {
  // While ordered, IDs appended so far are strictly ascending, so a repeat can only equal the last
  // entry and is merged at once. Example: 1, 2, 2, 3 gives entries 1, 2 (duplicated), 3. Adding 5
  // then 4 clears ordered_, and 4 is appended for finish() to sort and merge.
  if (ordered_ && !entries_.empty()) {
    if (entries_.back().id == id) {
      entries_.back().location.duplicated = true;
      return;
    }
    if (id < entries_.back().id) ordered_ = false;
  }
  entries_.push_back({id, {record, false}});
}

void RecordLocationMap::finish() {
  // Already strictly ascending with duplicates merged by add, so there is nothing to sort or
  // compact.
  if (ordered_) return;
  // Stable, so the first of equal IDs is the first in scan order; it stands for all of them.
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const Entry& a, const Entry& b) { return a.id < b.id; });
  // Compacts in place: kept is the write index, and each later equal ID only marks the entry
  // already kept. Example: sorted 3, 3, 7 keeps 3 (duplicated) and 7, and the vector shrinks to 2.
  size_t kept = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (kept > 0 && entries_[kept - 1].id == entries_[i].id) {
      entries_[kept - 1].location.duplicated = true;
    } else {
      entries_[kept++] = entries_[i];
    }
  }
  entries_.resize(kept);
  ordered_ = true;
}

const RecordLocationMap::Location* RecordLocationMap::find(int64_t id) const {
  // Binary search over the sorted array, so finish() must have run. The pointer points into
  // entries_ and is invalidated if the vector is changed later.
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                                   [](const Entry& entry, int64_t key) { return entry.id < key; });
  return it == entries_.end() || it->id != id ? nullptr : &it->location;
}

std::shared_ptr<const RecordLocationMap> RecordLocationMaps::find(std::string_view table) const {
  const auto it = maps_.find(foldedName(table));
  // Returns shared ownership, so a caller keeps its map alive even if publish later replaces it.
  return it == maps_.end() ? nullptr : it->second;
}

void RecordLocationMaps::publish(std::string_view table, std::shared_ptr<const RecordLocationMap> map) {
  // Replaces any map already published under the same folded name.
  maps_[foldedName(table)] = std::move(map);
}

}  // namespace dbengine
