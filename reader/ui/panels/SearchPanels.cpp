// The search and result panels and the running of a search.
#include "reader/ui/panels/SearchPanels.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "notesdata/dm/Tdm.h"
#include "notesdata/search/SearchCollector.h"
#include "notesdata/search/SearchTdmSource.h"
#include "reader/ui/controls/TMarginLabel.h"
#include "reader/ui/main/ErrorReport.h"
#include "reader/ui/main/ReaderContext.h"
#include "reader/ui/main/TaskDock.h"
#include "reader/ui/main/TfrmQVTReaderMain.h"
#include "reader/ui/main/WindowState.h"
#include "reader/ui/panels/ResultPanel.h"
#include "reader/ui/panels/SearchResultModel.h"
#include "reader/ui/panels/TreeSearchScope.h"

namespace reader {

// Removes rather than replaces, so "a\r\nb" becomes "ab". The Unicode paragraph separator (U+2029)
// and line separator (U+2028) are dropped as well.
QString RemoveLineBreaks(const QString& text) {
  QString result = text;
  result.remove('\r').remove('\n').remove(QChar(0x2029)).remove(QChar(0x2028));
  return result;
}

// Tag 0 and any tag outside 1 to 3 give the file caption.
QString searchButtonCaption(int tag) {
  switch (tag) {
    case 1:
      return QObject::tr("Search Tab");
    case 2:
      return QObject::tr("Search Subtree");
    case 3:
      return QObject::tr("Search Item");
    default:
      return QObject::tr("Search File");
  }
}

// Builds the search panel top to bottom in one vertical layout, creates the result panel over
// results_, installs the window-level shortcuts, and wires the signals. The shortcuts belong to
// the window, so they fire wherever the focus is inside it.
SearchPanels::SearchPanels(ReaderContext& context) : QObject(&context.window), context_(context) {
  pnlSearch_ = new QWidget;
  auto* form = new QVBoxLayout(pnlSearch_);
  // Adds a section caption; its object name lets other code find the label.
  auto section = [&](const QString& text, const char* name) {
    auto* label = new TMarginLabel(text, pnlSearch_);
    label->useSectionCaptionLook();
    label->setObjectName(name);
    form->addWidget(label);
  };
  auto check = [&](const QString& text, const char* name, bool on) {
    auto* box = new QCheckBox(text, pnlSearch_);
    box->setObjectName(name);
    box->setChecked(on);
    form->addWidget(box);
    return box;
  };
  section(tr("Search for"), "lblSearchfor");
  edtSearch = new QLineEdit(pnlSearch_);
  edtSearch->setObjectName("edtSearch");
  pmSearchHis = new QMenu(edtSearch);
  // The arrow inside the search box opens the history menu, which is rebuilt on every open.
  QAction* historyButton = edtSearch->addAction(edtSearch->style()->standardIcon(QStyle::SP_ArrowDown),
                                                QLineEdit::TrailingPosition);
  form->addWidget(edtSearch);
  section(tr("Options"), "lblSearchOptions");
  cbWholeword = check(tr("Match whole word"), "cbWholeword", true);
  cbMatchCase = check(tr("Match case"), "cbMatchCase", false);
  cbRegularExpr = check(tr("Regular Expression"), "cbRegularExpr", false);
  section(tr("Scope"), "lblSearchScope");
  cbSearchContent = check(tr("Search content"), "cbSearchContent", false);
  cbSearchTitle = check(tr("Search title"), "cbSearchTitle", false);
  cbSearchAttach = check(tr("Search attachments"), "cbSearchAttach", false);
  auto* buttons = new QHBoxLayout;
  btnSearch = new QPushButton(searchButtonCaption(0), pnlSearch_);
  btnSearch->setObjectName("btnSearch");
  // The "scope" property is the tag that the main button repeats. Running a search from the menu
  // changes it through SetSearchButtonScope.
  btnSearch->setProperty("scope", 0);
  btnSearch2 = new QToolButton(pnlSearch_);
  btnSearch2->setObjectName("btnSearch2");
  btnSearch2->setArrowType(Qt::DownArrow);
  pmSearch = new QMenu(btnSearch2);
  const std::pair<QString, int> scopes[] = {
      {tr("Search File"), 0}, {tr("Search Note"), 1}, {tr("Search Subtree"), 2}, {tr("Search Item"), 3}};
  for (const auto& [caption, tag] : scopes) {
    QAction* entry = pmSearch->addAction(caption);
    // Each menu entry starts a search with its own tag. The tag is copied into the lambda because
    // the structured binding is captured through an init-capture.
    connect(entry, &QAction::triggered, this, [this, tag = tag] { guarded([&] { btnSearchClick(tag); }); });
  }
  buttons->addWidget(btnSearch, 1);
  buttons->addWidget(btnSearch2);
  form->addLayout(buttons);
  form->addStretch();

  // The result panel and its model read results_ by reference, so they see whatever the worker has
  // written up to the last showResults.
  pnlResult_ = new ResultPanel(results_, context.images);
  lblResult = pnlResult_->lblResult;
  tvResult = pnlResult_->tvResult;
  btnSearchCancel = pnlResult_->btnSearchCancel;

  cancelKey = new QShortcut(QKeySequence(Qt::Key_Escape), &context.window);
  connect(cancelKey, &QShortcut::activated, this, &SearchPanels::btnSearchCancelClick);
  nextHitKey = new QShortcut(QKeySequence(Qt::Key_F3), &context.window);
  connect(nextHitKey, &QShortcut::activated, this, [this] { pnlResult_->focusNextHit(true); });
  previousHitKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), &context.window);
  connect(previousHitKey, &QShortcut::activated, this, [this] { pnlResult_->focusNextHit(false); });
  // At construction nothing runs and no rows exist, so Esc, F3 and Shift+F3 all start disabled.
  updateKeys();

  connect(btnSearch, &QPushButton::clicked, this,
          [this] { guarded([&] { btnSearchClick(btnSearch->property("scope").toInt()); }); });
  // Enter in the box clicks the main button, so it repeats the scope used last.
  connect(edtSearch, &QLineEdit::returnPressed, btnSearch, &QPushButton::click);
  connect(btnSearch2, &QToolButton::clicked, this,
          [this] { pmSearch->popup(btnSearch2->mapToGlobal(QPoint(0, btnSearch2->height()))); });
  connect(historyButton, &QAction::triggered, this, [this] {
    pmSearchHisPopup();
    pmSearchHis->popup(edtSearch->mapToGlobal(QPoint(0, edtSearch->height())));
  });
  connect(btnSearchCancel, &QPushButton::clicked, this, &SearchPanels::btnSearchCancelClick);
  connect(pnlResult_, &ResultPanel::rowFocused, this,
          [this](const notesdata::TSearchResultData& row) { guarded([&] { tvResultFocusChanged(row); }); });
}

SearchResultModel& SearchPanels::resultModel() const { return pnlResult_->model(); }

// Called after every change of running state or rows. F3 needs at least one shown item row.
void SearchPanels::updateKeys() {
  // Esc belongs to the window's other uses while no search runs.
  cancelKey->setEnabled(running());
  const bool hits = resultModel().rowCount() > 0;
  nextHitKey->setEnabled(hits);
  previousHitKey->setEnabled(hits);
}

// Order matters here. The termination handler is dropped first, and destroying_ silences the label
// and progress callbacks. Only then is the worker released.
SearchPanels::~SearchPanels() {
  // The panels may be gone already (the window deletes its docks first): the worker's last
  // calls must not reach them while it is stopped.
  if (worker_) worker_->SetOnTerminate({});
  destroying_ = true;
  worker_.reset();
}

// When no SelectedText hook is set, the box is emptied.
void SearchPanels::EditSearchGlobalExecute() {
  context_.dock.showArea(TaskDock::Panel::Search);
  edtSearch->setText(
      RemoveLineBreaks(context_.hooks.SelectedText ? context_.hooks.SelectedText() : QString()));
  edtSearch->setFocus();
}

void SearchPanels::SetSearchButtonScope(int tag) {
  btnSearch->setProperty("scope", tag);
  btnSearch->setText(searchButtonCaption(tag));
  btnSearch->setToolTip({});
}

// Returns true even when nothing is searched (no connection or blank text). It returns false only
// for a start that arrives while a collection runs.
bool SearchPanels::btnSearchClick(int tag) {
  // Re-entered from the collection's event processing: one collection at a time.
  if (collecting_) return false;
  SetSearchButtonScope(tag);
  const QString text = edtSearch->text();
  // Text made only of spaces counts as blank.
  if (!context_.state.connected() || text.trimmed().isEmpty()) {
    edtSearch->setFocus();
    return true;
  }
  const notesdata::SearchFields fields = notesdata::searchFieldsFromBoxes(
      cbSearchContent->isChecked(), cbSearchTitle->isChecked(), cbSearchAttach->isChecked());
  notesdata::TFindOptions options;
  options.WholeWord = cbWholeword->isChecked();
  options.MatchCase = cbMatchCase->isChecked();
  options.RegularExp = cbRegularExpr->isChecked();
  options.SkipEncryptItem = true;

  // The old worker is released before the model and the lists are cleared, so nothing is still
  // writing results_ while it is emptied.
  worker_.reset();
  pnlResult_->model().clear();
  notesdata::ClearSearchResults(results_);

  context_.dock.showArea(TaskDock::Panel::Result);
  // The cancel flag is reset before the collection starts. A cancel delivered by the processEvents
  // below then stops this new search.
  searchCancelled_ = false;
  collecting_ = true;
  pnlResult_->searchStarted();
  updateKeys();
  // Lets the panel repaint "Preparing search..." before the collection starts.
  QApplication::processEvents();

  bool completed = false;
  try {
    notesdata::TdmSearchSource source(context_.dm);
    TreeSearchScope scope(context_.tabs);
    notesdata::TSearchCollector collector(source, scope);
    int items = 0;
    // The check of searchCancelled_ catches a cancel that arrived during the processEvents above.
    // Each collected item bumps the counter and processes events, during which Cancel, a reset or
    // another click may come in.
    completed =
        !searchCancelled_ && collector.CollectSearchInput(input_, fields, notesdata::searchScopeFromTag(tag),
                                                          options, searchCancelled_, [this, &items] {
                                                            pnlResult_->itemsCollected(++items);
                                                            QApplication::processEvents();
                                                          }) == notesdata::CollectOutcome::kCompleted;
    // Cleared before StartWorker, so running() then depends on the worker alone.
    collecting_ = false;
    if (completed) StartWorker(text, options);
  } catch (...) {
    collecting_ = false;
    completed = false;
    SearchFinished({});
    throw;
  }
  // A cancelled or incomplete collection ends with an empty error, so no message box is shown.
  if (!completed) SearchFinished({});
  // Recorded even when the search was cancelled, as long as the text got past the blank check.
  history_.Add(text.toStdString());
  return true;
}

// The worker reports through these events. Label and progress updates are ignored once destruction
// has begun.
void SearchPanels::StartWorker(const QString& text, const notesdata::TFindOptions& options) {
  notesdata::TSearchThreadEvents events;
  events.SetLabel = [this](const std::string& label) {
    if (!destroying_) lblResult->setText(QString::fromStdString(label));
  };
  events.SetProgress = [this](int percent) {
    if (!destroying_) pnlResult_->matchingProgress(percent);
  };
  QPointer<SearchPanels> self(this);
  // Posts ServeSynchronize to this object's thread. The QPointer and the worker_ check skip the
  // call if the panels or the worker are gone by the time it runs.
  events.Wake = [self] {
    QMetaObject::invokeMethod(
        self.data(),
        [self] {
          if (self && self->worker_) self->worker_->ServeSynchronize();
        },
        Qt::QueuedConnection);
  };
  pnlResult_->matchingProgress(0);
  worker_ = std::make_unique<notesdata::TSearchThread>(text.toStdString(), input_, results_, options, events);
  notesdata::TSearchThread* worker = worker_.get();
  // The raw pointer is used to read the worker's error when it ends. The destructor clears this
  // handler before releasing the worker.
  worker_->SetOnTerminate([this, worker] { SearchFinished(worker->ErrorMessage()); });
  updateKeys();
}

// Shows the rows the lists hold now and frees the collected input. updateKeys runs first, so F3
// reflects the rows just shown.
void SearchPanels::SearchFinished(const std::string& error) {
  pnlResult_->searchEnded(true);
  notesdata::ClearSearchInput(input_);
  updateKeys();
  cancelKey->setEnabled(false);  // the worker is ending; nothing is left to cancel
  // Reported once the worker is gone: a message box must not hold it up.
  if (!error.empty())
    QTimer::singleShot(0, this, [message = QString::fromStdString(error)] { reportError(message); });
}

// Pressed while idle, this releases no worker, clears the input and leaves the rows. The raised
// flag is reset by the next search start.
void SearchPanels::btnSearchCancelClick() {
  searchCancelled_ = true;
  if (collecting_) return;  // the collection sees the flag after the current item and cleans up
  worker_.reset();          // waits for the worker; its termination handler shows the rows found so far
  notesdata::ClearSearchInput(input_);
  pnlResult_->searchEnded(false);  // when no worker ran; the rows stay as they are
  updateKeys();
}

// Called when the book closes. The raised flag makes a running collection stop after its current
// item.
void SearchPanels::reset() {
  searchCancelled_ = true;
  worker_.reset();
  notesdata::ClearSearchResults(results_);
  // During a collection the input is still being filled. It is cleared later by SearchFinished
  // when the collection returns incomplete.
  if (!collecting_) notesdata::ClearSearchInput(input_);
  pnlResult_->clear();
  updateKeys();
}

// The menu is rebuilt on every open. Each entry captures its own text and index, and picking it
// fills the box and stores the index in "historyIndex".
void SearchPanels::pmSearchHisPopup() {
  pmSearchHis->clear();
  const auto& items = history_.Items();
  for (size_t i = 0; i < items.size(); ++i) {
    // "&" would turn the next letter into an accelerator.
    QAction* entry = pmSearchHis->addAction(QString::fromStdString(items[i]).replace('&', "&&"));
    const QString text = QString::fromStdString(items[i]);
    connect(entry, &QAction::triggered, this, [this, text, i] {
      edtSearch->setText(text);
      edtSearch->selectAll();
      edtSearch->setFocus();
      edtSearch->setProperty("historyIndex", static_cast<int>(i));
    });
  }
  // An empty history shows only a disabled placeholder, with no clear entry.
  if (items.empty()) {
    pmSearchHis->addAction(tr("(None)"))->setEnabled(false);
    return;
  }
  pmSearchHis->addSeparator();
  // The list is emptied only after the user confirms with Ok.
  connect(pmSearchHis->addAction(tr("Clear Find List")), &QAction::triggered, this, [this] {
    if (QMessageBox::question(&context_.window, QStringLiteral("Quillvault Reader"),
                              tr("Do you want to clear all recently used search strings?"),
                              QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok)
      history_.Clear();
  });
}

// Each hook is optional. A node hit selects its match, with MatchPos counted from 1: MatchPos 5
// and MatchLen 3 select offsets 4 to 6. An attachment hit selects the attachment instead.
void SearchPanels::tvResultFocusChanged(const notesdata::TSearchResultData& row) {
  if (context_.hooks.JumpToItem) context_.hooks.JumpToItem(row.NoteID, row.NodeID);
  if (row.Kind == notesdata::TQVSearchKind::skNode && context_.hooks.SelectRange)
    context_.hooks.SelectRange(row.MatchPos - 1, row.MatchLen);
  else if (row.Kind == notesdata::TQVSearchKind::skAttach && context_.hooks.SelectAttachment)
    context_.hooks.SelectAttachment(row.AttachID);
}

}  // namespace reader
