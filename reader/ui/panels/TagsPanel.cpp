// The tags panel.
#include "reader/ui/panels/TagsPanel.h"

#include <QSplitter>
#include <QVBoxLayout>

#include "notesdata/dm/Tdm.h"
#include "notesdata/records/ImageCode.h"
#include "notesdata/records/TextEscaping.h"
#include "reader/ui/main/CategoryImages.h"

namespace reader {
namespace {
// These roles keep the note and item ids on each result row for jumpRequested.
constexpr int kNoteIdRole = Qt::UserRole + 1;
constexpr int kItemIdRole = Qt::UserRole + 2;
// The starting splitter split is 152 pixels for the tag list and 400 for the results.
constexpr int kTagListHeight = 152;

QString fromU16(const std::u16string& text) { return QString::fromStdU16String(text); }
}  // namespace

// An entry that does not end in ")", or has no " (", comes back whole; for example, "abc" stays
// "abc".
QString StripTagCount(const QString& entry) {
  // The count is the last bracket: a tag may hold " (" itself ("x (y)" is listed "x (y) (2)").
  const qsizetype cut = entry.lastIndexOf(QStringLiteral(" ("));
  if (entry.endsWith(')') && cut >= 0) return entry.left(cut);
  return entry;
}

TagsPanel::TagsPanel(notesdata::Tdm& dm, const CategoryImages& images, QWidget* parent)
    : QWidget(parent), dm_(dm), images_(images) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* Splitter2 = new QSplitter(Qt::Vertical, this);
  Splitter2->setObjectName("Splitter2");
  lbTags_ = new QListWidget(Splitter2);
  lbTags_->setObjectName("lbTags");
  lbTags_->setSortingEnabled(true);
  lbTags_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  tvTagsResult_ = new QTreeWidget(Splitter2);
  tvTagsResult_->setObjectName("tvTagsResult");
  tvTagsResult_->setHeaderHidden(true);
  tvTagsResult_->setRootIsDecorated(false);
  tvTagsResult_->setSelectionBehavior(QAbstractItemView::SelectRows);
  tvTagsResult_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Splitter2->addWidget(lbTags_);
  Splitter2->addWidget(tvTagsResult_);
  Splitter2->setSizes({kTagListHeight, 400});
  layout->addWidget(Splitter2);

  connect(lbTags_, &QListWidget::itemSelectionChanged, this, &TagsPanel::ShowItemsWithTags);
  // A current item of null, as after clear, emits nothing.
  connect(tvTagsResult_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
    if (current)
      emit jumpRequested(current->data(0, kNoteIdRole).toInt(), current->data(0, kItemIdRole).toInt());
  });
}

// Without a connection the old list stays as it was. Counts pair with tags by index, and a tag
// with no count shows 0. The list sorts by its display text.
void TagsPanel::FillTagList() {
  if (!dm_.ABSDatabase.Connected()) return;
  ClearTagList();
  const std::vector<std::u16string> tags = dm_.GetTagAndBookmarkList();
  const std::vector<int64_t> counts = dm_.GetTagCount(tags);
  for (size_t i = 0; i < tags.size(); ++i)
    lbTags_->addItem(QStringLiteral("%1 (%2)").arg(fromU16(tags[i])).arg(i < counts.size() ? counts[i] : 0));
}

void TagsPanel::ClearTagList() {
  tvTagsResult_->clear();
  lbTags_->clear();
}

// An empty selection leaves the previous results shown. The selected entries lose their count
// suffix, and items with any of those tags are listed one row each.
void TagsPanel::ShowItemsWithTags() {
  const QList<QListWidgetItem*> selected = lbTags_->selectedItems();
  if (selected.isEmpty()) return;
  tvTagsResult_->clear();
  std::vector<std::u16string> tags;
  for (const QListWidgetItem* entry : selected) tags.push_back(StripTagCount(entry->text()).toStdU16String());
  for (const auto& record : dm_.GetItemsWithTags(tags)) {
    auto* node = new QTreeWidgetItem(tvTagsResult_);
    node->setText(0, fromU16(notesdata::UnescapeText(record.Caption)));
    // Stored image numbers are converted before lookup. The selected-state pixmap is added only
    // when that icon exists.
    QIcon icon = images_.icon(notesdata::StoredToImageIndex(record.ImageIndex));
    const QIcon selectedIcon = images_.icon(notesdata::StoredToImageIndex(record.SelectedIndex));
    if (!selectedIcon.isNull()) icon.addPixmap(selectedIcon.pixmap(16), QIcon::Selected);
    node->setIcon(0, icon);
    node->setData(0, kNoteIdRole, record.NoteID);
    node->setData(0, kItemIdRole, record.ID);
  }
  tvTagsResult_->expandAll();
}

}  // namespace reader
