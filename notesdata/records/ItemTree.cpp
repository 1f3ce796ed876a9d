// Item tree linking. Every row is visited once at the top level; whether its would-be parent
// lies in its subtree is answered by the top-level ancestor of the parent, tracked in a
// union-find over the moved rows, so a long chain links in near-linear time.
#include "notesdata/records/ItemTree.h"

#include <unordered_map>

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

}  // namespace

ItemForest BuildItemTree(std::span<const ItemLink> rows) {
  const size_t count = rows.size();
  ItemForest forest;
  forest.parent.assign(count, ItemForest::kNoParent);
  forest.children.resize(count);

  // The first row holding an ID answers every look-up of that ID.
  std::unordered_map<int32_t, size_t> firstById;
  firstById.reserve(count);
  for (size_t i = 0; i < count; ++i) firstById.emplace(rows[i].ID, i);

  TopLevelOwners owners(count);
  for (size_t n = 0; n < count; ++n) {
    auto hit = firstById.find(rows[n].ParentID);
    if (hit == firstById.end()) continue;
    size_t p = hit->second;
    // n is still top level here, so p lies in n's subtree exactly when p's top-level ancestor is n
    // (this includes p == n).
    if (owners.find(p) == n) continue;
    forest.parent[n] = p;
    forest.children[p].push_back(n);
    owners.attach(n, owners.find(p));
  }
  for (size_t i = 0; i < count; ++i) {
    if (forest.parent[i] == ItemForest::kNoParent) forest.roots.push_back(i);
  }
  return forest;
}

std::vector<size_t> ItemForest::walk(const std::vector<size_t>& top) const {
  std::vector<size_t> order;
  std::vector<size_t> stack(top.rbegin(), top.rend());
  while (!stack.empty()) {  // the forest has no cycles, so every row is pushed once
    size_t node = stack.back();
    stack.pop_back();
    order.push_back(node);
    const auto& kids = children[node];
    stack.insert(stack.end(), kids.rbegin(), kids.rend());
  }
  return order;
}

std::vector<size_t> ItemForest::treeOrder() const { return walk(roots); }

std::vector<size_t> ItemForest::subtree(size_t node) const { return walk(children.at(node)); }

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
