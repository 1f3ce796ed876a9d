// The search scope over the notebook trees.
#include "reader/ui/panels/TreeSearchScope.h"

#include "reader/ui/main/NotebookTabs.h"
#include "reader/ui/main/NotebookTree.h"

namespace reader {

// Returns the ID of the note record the tabs report as current, or nothing while no note is open.
std::optional<int32_t> TreeSearchScope::SelectedNoteID() const {
  const auto* note = tabs_.GetCurrentNote();
  if (!note) return std::nullopt;
  return note->ID;
}

std::optional<int32_t> TreeSearchScope::FocusedItemID() const {
  const NotebookTree* tree = tabs_.GetCurrentTree();
  if (!tree) return std::nullopt;
  // The tree's item model maps the focused index to its item info; an index with no info gives no
  // ID.
  const TItemInfo* info = tree->items().itemInfo(tree->focusedNode());
  if (!info) return std::nullopt;
  return info->ID;
}

std::vector<int32_t> TreeSearchScope::FocusedSubtreeItemIDs() const {
  std::vector<int32_t> ids;
  const NotebookTree* tree = tabs_.GetCurrentTree();
  if (!tree || !tree->focusedNode().isValid()) return ids;
  const ItemTreeModel& model = tree->items();
  // Depth-first below the focused node, with an explicit stack (trees may be deep).
  std::vector<QModelIndex> stack;
  const QModelIndex focused = tree->focusedNode();
  // Children are pushed last row first so the first child is popped first, giving pre-order: for
  // children A and B under the focused node, where A has a child A1, the IDs come out as A, A1, B.
  // The focused node itself is never in the list.
  for (int i = model.rowCount(focused) - 1; i >= 0; --i) stack.push_back(model.index(i, 0, focused));
  while (!stack.empty()) {
    const QModelIndex node = stack.back();
    stack.pop_back();
    ids.push_back(model.itemInfo(node)->ID);
    for (int i = model.rowCount(node) - 1; i >= 0; --i) stack.push_back(model.index(i, 0, node));
  }
  return ids;
}

}  // namespace reader
