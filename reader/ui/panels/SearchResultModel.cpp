// The result tree's model and row painting.
#include "reader/ui/panels/SearchResultModel.h"

#include <QApplication>
#include <QPainter>

#include "reader/ui/main/CategoryImages.h"

namespace reader {
namespace {
// Internal id of an index: 0 for item rows, item row + 1 for hit rows.
constexpr quintptr kItemRow = 0;
// The gap on each side of the row text, shared by paint and sizeHint.
constexpr int kTextMargin = 4;
}  // namespace

SearchResultModel::SearchResultModel(const notesdata::TSearchResults& results, const CategoryImages& images,
                                     QObject* parent)
    : QAbstractItemModel(parent), results_(results), images_(images) {}

// Shows the smaller of the two list sizes, so every shown item row has a hit list at the same
// index. For example, 5 items and 4 hit lists show 4 rows. The reset makes views drop all earlier
// indexes.
void SearchResultModel::showResults() {
  beginResetModel();
  shown_ = static_cast<int>(std::min(results_.ResultItems.size(), results_.ResultHits.size()));
  endResetModel();
}

void SearchResultModel::clear() {
  beginResetModel();
  shown_ = 0;
  endResetModel();
}

// Item rows read ResultItems[row]; hit rows read ResultHits[id - 1][row]. For example, hit 0 under
// item row 2 carries id 3 and reads ResultHits[2][0].
const notesdata::TSearchResultData* SearchResultModel::record(const QModelIndex& index) const {
  if (!index.isValid()) return nullptr;
  if (index.internalId() == kItemRow) return results_.ResultItems[static_cast<size_t>(index.row())].get();
  const auto& hits = results_.ResultHits[static_cast<size_t>(index.internalId() - 1)];
  return hits[static_cast<size_t>(index.row())].get();
}

// Hit rows store their parent's row plus one as the id, so 0 can mark top-level rows.
QModelIndex SearchResultModel::index(int row, int column, const QModelIndex& parent) const {
  if (column != 0 || row < 0 || row >= rowCount(parent)) return {};
  if (!parent.isValid()) return createIndex(row, 0, kItemRow);
  return createIndex(row, 0, static_cast<quintptr>(parent.row()) + 1);
}

// A hit row's parent is rebuilt from its id minus one; top-level rows have no parent.
QModelIndex SearchResultModel::parent(const QModelIndex& child) const {
  if (!child.isValid() || child.internalId() == kItemRow) return {};
  return createIndex(static_cast<int>(child.internalId() - 1), 0, kItemRow);
}

// Top level uses shown_ rather than the list sizes. Hit rows have no children, and an item row has
// as many children as its hit list holds.
int SearchResultModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return shown_;
  if (parent.internalId() != kItemRow) return 0;
  return static_cast<int>(results_.ResultHits[static_cast<size_t>(parent.row())].size());
}

QVariant SearchResultModel::data(const QModelIndex& index, int role) const {
  const notesdata::TSearchResultData* row = record(index);
  if (!row) return {};
  switch (role) {
    case Qt::DisplayRole:
      // The joined text is also what sizeHint measures.
      return QString::fromStdString(row->Before + row->Middle + row->After);
    case BeforeRole:
      return QString::fromStdString(row->Before);
    case MiddleRole:
      return QString::fromStdString(row->Middle);
    case AfterRole:
      return QString::fromStdString(row->After);
    // The selected-state pixmap is added only when SelectedIndex yields an icon.
    case Qt::DecorationRole: {
      QIcon icon = images_.icon(row->ImageIndex);
      const QIcon selected = images_.icon(row->SelectedIndex);
      if (!selected.isNull()) icon.addPixmap(selected.pixmap(16), QIcon::Selected);
      return icon;
    }
    default:
      return {};
  }
}

// The style draws the background, focus and icon with the text cleared. The three text runs are
// then drawn by hand, left to right.
void SearchResultDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  QStyleOptionViewItem base = option;
  initStyleOption(&base, index);
  base.text.clear();
  const QWidget* widget = option.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &base, painter, widget);

  const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &base, widget)
                             .adjusted(kTextMargin, 1, -kTextMargin, -1);
  // Highlighted text colour applies only to a selected row in a focused view. The middle run
  // always uses the normal text colour, because it sits on yellow.
  const bool selected = (option.state & QStyle::State_Selected) && (option.state & QStyle::State_HasFocus);
  const QColor text = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
  const QFontMetrics metrics(option.font);
  int x = textRect.left();
  // Each non-empty run is drawn at x and moves x right by its measured width.
  auto drawRun = [&](const QString& run, const QColor& color, const QColor& background) {
    if (run.isEmpty()) return;
    const int width = metrics.horizontalAdvance(run);
    const QRect runRect(x, textRect.top(), width, textRect.height());
    if (background.isValid()) painter->fillRect(runRect, background);
    painter->setPen(color);
    painter->drawText(runRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, run);
    x += width;
  };
  painter->save();
  painter->setFont(option.font);
  drawRun(index.data(SearchResultModel::BeforeRole).toString(), text, {});
  drawRun(index.data(SearchResultModel::MiddleRole).toString(), option.palette.color(QPalette::Text),
          QColor(Qt::yellow));
  drawRun(index.data(SearchResultModel::AfterRole).toString(), text, {});
  painter->restore();
}

// The width is at least the full text plus both margins plus 24 pixels. For example, 100 pixels of
// text give at least 132.
QSize SearchResultDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  const QFontMetrics metrics(option.font);
  const int text = metrics.horizontalAdvance(index.data(Qt::DisplayRole).toString()) + 2 * kTextMargin;
  size.setWidth(std::max(size.width(), text + 24));
  return size;
}

}  // namespace reader
