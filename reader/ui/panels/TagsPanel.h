// TagsPanel (pnlTags): the book's tags with their item counts, and the items that carry every
// selected tag. Choosing an item jumps to it.
#pragma once

#include <QListWidget>
#include <QTreeWidget>
#include <QWidget>
#include <functional>

namespace notesdata {
class Tdm;
}

namespace reader {

class CategoryImages;

// The tag of a list entry "tag (count)": the text before the last " (" when the entry ends
// with ")", otherwise the entry itself.
QString StripTagCount(const QString& entry);

class TagsPanel : public QWidget {
  Q_OBJECT
 public:
  TagsPanel(notesdata::Tdm& dm, const CategoryImages& images, QWidget* parent = nullptr);

  QListWidget* lbTags() const { return lbTags_; }
  QTreeWidget* tvTagsResult() const { return tvTagsResult_; }

  // Fills the list from the open book ("%s (%d)" per tag, sorted).
  void FillTagList();
  void ClearTagList();
  // Lists the items carrying all selected tags; nothing changes without a selection.
  void ShowItemsWithTags();

 signals:
  // An item of the result tree was chosen.
  void jumpRequested(int32_t noteId, int32_t itemId);

 private:
  notesdata::Tdm& dm_;
  const CategoryImages& images_;
  QListWidget* lbTags_;
  QTreeWidget* tvTagsResult_;
};

}  // namespace reader
