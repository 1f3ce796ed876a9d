// TreeController: what happens when the notebook tab or a tree's focused item changes: the
// tree panel follows the notebook, the focused item is shown (or the password stand-in for
// an encrypted item) and the visit goes to the history. Also the tree panel command and the
// tab colours.
#pragma once

#include <QModelIndex>
#include <QObject>

#include "notesdata/records/Color.h"

namespace notesdata {
class TNoteRecord;
}

namespace reader {

struct ReaderContext;
struct TItemInfo;
class NotebookTree;

class TreeController : public QObject {
  Q_OBJECT
 public:
  TreeController(ReaderContext& context, QObject* parent);

  // TabControlChange.
  void TabControlChange();
  // VTFocusChanging / VTFocusChanged of a tree.
  void VTFocusChanging(NotebookTree& tree, const QModelIndex& oldNode);
  void VTFocusChanged(NotebookTree& tree, const QModelIndex& node);
  // The password stand-in for an encrypted item.
  void ShowPasswordPane();
  // The tree panel command ("&Tree Panel").
  void ViewTreePanelClick();
  // Recolours every tab; `selected` is the colour of the selected tab (none: the default).
  void UpdateTabColors(notesdata::TColor selected = notesdata::kClNone);

 private:
  // Shows `item` of `note` (password stand-in or LoadContent), then records the visit.
  void showItem(notesdata::TNoteRecord& note, TItemInfo& item);

  ReaderContext& context_;
};

}  // namespace reader
