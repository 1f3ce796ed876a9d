// The result panel and the walk through the hits.
#include "reader/ui/panels/ResultPanel.h"

#include <QVBoxLayout>

#include "reader/ui/panels/SearchResultModel.h"

namespace reader {
namespace {

constexpr int kExpandedItemRows = 100;
constexpr qint64 kProgressInterval = 100;  // ms

// The rows in display order (item row, its hit rows, next item row ...), one step at a time.
QModelIndex nextRow(const QAbstractItemModel& model, const QModelIndex& row) {
  if (!row.isValid()) return model.index(0, 0);
  if (!row.parent().isValid()) {
    if (model.rowCount(row) > 0) return model.index(0, 0, row);
    return model.index(row.row() + 1, 0);
  }
  if (row.row() + 1 < model.rowCount(row.parent())) return model.index(row.row() + 1, 0, row.parent());
  return model.index(row.parent().row() + 1, 0);
}

QModelIndex previousRow(const QAbstractItemModel& model, const QModelIndex& row) {
  auto lastOf = [&](const QModelIndex& item) {
    const int hits = model.rowCount(item);
    return hits > 0 ? model.index(hits - 1, 0, item) : item;
  };
  if (!row.isValid())
    return model.rowCount() > 0 ? lastOf(model.index(model.rowCount() - 1, 0)) : QModelIndex();
  if (row.parent().isValid())
    return row.row() > 0 ? model.index(row.row() - 1, 0, row.parent()) : row.parent();
  return row.row() > 0 ? lastOf(model.index(row.row() - 1, 0)) : QModelIndex();
}

}  // namespace

QString emptyResultLabel() { return QStringLiteral("Search \"\" (0 hits in 0 items)"); }

ResultPanel::ResultPanel(const notesdata::TSearchResults& results, const CategoryImages& images,
                         QWidget* parent)
    : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  lblResult = new QLabel(emptyResultLabel(), this);
  lblResult->setObjectName("lblResult");
  lblResult->setWordWrap(true);
  lblResult->setContentsMargins(10, 8, 10, 8);
  tvResult = new QTreeView(this);
  tvResult->setObjectName("tvResult");
  tvResult->setHeaderHidden(true);
  tvResult->setIndentation(20);
  tvResult->setSelectionMode(QAbstractItemView::ExtendedSelection);
  tvResult->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tvResult->setUniformRowHeights(true);  // long result lists scroll without measuring every row
  model_ = new SearchResultModel(results, images, this);
  tvResult->setModel(model_);
  tvResult->setItemDelegate(new SearchResultDelegate(tvResult));
  pbSearch = new QProgressBar(this);
  pbSearch->setObjectName("pbSearch");
  pbSearch->hide();
  btnSearchCancel = new QPushButton(tr("Cancel"), this);
  btnSearchCancel->setObjectName("btnSearchCancel");
  btnSearchCancel->setFlat(true);
  btnSearchCancel->setToolTip(tr("Stop the search (Esc)"));
  btnSearchCancel->hide();
  layout->addWidget(lblResult);
  layout->addWidget(tvResult, 1);
  layout->addWidget(pbSearch);
  layout->addWidget(btnSearchCancel);

  connect(tvResult->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            keepSelectionOnOneLevel(current);
            if (const notesdata::TSearchResultData* row = model_->record(current)) emit rowFocused(*row);
          });
}

void ResultPanel::keepSelectionOnOneLevel(const QModelIndex& current) {
  if (!current.isValid()) return;
  // Several rows may be selected, item rows or hit rows but not both: the focused row's level wins.
  const bool itemLevel = !current.parent().isValid();
  QItemSelection otherLevel;
  for (const QModelIndex& row : tvResult->selectionModel()->selectedIndexes())
    if (!row.parent().isValid() != itemLevel) otherLevel.select(row, row);
  if (!otherLevel.isEmpty()) tvResult->selectionModel()->select(otherLevel, QItemSelectionModel::Deselect);
}

void ResultPanel::searchStarted() {
  model_->clear();
  btnSearchCancel->show();
  tvResult->setCursor(Qt::WaitCursor);
  lblResult->setText(tr("Preparing search..."));
  pbSearch->setRange(0, 0);  // the number of items is not known before they are read
  pbSearch->setFormat(tr("%v items read"));
  pbSearch->setTextVisible(true);
  pbSearch->show();
}

void ResultPanel::itemsCollected(int items) {
  emit collected(items);
  // The window processes its events after every item; redrawing the bar that often would
  // cost more than reading the items, so it follows a few times a second.
  if (items > 1 && sinceProgress_.isValid() && sinceProgress_.elapsed() < kProgressInterval) return;
  sinceProgress_.start();
  // A busy bar shows no text; keep the maximum just ahead of the count.
  pbSearch->setRange(0, items + 1);
  pbSearch->setValue(items);
}

void ResultPanel::matchingProgress(int percent) {
  if (pbSearch->maximum() != 100) {
    pbSearch->setRange(0, 100);
    pbSearch->setFormat(tr("%p% matched"));
  }
  pbSearch->setValue(percent);
}

void ResultPanel::searchEnded(bool showRows) {
  tvResult->unsetCursor();
  if (showRows) {
    model_->showResults();
    // Item rows start closed (F3 and the arrow keys open them); a short list is opened whole.
    if (model_->rowCount() <= kExpandedItemRows) tvResult->expandAll();
  }
  btnSearchCancel->hide();
  pbSearch->hide();
}

void ResultPanel::clear() {
  searchEnded(false);
  model_->clear();
  lblResult->setText(emptyResultLabel());
}

bool ResultPanel::focusNextHit(bool forward) {
  const QAbstractItemModel& model = *model_;
  QModelIndex row = tvResult->currentIndex();
  do {
    row = forward ? nextRow(model, row) : previousRow(model, row);
  } while (row.isValid() && !row.parent().isValid() && model.rowCount(row) > 0);
  if (!row.isValid()) return false;
  if (row.parent().isValid()) tvResult->expand(row.parent());
  tvResult->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
  tvResult->scrollTo(row);
  return true;
}

}  // namespace reader
