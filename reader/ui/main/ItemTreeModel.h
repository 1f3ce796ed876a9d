// ItemTreeModel: a notebook's item tree as a read-only QAbstractItemModel, built once from the
// notebook's tree rows (BuildItemTree links them) and never changed afterwards except for the
// focused node, whose picture differs.
//
// Node n is row n of the tree query; a QModelIndex carries n in its internal id. The structure
// is kept in flat arrays (parent, position, children) to keep big trees small.
#pragma once

#include <QAbstractItemModel>
#include <QDateTime>
#include <span>
#include <vector>

#include "notesdata/records/ItemTreeRow.h"
#include "reader/ui/main/ItemInfo.h"

namespace reader {

class CategoryImages;

class ItemTreeModel : public QAbstractItemModel {
  Q_OBJECT
 public:
  enum Role {
    TextBGColorRole = Qt::UserRole + 1,  // QColor; invalid for none
    ItemIDRole,                          // int
  };

  // `images` must outlive the model. `built` stands in for Modified, which this query lacks.
  ItemTreeModel(std::span<const notesdata::TItemTreeRow> rows, const CategoryImages& images,
                const QDateTime& built = QDateTime::currentDateTime(), QObject* parent = nullptr);

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override { return 1; }
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  int nodeCount() const { return static_cast<int>(items_.size()); }
  // The node data behind an index (nullptr for an invalid index).
  TItemInfo* itemInfo(const QModelIndex& index);
  const TItemInfo* itemInfo(const QModelIndex& index) const;
  QModelIndex indexOfNode(int node) const;
  int nodeOf(const QModelIndex& index) const {
    return index.isValid() ? static_cast<int>(index.internalId()) : -1;
  }

  // Nodes in tree order (pre-order, collapsed branches included).
  const std::vector<int>& treeOrder() const { return treeOrder_; }
  // The first node in tree order whose ID is `id`, or an invalid index.
  QModelIndex findByID(int32_t id) const;

  // The focused node shows its SelectedIndex picture.
  void setFocusedNode(const QModelIndex& index);

  // Approximate bytes held per node beyond the TItemInfo records (structure arrays).
  size_t structureBytes() const;

 private:
  std::vector<TItemInfo> items_;
  std::vector<int32_t> parent_;      // -1 at the top level
  std::vector<int32_t> position_;    // row within the parent
  std::vector<int32_t> childStart_;  // into children_
  std::vector<int32_t> childCount_;
  std::vector<int32_t> children_;  // all child lists, one after another; roots first
  int32_t rootCount_ = 0;
  std::vector<int> treeOrder_;
  int focused_ = -1;
  const CategoryImages& images_;
};

}  // namespace reader
