// AttachmentListModel: the attachment list (lvAttachments) as a read-only table model over the
// shown item's AttachItems. Rows are completed lazily, when first asked for (the list's hint
// pass): the file type's icon from the MIME database and the theme, and for a link the size and
// dates of its target file, or zeros when it is missing.
#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <QLocale>

#include "reader/ui/content/AttachmentFormat.h"

namespace reader {

class AttachmentListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit AttachmentListModel(QObject* parent = nullptr);

  // Replaces the rows (the list is reset).
  void setItems(AttachItems items);
  void clear() { setItems({}); }
  const AttachItems& items() const { return items_; }
  // Relative link targets are looked up in this folder (the book file's).
  void setLinkBase(const QString& folder) { linkBase_ = folder; }
  QString resolveTarget(const QString& target) const;
  // The fallback icon for file types without one.
  void setGenericIcon(const QIcon& icon) { genericIcon_ = icon; }
  void setLocale(const QLocale& locale) { locale_ = locale; }

  // A click on a column header: sorts by it (see AttachSortTags).
  void sortByColumn(int column);
  const AttachSortTags& sortTags() const { return tags_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // The row's attachment ID.
  static constexpr int AttachIdRole = Qt::UserRole + 1;

 private:
  void resolve(TAttachItem& item) const;

  mutable AttachItems items_;
  AttachSortTags tags_;
  QString linkBase_;
  QIcon genericIcon_;
  QLocale locale_;
};

}  // namespace reader
