// The tab control with the tree panel and the content area.
#include "reader/ui/main/NotebookTabs.h"

#include <QPainter>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QVBoxLayout>

#include "reader/ui/main/CategoryImages.h"
#include "reader/ui/main/ContentArea.h"
#include "reader/ui/main/NotebookTree.h"

namespace reader {
namespace {
// Starting width of the tree panel, in pixels.
constexpr int kDefaultLeftWidth = 185;
}  // namespace

void ColoredTabBar::setTabBackground(int index, const QColor& color) {
  // An invalid colour is stored as an empty QVariant, so tabBackground returns an invalid QColor
  // and paintEvent leaves the tab to the style.
  setTabData(index, color.isValid() ? QVariant(color) : QVariant());
  update();
}

QColor ColoredTabBar::tabBackground(int index) const { return tabData(index).value<QColor>(); }

void ColoredTabBar::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  // For each tab the style draws the shape first. A coloured tab is then filled 2px inside its
  // edges; the current tab's fill reaches the bottom edge and the others stop 1px short. The label
  // colour follows the fill's lightness: 100 gives white text, 200 gives black. The label is drawn
  // last.
  for (int i = 0; i < count(); ++i) {
    QStyleOptionTab option;
    initStyleOption(&option, i);
    painter.drawControl(QStyle::CE_TabBarTabShape, option);
    const QColor color = tabBackground(i);
    if (color.isValid()) {
      painter.fillRect(option.rect.adjusted(2, 2, -2, i == currentIndex() ? 0 : -1), color);
      option.palette.setColor(QPalette::WindowText, color.lightness() < 128 ? Qt::white : Qt::black);
    }
    painter.drawControl(QStyle::CE_TabBarTabLabel, option);
  }
}

NotebookTabs::NotebookTabs(CategoryImages& images, QWidget* parent) : QWidget(parent), images_(images) {
  setObjectName("TabControl");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  tabBar_ = new ColoredTabBar(this);
  tabBar_->setObjectName("TabBar");
  tabBar_->setExpanding(false);
  tabBar_->setUsesScrollButtons(true);
  tabBar_->setDocumentMode(true);
  tabBar_->setDrawBase(true);
  layout->addWidget(tabBar_);

  spMain_ = new QSplitter(Qt::Horizontal, this);
  spMain_->setObjectName("spMain");
  spMain_->setChildrenCollapsible(true);
  // Stacked page 0 is the empty placeholder; each tree built later becomes another page.
  pnlLeft_ = new QStackedWidget(spMain_);
  pnlLeft_->setObjectName("pnlLeft");
  emptyLeft_ = new QWidget(pnlLeft_);
  pnlLeft_->addWidget(emptyLeft_);
  content_ = new ContentArea(spMain_);
  spMain_->addWidget(pnlLeft_);
  spMain_->addWidget(content_);
  // Only the tree panel folds away (a hidden tree has width 0); the document side never does,
  // however narrow the window gets.
  spMain_->setCollapsible(1, false);
  // On resize, extra width goes to the content area, not the tree panel.
  spMain_->setStretchFactor(0, 0);
  spMain_->setStretchFactor(1, 1);
  // The 1000 only sets the starting share; the content side gets whatever the tree panel leaves.
  spMain_->setSizes({kDefaultLeftWidth, 1000});
  layout->addWidget(spMain_, 1);

  connect(tabBar_, &QTabBar::currentChanged, this, [this](int index) {
    // clear() raises clearing_, so the current-index changes caused by removing tabs do not reach
    // tabChanged listeners.
    if (!clearing_) emit tabChanged(index);
  });
  connect(&images_, &CategoryImages::changed, this, [this] {
    // Refreshes the tab icons from the records, relying on tab i and notes_[i] being the same
    // notebook.
    for (int i = 0; i < count(); ++i)
      tabBar_->setTabIcon(i, images_.icon(notes_[static_cast<size_t>(i)].record->ImageIndex));
  });
}

// Trees are freed here, before the Qt parent deletes the child widgets.
NotebookTabs::~NotebookTabs() { clear(); }

void NotebookTabs::addNotebook(const notesdata::TNoteRecord& note, RowSource rows) {
  Notebook book;
  // The record lives on the heap, so pointers returned by note() stay valid when notes_ grows.
  book.record = std::make_unique<notesdata::TNoteRecord>(note);
  book.rows = std::move(rows);
  // Tab texts take "&" as a mnemonic marker; a notebook caption means it literally.
  const QString caption = QString::fromStdU16String(note.Caption).replace('&', QStringLiteral("&&"));
  // Appended before addTab, so tab indices and notes_ indices stay aligned.
  notes_.push_back(std::move(book));
  {
    // Adding the first tab selects it; the tab change belongs to the caller's selection.
    const QSignalBlocker quiet(tabBar_);
    tabBar_->addTab(images_.icon(note.ImageIndex), caption);
  }
  // A hidden tab bar does not tell the layout that its size changed.
  tabBar_->updateGeometry();
}

NotebookTree* NotebookTabs::buildTree(Notebook& book) const {
  // The row source is called once and then dropped, which releases what it captured. A null source
  // gives an empty tree.
  const std::vector<notesdata::TItemTreeRow> rows =
      book.rows ? book.rows() : std::vector<notesdata::TItemTreeRow>{};
  book.rows = nullptr;
  auto* model = new ItemTreeModel(rows, images_);
  auto* tree = new NotebookTree(model, *book.record, pnlLeft_);
  book.tree = tree;
  pnlLeft_->addWidget(tree);
  // Focus the notebook's remembered item without loading anything.
  tree->setFocusHandlersAttached(false);
  const QModelIndex selected = model->findByID(book.record->SelectedItemID);
  if (selected.isValid()) {
    tree->focusNode(selected);
    tree->expand(selected);
  }
  tree->setFocusHandlersAttached(true);
  // buildTree is const because tree() is const; notes_ is mutable, and emitting needs a non-const
  // object.
  emit const_cast<NotebookTabs*>(this)->treeAdded(tree);
  return tree;
}

void NotebookTabs::clear() {
  // Raised before any tab is removed, because each removal can move the current index.
  clearing_ = true;
  pnlLeft_->setCurrentWidget(emptyLeft_);
  for (auto it = notes_.rbegin(); it != notes_.rend(); ++it) {
    delete it->tree;
    it->tree = nullptr;
  }
  while (!notes_.empty()) notes_.pop_back();
  while (tabBar_->count() > 0) tabBar_->removeTab(tabBar_->count() - 1);
  clearing_ = false;
}

int NotebookTabs::currentIndex() const {
  const int index = tabBar_->currentIndex();
  // Maps -1, and any index the tab bar reports beyond notes_, to -1.
  return index >= 0 && index < count() ? index : -1;
}

notesdata::TNoteRecord* NotebookTabs::note(int tab) const {
  return tab >= 0 && tab < count() ? notes_[static_cast<size_t>(tab)].record.get() : nullptr;
}

NotebookTree* NotebookTabs::tree(int tab) const {
  if (tab < 0 || tab >= count()) return nullptr;
  Notebook& book = notes_[static_cast<size_t>(tab)];
  // The tree is built on first request and cached in the Notebook.
  return book.tree ? book.tree : buildTree(book);
}

bool NotebookTabs::treeBuilt(int tab) const {
  return tab >= 0 && tab < count() && notes_[static_cast<size_t>(tab)].tree;
}

notesdata::TNoteRecord* NotebookTabs::GetCurrentNote() const { return note(currentIndex()); }
NotebookTree* NotebookTabs::GetCurrentTree() const { return tree(currentIndex()); }

int32_t NotebookTabs::noteIdOfTab(int tab) const {
  const auto* record = note(tab);
  return record ? record->ID : -1;
}

int NotebookTabs::tabOfNoteID(int32_t id) const {
  // Linear scan; the first tab holding that ID wins.
  for (int i = 0; i < count(); ++i)
    if (notes_[static_cast<size_t>(i)].record->ID == id) return i;
  return -1;
}

notesdata::TNoteRecord* NotebookTabs::FindNoteByID(int32_t id) const { return note(tabOfNoteID(id)); }

void NotebookTabs::selectTab(int index) {
  if (index < 0 || index >= count()) return;
  // setCurrentIndex triggers the currentChanged lambda. When the tab is already current no signal
  // would come, so tabChanged is emitted directly.
  if (tabBar_->currentIndex() != index)
    tabBar_->setCurrentIndex(index);  // emits tabChanged
  else
    emit tabChanged(index);
}

void NotebookTabs::setTreePanelWidth(int width) {
  QList<int> sizes = spMain_->sizes();
  const int total = sizes.value(0) + sizes.value(1);
  // Keeps the splitter's total width. Example: sizes {185, 815} and width 300 give {300, 700}.
  // When the total is 0 because the splitter has not been laid out yet, width + 600 stands in:
  // width 200 gives {200, 600}.
  spMain_->setSizes({width, std::max(0, (total > 0 ? total : width + 600) - width)});
}

// Returns 0 while the panel is collapsed.
int NotebookTabs::treePanelWidth() const { return spMain_->sizes().value(0); }

// A null tree shows the empty placeholder.
void NotebookTabs::showTree(NotebookTree* tree) { pnlLeft_->setCurrentWidget(tree ? tree : emptyLeft_); }

}  // namespace reader
