// NotebookTree: the tree control of one notebook, over its ItemTreeModel. It paints captions
// in their colours and styles over the background gradient, and reports focus changes as the
// pair focusChanging(old) / focusChanged(new) unless its focus handlers are detached.
#pragma once

#include <QStyledItemDelegate>
#include <QTreeView>

#include "notesdata/records/NoteRecord.h"
#include "reader/ui/main/ItemTreeModel.h"

namespace reader {

class ItemTreeDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class NotebookTree : public QTreeView {
  Q_OBJECT
 public:
  // Takes ownership of `model`. `note` is the notebook record of the tab (owned by the tabs).
  NotebookTree(ItemTreeModel* model, notesdata::TNoteRecord& note, QWidget* parent = nullptr);

  ItemTreeModel& items() const { return *model_; }
  notesdata::TNoteRecord& note() const { return note_; }
  // The tree's colour: the notebook's TreeBGColor, or the window colour when it is none.
  QColor treeColor() const;

  QModelIndex focusedNode() const { return currentIndex(); }
  // Clears the selection, then focuses and selects `node` (and shows it).
  void focusNode(const QModelIndex& node);

  // While detached, focus changes reach neither handler.
  void setFocusHandlersAttached(bool attached) { handlersAttached_ = attached; }

 signals:
  void focusChanging(const QModelIndex& oldNode);
  void focusChanged(const QModelIndex& node);

 private:
  ItemTreeModel* model_;
  notesdata::TNoteRecord& note_;
  bool handlersAttached_ = true;
};

}  // namespace reader
