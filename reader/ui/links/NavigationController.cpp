// History moves, item jumps and tree navigation.
#include "reader/ui/links/NavigationController.h"

#include <QEvent>
#include <QMouseEvent>

#include "notesdata/records/NoteRecord.h"
#include "reader/ui/main/ContentArea.h"
#include "reader/ui/main/ErrorReport.h"
#include "reader/ui/main/NotebookTabs.h"
#include "reader/ui/main/NotebookTree.h"
#include "reader/ui/main/ReaderContext.h"
#include "reader/ui/main/TfrmQVTReaderMain.h"
#include "reader/ui/main/WindowState.h"

namespace reader {

NavigationController::NavigationController(ReaderContext& context, QObject* parent)
    : QObject(parent), context_(context) {}

void NavigationController::AddToHistory(int32_t noteId, int32_t itemId, int32_t imageIndex,
                                        const QString& caption) {
  // Set while moving through the history, so the target of Back or Forward is not recorded as a
  // new visit.
  if (context_.state.NotAddToHistory) return;
  auto location = std::make_unique<notesdata::TqvtLocation>();
  location->NoteID = noteId;
  location->ItemID = itemId;
  location->ImgIdx = imageIndex;
  location->Caption = caption.toStdU16String();
  history_.Add(std::move(location));
  // Keeps the state's back/forward flags in step with the history after every change.
  publishHistoryState();
}

void NavigationController::ClearHistory() {
  history_.Clear();
  publishHistoryState();
}

void NavigationController::publishHistoryState() {
  context_.state.setCanGoBack(history_.CanGoBack());
  context_.state.setCanGoForward(history_.CanGoForward());
}

void NavigationController::focus(NotebookTree& tree, const QModelIndex& node) { tree.focusNode(node); }

void NavigationController::JumpToItem(int32_t noteId, int32_t itemId) {
  notesdata::TNoteRecord* current = context_.tabs.GetCurrentNote();
  const int targetTab = context_.tabs.tabOfNoteID(noteId);
  // Nothing happens without a current notebook or when no tab holds notebook `noteId`.
  if (current == nullptr || targetTab < 0) return;
  // The tree comes from the target tab, which may differ from the current one.
  NotebookTree* tree = context_.tabs.tree(targetTab);
  if (tree == nullptr) return;
  const TItemInfo* focused = tree->items().itemInfo(tree->focusedNode());
  // Already shown: the current notebook is the target and its tree already focuses the item.
  if (noteId == current->ID && focused && focused->ID == itemId) return;  // already shown
  QModelIndex node;
  // The search runs only when the item is not already focused; `node` stays invalid when the item
  // is missing or already focused.
  if (!(focused && focused->ID == itemId)) node = tree->items().findByID(itemId);
  if (noteId != current->ID) {
    // Every tab whose note ID matches is selected in turn, so the last such tab ends up current.
    for (int tab = 0; tab < context_.tabs.count(); ++tab) {
      if (context_.tabs.noteIdOfTab(tab) != noteId) continue;
      // NotLoadContent is raised during the tab switch only when a node will be focused next, so
      // the switch itself does not load the content that the focus change then replaces.
      FlagGuard noLoad(context_.state.NotLoadContent, node.isValid());
      context_.tabs.selectTab(tab);
    }
  }
  // Focus moves after the tab switch, into the tree of the target tab.
  if (node.isValid()) focus(*tree, node);
}

bool NavigationController::JumpToItem(const notesdata::TGuid& guid) {
  notesdata::TNoteRecord* current = context_.tabs.GetCurrentNote();
  if (guid.isNull() || current == nullptr) return false;
  const int32_t currentId = current->ID;
  bool found = false;
  for (int tab = 0; tab < context_.tabs.count(); ++tab) {
    NotebookTree* tree = context_.tabs.tree(tab);
    if (tree == nullptr) continue;
    ItemTreeModel& items = tree->items();
    // Nodes are visited in tree order, tab by tab, so the first match in that order is taken.
    for (int node : items.treeOrder()) {
      const QModelIndex index = items.indexOfNode(node);
      const TItemInfo* info = items.itemInfo(index);
      if (info == nullptr || info->Guid != guid) continue;
      const TItemInfo* focused = items.itemInfo(tree->focusedNode());
      const int32_t focusedId = focused ? focused->ID : -1;
      const int32_t noteId = context_.tabs.noteIdOfTab(tab);
      // Already shown in the current notebook: true, and nothing changes.
      if (noteId == currentId && focusedId == info->ID) return true;
      if (noteId != currentId) {
        // As in the ID jump, content loading is held back during the switch only when the focus
        // will move afterwards.
        FlagGuard noLoad(context_.state.NotLoadContent, focusedId != info->ID);
        context_.tabs.selectTab(tab);
      }
      if (focusedId != info->ID) {
        focus(*tree, index);
        return true;
      }
      // A match already focused in another tab selects that tab but the search goes on, so a later
      // unfocused match can still take the focus and return.
      found = true;
    }
  }
  return found;
}

void NavigationController::TreeGoBackExecute() {
  // GoBack yields null at the start of the history; then nothing happens.
  if (const notesdata::TqvtLocation* entry = history_.GoBack()) {
    publishHistoryState();
    // The jump is not recorded as a new visit.
    FlagGuard noHistory(context_.state.NotAddToHistory);
    JumpToItem(entry->NoteID, entry->ItemID);
  }
}

void NavigationController::TreeGoForwardExecute() {
  if (const notesdata::TqvtLocation* entry = history_.GoForward()) {
    publishHistoryState();
    FlagGuard noHistory(context_.state.NotAddToHistory);
    JumpToItem(entry->NoteID, entry->ItemID);
  }
}

void NavigationController::moveInTree(int (*pick)(int position, int count)) {
  // Without a current notebook there is no tree to move in.
  NotebookTree* tree = context_.tabs.GetCurrentNote() ? context_.tabs.GetCurrentTree() : nullptr;
  if (tree == nullptr) return;
  ItemTreeModel& items = tree->items();
  const std::vector<int>& order = items.treeOrder();
  if (order.empty()) return;
  int position = -1;
  // A negative node means nothing is focused, so `position` stays -1.
  const int focused = items.nodeOf(tree->focusedNode());
  for (size_t i = 0; i < order.size() && focused >= 0; ++i)
    if (order[i] == focused) position = static_cast<int>(i);
  // `pick` turns position and count into a target index; with 5 nodes and focus at position 4,
  // Next gives 5, which the range check below rejects.
  const int target = pick(position, static_cast<int>(order.size()));
  if (target < 0 || target >= static_cast<int>(order.size())) return;
  focus(*tree, items.indexOfNode(order[static_cast<size_t>(target)]));
}

void NavigationController::ActionFirstItemExecute() {
  moveInTree([](int, int) { return 0; });
}
void NavigationController::ActionLastItemExecute() {
  moveInTree([](int, int count) { return count - 1; });
}
// Prev/Next do nothing without a focused node or beyond the ends.
void NavigationController::ActionPreviousItemExecute() {
  moveInTree([](int position, int) { return position < 0 ? -1 : position - 1; });
}
void NavigationController::ActionNextItemExecute() {
  moveInTree([](int position, int count) { return position < 0 ? count : position + 1; });
}

bool NavigationController::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const bool connected = context_.state.connected();
    if (mouse->button() == Qt::BackButton) {
      // The press is consumed even when nothing can move, so it never reaches the widget under the
      // mouse; guarded reports any exception.
      if (connected && history_.CanGoBack()) guarded([this] { TreeGoBackExecute(); });
      return true;
    }
    if (mouse->button() == Qt::ForwardButton) {
      if (connected && history_.CanGoForward()) guarded([this] { TreeGoForwardExecute(); });
      return true;
    }
  }
  // All other events pass on unchanged.
  return QObject::eventFilter(watched, event);
}

}  // namespace reader
