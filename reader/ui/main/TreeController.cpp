// Tab and tree focus handling.
#include "reader/ui/main/TreeController.h"

#include "notesdata/records/NoteRecord.h"
#include "reader/ui/main/BookColors.h"
#include "reader/ui/main/ContentArea.h"
#include "reader/ui/main/NotebookTabs.h"
#include "reader/ui/main/NotebookTree.h"
#include "reader/ui/main/ReaderActions.h"
#include "reader/ui/main/ReaderContext.h"
#include "reader/ui/main/StatusPanels.h"
#include "reader/ui/main/WindowState.h"

namespace reader {
namespace {

// Suspends a widget's painting for a scope; repaints it and its children at the end.
class RedrawLock {
 public:
  // Painting of the widget stays off from here until the lock is destroyed.
  explicit RedrawLock(QWidget& widget) : widget_(widget) { widget_.setUpdatesEnabled(false); }
  ~RedrawLock() {
    widget_.setUpdatesEnabled(true);
    // update() schedules the repaint that was held back while painting was off.
    widget_.update();
  }
  RedrawLock(const RedrawLock&) = delete;
  RedrawLock& operator=(const RedrawLock&) = delete;

 private:
  QWidget& widget_;
};

}  // namespace

TreeController::TreeController(ReaderContext& context, QObject* parent) : QObject(parent), context_(context) {
  // Trees created later are connected as treeAdded announces them. Each lambda keeps its own tree
  // pointer, so the handlers know which tree sent the signal.
  connect(&context_.tabs, &NotebookTabs::tabChanged, this, [this] { TabControlChange(); });
  connect(&context_.tabs, &NotebookTabs::treeAdded, this, [this](NotebookTree* tree) {
    connect(tree, &NotebookTree::focusChanging, this,
            [this, tree](const QModelIndex& old) { VTFocusChanging(*tree, old); });
    connect(tree, &NotebookTree::focusChanged, this,
            [this, tree](const QModelIndex& node) { VTFocusChanged(*tree, node); });
  });
}

void TreeController::VTFocusChanging(NotebookTree& tree, const QModelIndex& oldNode) {
  TItemInfo* info = tree.items().itemInfo(oldNode);
  // The selection is stored in the node being left, before focus moves on. Nothing is stored when
  // the node has no item info or the hook is empty.
  if (info && context_.hooks.CurrentSelection) info->EditorSelection = context_.hooks.CurrentSelection();
}

void TreeController::VTFocusChanged(NotebookTree& tree, const QModelIndex& node) {
  notesdata::TNoteRecord* note = context_.tabs.GetCurrentNote();
  TItemInfo* info = tree.items().itemInfo(node);
  // Nothing is shown unless there is a current note and the node has item info.
  if (note && info) showItem(*note, *info);
}

void TreeController::showItem(notesdata::TNoteRecord& note, TItemInfo& item) {
  // An encrypted item gets the password pane instead of LoadContent. The visit is recorded in the
  // history in both cases.
  if (item.Encrypt) {
    ShowPasswordPane();
  } else {
    context_.content.showEditor();
    if (context_.hooks.LoadContent) context_.hooks.LoadContent(note, item);
  }
  if (context_.hooks.AddToHistory)
    context_.hooks.AddToHistory(note.ID, item.ID, item.ImageIndex, item.Caption);
}

void TreeController::ShowPasswordPane() {
  context_.content.showPasswordPane();
  if (context_.hooks.ClearDocument) context_.hooks.ClearDocument();
  if (context_.hooks.FreeAttachItems) context_.hooks.FreeAttachItems();
  // Panel 1, the attachment summary, is emptied along with the document and the attachment list.
  context_.status.setPanelText(1, {});
}

void TreeController::TabControlChange() {
  // The document is cleared first, even when no tab has a note.
  if (context_.hooks.ClearDocument) context_.hooks.ClearDocument();
  notesdata::TNoteRecord* note = context_.tabs.GetCurrentNote();
  if (!note) return;
  NotebookTree* tree = context_.tabs.GetCurrentTree();
  {
    RedrawLock lock(context_.tabs);
    context_.actions.ViewTreePanel->setChecked(note->TreeVisible);
    // A hidden tree panel gets width 0; a visible one gets the note's stored width.
    context_.tabs.setTreePanelWidth(note->TreeVisible ? note->TreeWidth : 0);
    context_.tabs.showTree(tree);
    if (context_.hooks.SetDocumentBackground)
      context_.hooks.SetDocumentBackground(toQColor(note->EditorBGColor));
    // Returning here skips both the item display and UpdateTabColors. The lock still re-enables
    // painting as it goes out of scope.
    if (context_.state.NotLoadContent) return;
    if (tree) {
      const QModelIndex focused = tree->focusedNode();
      if (TItemInfo* info = tree->items().itemInfo(focused)) showItem(*note, *info);
    }
  }
  UpdateTabColors(notesdata::kClNone);
}

void TreeController::ViewTreePanelClick() {
  notesdata::TNoteRecord* note = context_.tabs.GetCurrentNote();
  if (!note) return;
  // The width is toggled: a nonzero width becomes 0, and 0 becomes the note's stored width.
  if (context_.tabs.treePanelWidth() != 0)
    context_.tabs.setTreePanelWidth(0);
  else
    context_.tabs.setTreePanelWidth(note->TreeWidth);
  // TreeVisible comes from the width that results. If TreeWidth is 0, the panel stays hidden and
  // the command stays unchecked.
  note->TreeVisible = context_.tabs.treePanelWidth() > 0;
  context_.actions.ViewTreePanel->setChecked(note->TreeVisible);
}

void TreeController::UpdateTabColors(notesdata::TColor selected) {
  ColoredTabBar& bar = *context_.tabs.TabBar();
  const int current = context_.tabs.currentIndex();
  // The palette's Base colour is used for unselected tabs that have no colour of their own.
  const QColor window = context_.tabs.palette().color(QPalette::Base);
  for (int i = 0; i < context_.tabs.count(); ++i) {
    const QColor own = toQColor(context_.tabs.note(i)->Color);
    // A tab's own valid colour always wins. The current tab otherwise gets `selected`, and every
    // other tab gets the Base colour.
    if (own.isValid())
      bar.setTabBackground(i, own);
    else if (i == current)
      bar.setTabBackground(i, toQColor(selected));  // invalid: the style's default colour
    else
      bar.setTabBackground(i, window);
  }
}

}  // namespace reader
