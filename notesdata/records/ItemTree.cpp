// Item tree linking. Every row is visited once at the top level; whether its would-be parent
// lies in its subtree is answered by the top-level ancestor of the parent, tracked in a
// union-find over the moved rows, so a long chain links in near-linear time.
#include "notesdata/records/ItemTree.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

#include "notesdata/records/TextEscaping.h"

namespace notesdata {
namespace {

// Top-level ancestor of each row. Only top-level rows are ever attached, so attaching row n
// under p makes every row of n's subtree belong to p's top-level ancestor.
class TopLevelOwners {
 public:
  explicit TopLevelOwners(size_t count) : owner_(count) {
    for (size_t i = 0; i < count; ++i) owner_[i] = i;
  }

  size_t find(size_t node) {
    size_t root = node;
    while (owner_[root] != root) root = owner_[root];
    while (owner_[node] != root) {
      size_t next = owner_[node];
      owner_[node] = root;
      node = next;
    }
    return root;
  }

  void attach(size_t topLevel, size_t newOwner) { owner_[topLevel] = newOwner; }

 private:
  std::vector<size_t> owner_;
};

// The first row holding an ID answers every look-up of that ID. IDs of a notebook are mostly a
// dense range: then a table indexed by ID; otherwise (ID, row) pairs sorted, where the first
// pair of an ID names its first row. Either is one allocation, where a hash map makes one per row.
class FirstRowById {
 public:
  explicit FirstRowById(std::span<const ItemLink> rows) {
    if (rows.empty()) return;
    const auto [low, high] = std::minmax_element(
        rows.begin(), rows.end(), [](const ItemLink& a, const ItemLink& b) { return a.ID < b.ID; });
    const int64_t span = int64_t{high->ID} - low->ID + 1;
    if (span <= 4 * static_cast<int64_t>(rows.size()) + 64) {
      lowest_ = low->ID;
      dense_.assign(static_cast<size_t>(span), kNone);
      for (size_t i = rows.size(); i-- > 0;) dense_[static_cast<size_t>(rows[i].ID - lowest_)] = i;
      return;
    }
    sparse_.resize(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) sparse_[i] = {rows[i].ID, i};
    std::sort(sparse_.begin(), sparse_.end());
  }

  std::optional<size_t> operator()(int32_t id) const {
    if (!dense_.empty()) {
      const int64_t at = int64_t{id} - lowest_;
      if (at < 0 || at >= static_cast<int64_t>(dense_.size()) || dense_[static_cast<size_t>(at)] == kNone)
        return std::nullopt;
      return dense_[static_cast<size_t>(at)];
    }
    auto hit = std::lower_bound(sparse_.begin(), sparse_.end(), std::pair<int32_t, size_t>{id, 0});
    if (hit == sparse_.end() || hit->first != id) return std::nullopt;
    return hit->second;
  }

 private:
  static constexpr size_t kNone = static_cast<size_t>(-1);
  int32_t lowest_ = 0;
  std::vector<size_t> dense_;
  std::vector<std::pair<int32_t, size_t>> sparse_;
};

}  // namespace

ItemForest BuildItemTree(std::span<const ItemLink> rows) {
  const size_t count = rows.size();
  ItemForest forest;
  forest.parent.assign(count, ItemForest::kNoParent);

  const FirstRowById firstRowOf(rows);
  TopLevelOwners owners(count);
  for (size_t n = 0; n < count; ++n) {
    const std::optional<size_t> hit = firstRowOf(rows[n].ParentID);
    if (!hit) continue;
    const size_t p = *hit;
    // n is still top level here, so p lies in n's subtree exactly when p's top-level ancestor is n
    // (this includes p == n).
    if (owners.find(p) == n) continue;
    forest.parent[n] = p;
    owners.attach(n, owners.find(p));
  }

  // Children grouped by parent: count them, turn the counts into start offsets, then place
  // the rows in row order, which keeps each parent's children in row order.
  std::vector<size_t>& start = forest.childStart_;
  start.assign(count + 1, 0);
  for (size_t n = 0; n < count; ++n) {
    if (forest.parent[n] == ItemForest::kNoParent)
      forest.roots.push_back(n);
    else
      ++start[forest.parent[n] + 1];
  }
  for (size_t i = 0; i < count; ++i) start[i + 1] += start[i];
  forest.childRows_.resize(start[count]);
  std::vector<size_t> next(start.begin(), start.end() - 1);
  for (size_t n = 0; n < count; ++n) {
    if (forest.parent[n] != ItemForest::kNoParent) forest.childRows_[next[forest.parent[n]]++] = n;
  }
  return forest;
}

std::vector<size_t> ItemForest::walk(std::span<const size_t> top) const {
  std::vector<size_t> order;
  std::vector<size_t> stack(top.rbegin(), top.rend());
  while (!stack.empty()) {  // the forest has no cycles, so every row is pushed once
    size_t node = stack.back();
    stack.pop_back();
    order.push_back(node);
    const std::span<const size_t> kids = children(node);
    stack.insert(stack.end(), kids.rbegin(), kids.rend());
  }
  return order;
}

std::vector<size_t> ItemForest::treeOrder() const { return walk(roots); }

std::vector<size_t> ItemForest::subtree(size_t node) const {
  if (node >= size()) throw std::out_of_range("ItemForest::subtree: no such row");
  return walk(children(node));
}

size_t ItemForest::findInTreeOrder(std::span<const ItemLink> rows, int32_t id) const {
  for (size_t node : treeOrder()) {
    if (node < rows.size() && rows[node].ID == id) return node;
  }
  return kNoParent;
}

std::u16string ItemNodeCaption(std::u16string_view storedCaption) {
  std::u16string caption = UnescapeText(storedCaption);
  if (caption.size() > kItemCaptionLength) {
    caption.resize(kItemCaptionLength);
    char16_t last = caption.back();
    if (last >= 0xD800 && last <= 0xDBFF) caption.pop_back();
  }
  return caption;
}

}  // namespace notesdata
