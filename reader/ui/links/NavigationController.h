// NavigationController: the navigation history and every jump between items. Back and Forward
// (toolbar, View menu, Alt+Left/Right and the mouse's back/forward buttons), the item commands
// First/Prev/Next/Last (pre-order over the whole tree, collapsed branches included) and
// JumpToItem by IDs or by GUID. Visits come in through AddToHistory from the tree controller.
#pragma once

#include <QObject>
#include <QString>

#include "notesdata/links/TQVTHistory.h"
#include "notesdata/records/Guid.h"

class QModelIndex;

namespace reader {

struct ReaderContext;
class NotebookTree;

class NavigationController : public QObject {
  Q_OBJECT
 public:
  NavigationController(ReaderContext& context, QObject* parent);

  const notesdata::TQVTHistory& history() const { return history_; }

  void AddToHistory(int32_t noteId, int32_t itemId, int32_t imageIndex, const QString& caption);
  void ClearHistory();

  // Shows item `itemId` of notebook `noteId`: selects its tab and focuses its node. Nothing
  // happens when the notebook has no tab; a missing item still selects the tab.
  void JumpToItem(int32_t noteId, int32_t itemId);
  // The first node with the GUID, tab by tab in tree order; true when found.
  bool JumpToItem(const notesdata::TGuid& guid);

  void TreeGoBackExecute();
  void TreeGoForwardExecute();
  void ActionFirstItemExecute();
  void ActionPreviousItemExecute();
  void ActionNextItemExecute();
  void ActionLastItemExecute();

 protected:
  // The mouse's back and forward buttons anywhere in the window.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Moves the current tree's focus by `step` nodes in tree order (or to an end for 0/-0).
  void moveInTree(int (*pick)(int position, int count));
  void focus(NotebookTree& tree, const QModelIndex& node);
  void publishHistoryState();

  ReaderContext& context_;
  notesdata::TQVTHistory history_;
};

}  // namespace reader
