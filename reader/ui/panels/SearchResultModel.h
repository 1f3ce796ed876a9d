// The result tree's model: item rows at the top, their hit rows below, over the result lists
// the search worker fills. The model shows only the rows it was told about (showResults), so
// it never reads the lists while the worker writes them.
#pragma once

#include <QAbstractItemModel>
#include <QStyledItemDelegate>

#include "notesdata/search/SearchData.h"

namespace reader {

class CategoryImages;

class SearchResultModel : public QAbstractItemModel {
  Q_OBJECT
 public:
  enum Role { BeforeRole = Qt::UserRole + 1, MiddleRole, AfterRole };

  SearchResultModel(const notesdata::TSearchResults& results, const CategoryImages& images,
                    QObject* parent = nullptr);

  // Shows the item rows the lists hold now (call when the worker has ended) / shows none.
  void showResults();
  void clear();

  const notesdata::TSearchResultData* record(const QModelIndex& index) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& = {}) const override { return 1; }
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  const notesdata::TSearchResults& results_;
  const CategoryImages& images_;
  int shown_ = 0;
};

// Draws Before, then Middle on a yellow background, then After, on one line.
class SearchResultDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace reader
