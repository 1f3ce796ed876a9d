// The attachment list widget.
#include "reader/ui/content/AttachmentPane.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyle>

namespace reader {

// The model is parented to the pane, so it is deleted with it.
AttachmentPane::AttachmentPane(QWidget* parent) : QTreeView(parent), model_(new AttachmentListModel(this)) {
  setObjectName(QStringLiteral("lvAttachments"));
  // The style's file icon becomes the last fallback for file types without a theme icon.
  model_->setGenericIcon(QApplication::style()->standardIcon(QStyle::SP_FileIcon));
  setModel(model_);
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setItemsExpandable(false);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setContextMenuPolicy(Qt::CustomContextMenu);
  // Widths in AttachColumn order; the loop relies on there being exactly kAttachColumnCount
  // entries.
  const int widths[] = {140, 100, 80, 80, 100, 100, 140};
  for (int column = 0; column < kAttachColumnCount; ++column) setColumnWidth(column, widths[column]);
  header()->setSectionsClickable(true);
  // The indicator is hidden because the order is kept by AttachSortTags; header clicks go to
  // sortByColumn, not to QTreeView's own sorting.
  header()->setSortIndicatorShown(false);
  connect(header(), &QHeaderView::sectionClicked, this, [this](int column) { model_->sortByColumn(column); });
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { emit selectionChangedByUser(); });
  // A model reset clears the selection without a selectionChanged signal, so a reset also
  // refreshes the status text.
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { emit selectionChangedByUser(); });
  connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    // The ID is read from the row through AttachIdRole, so it stays right after a re-sort.
    if (index.isValid()) emit openRequested(model_->data(index, AttachmentListModel::AttachIdRole).toInt());
  });
}

std::vector<int32_t> AttachmentPane::selectedAttachments() const {
  std::vector<int32_t> ids;
  // The flags index model_->items(), so IDs come out in the list's current sorted order.
  const std::vector<bool> rows = selectedRows();
  for (size_t row = 0; row < rows.size(); ++row)
    if (rows[row]) ids.push_back(model_->items()[row].AID);
  return ids;
}

std::vector<bool> AttachmentPane::selectedRows() const {
  std::vector<bool> rows(model_->items().size(), false);
  for (const QModelIndex& index : selectionModel()->selectedRows())
    if (index.row() < static_cast<int>(rows.size())) rows[static_cast<size_t>(index.row())] = true;
  return rows;
}

void AttachmentPane::SelectAttachment(int32_t aid) {
  // The show request goes first, so the pane is visible before the row is scrolled to.
  emit showRequested();
  // If no row has `aid`, the selection is left empty.
  selectionModel()->clearSelection();
  const AttachItems& items = model_->items();
  for (size_t row = 0; row < items.size(); ++row) {
    if (items[row].AID != aid) continue;
    const QModelIndex index = model_->index(static_cast<int>(row), 0);
    // ClearAndSelect with Rows makes this the current row and selects all of its columns,
    // replacing any other selection.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
    return;
  }
}

}  // namespace reader
