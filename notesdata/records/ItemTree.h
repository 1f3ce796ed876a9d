// BuildItemTree: links a notebook's item rows (read "order by ItemOrder") into a forest, the
// one implementation behind the reader's trees and the command line tools.
//
// Linking rules: every row starts at the top level in row order; then each top-level row in
// turn is moved, with its subtree, to be the last child of the FIRST row whose ID equals its
// ParentID, unless no row has that ID, the row names itself, or the parent lies inside the
// row's own subtree (that move would close a cycle). Such rows stay at the top level, so
// siblings keep the row order and a cycle leaves exactly one of its rows at the top.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace notesdata {

struct ItemLink {
  int32_t ID = 0;
  int32_t ParentID = 0;
};

// Node n is row n of the input.
struct ItemForest {
  static constexpr size_t kNoParent = static_cast<size_t>(-1);

  std::vector<size_t> roots;   // top-level rows, in row order
  std::vector<size_t> parent;  // kNoParent for a top-level row

  size_t size() const { return parent.size(); }
  // The rows directly below `node` (< size()), in row order; valid while the forest lives.
  std::span<const size_t> children(size_t node) const {
    return {childRows_.data() + childStart_[node], childRows_.data() + childStart_[node + 1]};
  }

  // Rows in tree order (a node, then its children's subtrees, then its next sibling); iterative,
  // so deep chains cannot exhaust the stack.
  std::vector<size_t> treeOrder() const;
  // The rows below `node` (not `node` itself) in tree order; empty for a leaf. Iterative too.
  std::vector<size_t> subtree(size_t node) const;
  // The first row in tree order whose ID is `id`, or kNoParent.
  size_t findInTreeOrder(std::span<const ItemLink> rows, int32_t id) const;

 private:
  friend ItemForest BuildItemTree(std::span<const ItemLink> rows);

  // `top` and everything below it, depth-first, `top` in its order.
  std::vector<size_t> walk(std::span<const size_t> top) const;

  // Every row's children in one array, grouped by parent: node n's are
  // childRows_[childStart_[n], childStart_[n + 1]). A notebook of many items then costs two
  // allocations instead of one per parent.
  std::vector<size_t> childStart_ = {0};
  std::vector<size_t> childRows_;
};

ItemForest BuildItemTree(std::span<const ItemLink> rows);

// Maximum characters of a tree node caption.
constexpr size_t kItemCaptionLength = 100;

// The caption a tree node shows: the stored caption unescaped and cut to kItemCaptionLength
// UTF-16 units, without leaving half of a surrogate pair at the cut.
std::u16string ItemNodeCaption(std::u16string_view storedCaption);

}  // namespace notesdata
