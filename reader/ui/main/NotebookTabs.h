// NotebookTabs (TabControl): the notebook tabs, the tree panel pnlLeft with one tree per
// notebook, the splitter spMain and the content area. It owns the notebook records and their
// trees while a book is open; the tree controller decides what happens when they change.
#pragma once

#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <functional>
#include <memory>
#include <vector>

#include "notesdata/records/ItemTreeRow.h"
#include "notesdata/records/NoteRecord.h"

namespace reader {

class CategoryImages;
class ContentArea;
class NotebookTree;

// A tab bar whose tabs carry their own background colours.
class ColoredTabBar : public QTabBar {
  Q_OBJECT
 public:
  using QTabBar::QTabBar;
  // An invalid colour draws the tab in the style's own colour.
  void setTabBackground(int index, const QColor& color);
  QColor tabBackground(int index) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class NotebookTabs : public QWidget {
  Q_OBJECT
 public:
  NotebookTabs(CategoryImages& images, QWidget* parent = nullptr);
  ~NotebookTabs() override;

  ColoredTabBar* TabBar() const { return tabBar_; }
  QStackedWidget* pnlLeft() const { return pnlLeft_; }
  QSplitter* spMain() const { return spMain_; }
  ContentArea* content() const { return content_; }

  // Reads a notebook's tree rows (the tree query).
  using RowSource = std::function<std::vector<notesdata::TItemTreeRow>()>;

  // Adds a tab for `note`. Its tree is built from `rows` when it is first needed (its tab is
  // selected or a walk over the trees reaches it), so opening a big book costs one tree, not
  // all of them. The tree's width is the record's TreeWidth (the caller has settled it).
  void addNotebook(const notesdata::TNoteRecord& note, RowSource rows);
  // Frees every tree (last first), then every record, then removes the tabs.
  void clear();

  int count() const { return static_cast<int>(notes_.size()); }
  int currentIndex() const;
  // GetCurrentNote / GetCurrentTree: nullptr when no tab is selected.
  notesdata::TNoteRecord* GetCurrentNote() const;
  NotebookTree* GetCurrentTree() const;
  notesdata::TNoteRecord* note(int tab) const;
  // The tab's tree, built now when it was not yet; nullptr for a tab out of range. Errors of
  // the tree query propagate.
  NotebookTree* tree(int tab) const;
  bool treeBuilt(int tab) const;
  // The notebook ID of tab i; -1 when i is out of range.
  int32_t noteIdOfTab(int tab) const;
  notesdata::TNoteRecord* FindNoteByID(int32_t id) const;
  int tabOfNoteID(int32_t id) const;

  // Selects tab `index`; the change signal fires also when it is already selected, as
  // selecting a tab always shows its notebook.
  void selectTab(int index);

  // Width of the tree panel (0 hides it) and the splitter placed after it.
  void setTreePanelWidth(int width);
  int treePanelWidth() const;
  void showTree(NotebookTree* tree);

 signals:
  // The selected tab changed (TabControlChange).
  void tabChanged(int index);
  // A notebook's tree was created (its focus handlers are to be connected).
  void treeAdded(NotebookTree* tree);

 private:
  struct Notebook {
    std::unique_ptr<notesdata::TNoteRecord> record;
    RowSource rows;
    NotebookTree* tree = nullptr;
  };
  NotebookTree* buildTree(Notebook& book) const;

  CategoryImages& images_;
  ColoredTabBar* tabBar_;
  QSplitter* spMain_;
  QStackedWidget* pnlLeft_;
  QWidget* emptyLeft_;
  ContentArea* content_;
  mutable std::vector<Notebook> notes_;
  bool clearing_ = false;
};

}  // namespace reader
