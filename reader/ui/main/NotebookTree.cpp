// A notebook's tree control.
#include "reader/ui/main/NotebookTree.h"

#include <QPainter>

#include "reader/ui/main/BookColors.h"

namespace reader {

void ItemTreeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  // When the item has a TextBGColorRole colour, a gradient from that colour to the tree's Base
  // colour is painted first, with white as the base when there is no widget. The normal item
  // painting then draws over it. Items without the role paint as usual.
  const QVariant background = index.data(ItemTreeModel::TextBGColorRole);
  if (background.isValid()) {
    const QColor treeColor =
        option.widget ? option.widget->palette().color(QPalette::Base) : QColor(Qt::white);
    paintGradient(*painter, option.rect, background.value<QColor>(), treeColor);
  }
  QStyledItemDelegate::paint(painter, option, index);
}

NotebookTree::NotebookTree(ItemTreeModel* model, notesdata::TNoteRecord& note, QWidget* parent)
    : QTreeView(parent), model_(model), note_(note) {
  // The model is reparented, so it is deleted with the tree.
  model_->setParent(this);
  setObjectName(QStringLiteral("TreeView%1").arg(note.ID));
  setHeaderHidden(true);
  setUniformRowHeights(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setFrameShape(QFrame::NoFrame);
  setIconSize(QSize(16, 16));
  setItemDelegate(new ItemTreeDelegate(this));
  const QColor color = toQColor(note.TreeBGColor);
  // An invalid TreeBGColor keeps the palette from the style.
  if (color.isValid()) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, color);
    setPalette(palette);
  }
  setModel(model_);
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current, const QModelIndex& previous) {
            // The model's focused node is updated even while handlers are detached, so the icon
            // always follows the current row.
            model_->setFocusedNode(current);
            if (!handlersAttached_) return;
            // focusChanging is sent only when there was a previous node; focusChanged is sent
            // every time.
            if (previous.isValid()) emit focusChanging(previous);
            emit focusChanged(current);
          });
}

QColor NotebookTree::treeColor() const { return palette().color(QPalette::Base); }

void NotebookTree::focusNode(const QModelIndex& node) {
  // The selection is cleared first, so no earlier row stays selected beside the new current one.
  selectionModel()->clearSelection();
  selectionModel()->setCurrentIndex(node, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  if (node.isValid()) scrollTo(node);
}

}  // namespace reader
