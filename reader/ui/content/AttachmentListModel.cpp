// The attachment list's rows and columns.
#include "reader/ui/content/AttachmentListModel.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>

namespace reader {

// genericIcon_ starts as the theme's "text-x-generic" icon. AttachmentPane replaces it with the
// style's file icon before any row is resolved.
AttachmentListModel::AttachmentListModel(QObject* parent)
    : QAbstractTableModel(parent), genericIcon_(QIcon::fromTheme(QStringLiteral("text-x-generic"))) {}

// A reset rather than row inserts, so views drop every index and selection. resolve() completes
// the new rows only as data() asks for them.
void AttachmentListModel::setItems(AttachItems items) {
  beginResetModel();
  items_ = std::move(items);
  endResetModel();
}

// A relative target is joined to linkBase_, so "docs/a.pdf" with base "/books" gives
// "/books/docs/a.pdf". Empty targets, absolute paths and an unset base come back unchanged.
QString AttachmentListModel::resolveTarget(const QString& target) const {
  if (target.isEmpty() || QDir::isAbsolutePath(target) || linkBase_.isEmpty()) return target;
  return QDir(linkBase_).filePath(target);
}

// IsIni marks a row as completed, so the MIME lookup and the file stat run once per row. data()
// calls this for every role except AttachIdRole.
void AttachmentListModel::resolve(TAttachItem& item) const {
  if (item.IsIni) return;
  // A function-local static: one database for all models, built on first use.
  static const QMimeDatabase mimes;
  // MatchExtension judges by the name alone, so no file is read here.
  const QMimeType type = mimes.mimeTypeForFile(item.Name, QMimeDatabase::MatchExtension);
  // Fallback chain: the type's own theme icon, then its generic theme icon, then genericIcon_.
  item.Icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), genericIcon_));
  // For a link, size and dates come from the target on disk at the moment the row is first shown,
  // not from the record.
  if (item.IsLink) {
    const QFileInfo target(resolveTarget(item.Target));
    if (!item.Target.isEmpty() && target.isFile()) {
      item.Size = target.size();
      item.PackSize = 0;
      // birthTime is invalid where the file system keeps no creation time, and then the
      // modification time stands in.
      const QDateTime born = target.birthTime();
      item.CreateDate = DateTimeToDays(born.isValid() ? born : target.lastModified());
      item.ModDate = DateTimeToDays(target.lastModified());
    } else {
      item.Size = item.PackSize = 0;
      item.CreateDate = item.ModDate = 0;
    }
  }
  // Set on both branches, so a missing link target is not looked up again on later repaints.
  item.IsIni = true;
}

// Columns outside 0..6 are ignored, which keeps the enum cast valid. The sort runs inside a reset
// because click() reorders items_ in place.
void AttachmentListModel::sortByColumn(int column) {
  if (column < 0 || column >= kAttachColumnCount) return;
  beginResetModel();
  tags_.click(static_cast<AttachColumn>(column), items_);
  endResetModel();
}

int AttachmentListModel::rowCount(const QModelIndex& parent) const {
  // A flat table: only the invisible root has rows.
  return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

int AttachmentListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kAttachColumnCount;
}

QVariant AttachmentListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(items_.size())) return {};
  // items_ is mutable, so this const method can complete the row in place through resolve().
  TAttachItem& item = items_[static_cast<size_t>(index.row())];
  // Answered before resolve(), so looking up an ID never triggers the icon or file work.
  if (role == AttachIdRole) return item.AID;
  resolve(item);
  const auto column = static_cast<AttachColumn>(index.column());
  if (role == Qt::DecorationRole && column == AttachColumn::Name) return item.Icon;
  if (role == Qt::TextAlignmentRole && (column == AttachColumn::Size || column == AttachColumn::PackedSize))
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  // Tooltips get the same text as the cells.
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  switch (column) {
    case AttachColumn::Name:
      return item.Name;
    case AttachColumn::Comment:
      return item.Comment;
    case AttachColumn::Size:
      return AttachSizeText(item.Size, locale_);
    case AttachColumn::PackedSize:
      // A link has no packed data of its own, so it shows "-" instead of a size.
      return item.IsLink ? QStringLiteral("-") : AttachSizeText(item.PackSize, locale_);
    case AttachColumn::ModDate:
      return AttachDateText(item.ModDate, locale_);
    case AttachColumn::CreateDate:
      return AttachDateText(item.CreateDate, locale_);
    case AttachColumn::Target:
      return item.IsLink ? item.Target : QString();
  }
  // Reached only for a column value outside the enum.
  return {};
}

QVariant AttachmentListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  // Captions in AttachColumn order, passed through tr() in the model's translation context.
  static const char* const kCaptions[] = {"Name",          "Comment",      "Size",  "Packed Size",
                                          "Date Modified", "Date Created", "Target"};
  if (section < 0 || section >= kAttachColumnCount) return {};
  return tr(kCaptions[section]);
}

}  // namespace reader
