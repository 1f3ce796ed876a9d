// The notebook tree model.
#include "reader/ui/main/ItemTreeModel.h"

#include <QFont>

#include "notesdata/records/ImageCode.h"
#include "notesdata/records/ItemTree.h"
#include "reader/app/FontStyle.h"
#include "reader/ui/main/BookColors.h"
#include "reader/ui/main/CategoryImages.h"

namespace reader {

// Copies each row into a TItemInfo in input order, so node n is rows[n], then stores the shape the
// forest returns in flat int32 arrays. children_ holds the root list first, then each node's child
// list in node order; childStart_ and childCount_ slice into it. parent_ and position_ let
// parent() rebuild an index without searching.
ItemTreeModel::ItemTreeModel(std::span<const notesdata::TItemTreeRow> rows, const CategoryImages& images,
                             const QDateTime& built, QObject* parent)
    : QAbstractItemModel(parent), images_(images) {
  std::vector<notesdata::ItemLink> links;
  links.reserve(rows.size());
  items_.reserve(rows.size());
  for (const auto& row : rows) {
    links.push_back(row.link());
    TItemInfo info;
    const std::u16string caption = notesdata::ItemNodeCaption(row.Caption);
    info.Caption = QString::fromUtf16(caption.data(), static_cast<qsizetype>(caption.size()));
    info.ImageIndex = notesdata::StoredToImageIndex(row.ImageIndex);
    info.SelectedIndex = notesdata::StoredToImageIndex(row.SelectedIndex);
    info.ID = row.ID;
    // Tag keeps the row's ParentID.
    info.Tag = row.ParentID;
    info.TextColor = row.TextColor;
    info.TextBGColor = row.TextBGColor;
    info.TextFontStyle = row.TextFontStyle;
    info.Guid = row.Guid;
    info.Encrypt = row.Encrypt;
    // Every item gets the same built time.
    info.Modified = built;
    items_.push_back(std::move(info));
  }

  const notesdata::ItemForest forest = notesdata::BuildItemTree(links);
  const size_t n = forest.size();
  // A node that no other node lists as a child keeps -1 here, and parent() reads -1 as the top
  // level.
  parent_.assign(n, -1);
  position_.assign(n, 0);
  childStart_.assign(n, 0);
  childCount_.assign(n, 0);
  children_.reserve(n);
  // Example: roots {4, 0} become children_[0] = 4 and children_[1] = 0, with position_[4] = 0 and
  // position_[0] = 1, so index(1, 0, {}) returns node 0.
  rootCount_ = static_cast<int32_t>(forest.roots.size());
  for (size_t i = 0; i < forest.roots.size(); ++i) {
    children_.push_back(static_cast<int32_t>(forest.roots[i]));
    position_[forest.roots[i]] = static_cast<int32_t>(i);
  }
  // Nodes are walked in index order, so node 0's list starts right after the roots. Example: two
  // roots, and node 0 has children 2 and 3: childStart_[0] = 2, childCount_[0] = 2, parent_[2] =
  // parent_[3] = 0, position_[3] = 1.
  for (size_t node = 0; node < n; ++node) {
    const std::span<const size_t> kids = forest.children(node);
    childStart_[node] = static_cast<int32_t>(children_.size());
    childCount_[node] = static_cast<int32_t>(kids.size());
    for (size_t i = 0; i < kids.size(); ++i) {
      children_.push_back(static_cast<int32_t>(kids[i]));
      parent_[kids[i]] = static_cast<int32_t>(node);
      position_[kids[i]] = static_cast<int32_t>(i);
    }
  }
  // Kept as a copy for findByID and treeOrder().
  const std::vector<size_t> order = forest.treeOrder();
  treeOrder_.assign(order.begin(), order.end());
}

// A top-level row indexes children_ directly because the roots come first. A child row is offset
// by its parent's childStart_. Each index carries its node number as the internal id, which nodeOf
// reads back.
QModelIndex ItemTreeModel::index(int row, int column, const QModelIndex& parent) const {
  if (column != 0 || row < 0) return {};
  if (!parent.isValid()) {
    if (row >= rootCount_) return {};
    return createIndex(row, 0, static_cast<quintptr>(children_[static_cast<size_t>(row)]));
  }
  const int p = nodeOf(parent);
  if (row >= childCount_[static_cast<size_t>(p)]) return {};
  return createIndex(row, 0, static_cast<quintptr>(children_[static_cast<size_t>(childStart_[p] + row)]));
}

QModelIndex ItemTreeModel::parent(const QModelIndex& child) const {
  if (!child.isValid()) return {};
  // The parent's own row comes from position_, so no child list is scanned.
  const int p = parent_[static_cast<size_t>(nodeOf(child))];
  return p < 0 ? QModelIndex() : indexOfNode(p);
}

int ItemTreeModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return rootCount_;
  // Only column 0 has children.
  if (parent.column() != 0) return 0;
  return childCount_[static_cast<size_t>(nodeOf(parent))];
}

QModelIndex ItemTreeModel::indexOfNode(int node) const {
  // A node out of range gives an invalid index.
  if (node < 0 || node >= nodeCount()) return {};
  return createIndex(position_[static_cast<size_t>(node)], 0, static_cast<quintptr>(node));
}

TItemInfo* ItemTreeModel::itemInfo(const QModelIndex& index) {
  // Points into items_, which the constructor fills and nothing later resizes.
  return index.isValid() ? &items_[static_cast<size_t>(nodeOf(index))] : nullptr;
}

const TItemInfo* ItemTreeModel::itemInfo(const QModelIndex& index) const {
  return index.isValid() ? &items_[static_cast<size_t>(nodeOf(index))] : nullptr;
}

QVariant ItemTreeModel::data(const QModelIndex& index, int role) const {
  const TItemInfo* info = itemInfo(index);
  if (!info) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
      return info->Caption;
    case Qt::DecorationRole:
      // Only the focused node shows SelectedIndex; setFocusedNode sends dataChanged for this role
      // when the focus moves.
      return images_.icon(nodeOf(index) == focused_ ? info->SelectedIndex : info->ImageIndex);
    case Qt::ForegroundRole: {
      const QColor color = toQColor(info->TextColor);
      // An invalid colour returns an empty variant, so the view keeps its default.
      return color.isValid() ? QVariant(color) : QVariant();
    }
    case Qt::FontRole: {
      // Style 0 means no font override.
      if (info->TextFontStyle == 0) return {};
      QFont font;
      IntToFontStyle(info->TextFontStyle, font);
      return font;
    }
    case TextBGColorRole: {
      const QColor color = toQColor(info->TextBGColor);
      return color.isValid() ? QVariant(color) : QVariant();
    }
    case ItemIDRole:
      return info->ID;
    default:
      return {};
  }
}

Qt::ItemFlags ItemTreeModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Leaf rows are flagged so the view can skip the expand indicator.
  if (childCount_[static_cast<size_t>(nodeOf(index))] == 0) result |= Qt::ItemNeverHasChildren;
  return result;
}

QModelIndex ItemTreeModel::findByID(int32_t id) const {
  // The scan runs in tree order, so when IDs repeat, the first node in pre-order wins. The cost is
  // linear in the node count.
  for (int node : treeOrder_)
    if (items_[static_cast<size_t>(node)].ID == id) return indexOfNode(node);
  return {};
}

void ItemTreeModel::setFocusedNode(const QModelIndex& index) {
  const int old = focused_;
  // An invalid index sets -1, which clears the focus.
  focused_ = nodeOf(index);
  if (old == focused_) return;
  const QList<int> roles{Qt::DecorationRole};
  // Only the old and new rows repaint, and only their decoration, so the icon switches between
  // ImageIndex and SelectedIndex.
  if (old >= 0) emit dataChanged(indexOfNode(old), indexOfNode(old), roles);
  if (focused_ >= 0) emit dataChanged(index, index, roles);
}

size_t ItemTreeModel::structureBytes() const {
  // Counts capacity rather than size, so reserved but unused slots are included.
  return (parent_.capacity() + position_.capacity() + childStart_.capacity() + childCount_.capacity() +
          children_.capacity() + treeOrder_.capacity()) *
         sizeof(int32_t);
}

}  // namespace reader
