// The search and result panels and the running of a search.
#include "reader/ui/panels/SearchPanels.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QVBoxLayout>

#include "notesdata/dm/Tdm.h"
#include "notesdata/search/SearchCollector.h"
#include "notesdata/search/SearchTdmSource.h"
#include "reader/ui/main/ErrorReport.h"
#include "reader/ui/main/ReaderContext.h"
#include "reader/ui/main/TaskDock.h"
#include "reader/ui/main/TfrmQVTReaderMain.h"
#include "reader/ui/main/WindowState.h"
#include "reader/ui/panels/SearchResultModel.h"
#include "reader/ui/panels/TreeSearchScope.h"

namespace reader {

QString emptyResultLabel() { return QStringLiteral("Search \"\" (0 hits in 0 items)"); }

QString RemoveLineBreaks(const QString& text) {
  QString result = text;
  result.remove('\r').remove('\n').remove(QChar(0x2029)).remove(QChar(0x2028));
  return result;
}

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

SearchPanels::SearchPanels(ReaderContext& context) : QObject(&context.window), context_(context) {
  pnlSearch_ = new QWidget;
  auto* form = new QVBoxLayout(pnlSearch_);
  auto section = [&](const QString& text, const char* name) {
    auto* label = new QLabel("<b>" + text + "</b>", pnlSearch_);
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
  btnSearch->setProperty("scope", 0);
  btnSearch2 = new QToolButton(pnlSearch_);
  btnSearch2->setObjectName("btnSearch2");
  btnSearch2->setArrowType(Qt::DownArrow);
  pmSearch = new QMenu(btnSearch2);
  const std::pair<QString, int> scopes[] = {
      {tr("Search File"), 0}, {tr("Search Note"), 1}, {tr("Search Subtree"), 2}, {tr("Search Item"), 3}};
  for (const auto& [caption, tag] : scopes) {
    QAction* entry = pmSearch->addAction(caption);
    connect(entry, &QAction::triggered, this, [this, tag = tag] { guarded([&] { btnSearchClick(tag); }); });
  }
  buttons->addWidget(btnSearch, 1);
  buttons->addWidget(btnSearch2);
  form->addLayout(buttons);
  form->addStretch();

  pnlResult_ = new QWidget;
  auto* result = new QVBoxLayout(pnlResult_);
  result->setContentsMargins(0, 0, 0, 0);
  lblResult = new QLabel(emptyResultLabel(), pnlResult_);
  lblResult->setObjectName("lblResult");
  lblResult->setWordWrap(true);
  lblResult->setContentsMargins(10, 8, 10, 8);
  tvResult = new QTreeView(pnlResult_);
  tvResult->setObjectName("tvResult");
  tvResult->setHeaderHidden(true);
  tvResult->setIndentation(20);
  tvResult->setSelectionMode(QAbstractItemView::ExtendedSelection);
  tvResult->setEditTriggers(QAbstractItemView::NoEditTriggers);
  model_ = new SearchResultModel(results_, context.images, this);
  tvResult->setModel(model_);
  tvResult->setItemDelegate(new SearchResultDelegate(tvResult));
  btnSearchCancel = new QPushButton(tr("Cancel"), pnlResult_);
  btnSearchCancel->setObjectName("btnSearchCancel");
  btnSearchCancel->setFlat(true);
  btnSearchCancel->hide();
  result->addWidget(lblResult);
  result->addWidget(tvResult, 1);
  result->addWidget(btnSearchCancel);

  connect(btnSearch, &QPushButton::clicked, this,
          [this] { guarded([&] { btnSearchClick(btnSearch->property("scope").toInt()); }); });
  connect(edtSearch, &QLineEdit::returnPressed, btnSearch, &QPushButton::click);
  connect(btnSearch2, &QToolButton::clicked, this,
          [this] { pmSearch->popup(btnSearch2->mapToGlobal(QPoint(0, btnSearch2->height()))); });
  connect(historyButton, &QAction::triggered, this, [this] {
    pmSearchHisPopup();
    pmSearchHis->popup(edtSearch->mapToGlobal(QPoint(0, edtSearch->height())));
  });
  connect(btnSearchCancel, &QPushButton::clicked, this, &SearchPanels::btnSearchCancelClick);
  connect(tvResult->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { guarded([&] { tvResultFocusChanged(current); }); });
}

SearchPanels::~SearchPanels() { worker_.reset(); }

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

void SearchPanels::btnSearchClick(int tag) {
  SetSearchButtonScope(tag);
  const QString text = edtSearch->text();
  if (!context_.state.connected() || text.trimmed().isEmpty()) {
    edtSearch->setFocus();
    return;
  }
  const notesdata::SearchFields fields = notesdata::searchFieldsFromBoxes(
      cbSearchContent->isChecked(), cbSearchTitle->isChecked(), cbSearchAttach->isChecked());
  notesdata::TFindOptions options;
  options.WholeWord = cbWholeword->isChecked();
  options.MatchCase = cbMatchCase->isChecked();
  options.RegularExp = cbRegularExpr->isChecked();
  options.SkipEncryptItem = true;

  worker_.reset();
  model_->clear();
  notesdata::ClearSearchResults(results_);

  context_.dock.showArea(TaskDock::Panel::Result);
  searchCancelled_ = false;
  btnSearchCancel->show();
  tvResult->setCursor(Qt::WaitCursor);
  lblResult->setText(tr("Preparing search..."));
  QApplication::processEvents();

  auto finishWithoutWorker = [this] {
    tvResult->unsetCursor();
    btnSearchCancel->hide();
    notesdata::ClearSearchInput(input_);
  };
  try {
    notesdata::TdmSearchSource source(context_.dm);
    TreeSearchScope scope(context_.tabs);
    notesdata::TSearchCollector collector(source, scope);
    const auto outcome =
        collector.CollectSearchInput(input_, fields, notesdata::searchScopeFromTag(tag), options,
                                     searchCancelled_, [] { QApplication::processEvents(); });
    if (outcome != notesdata::CollectOutcome::kCompleted) {
      finishWithoutWorker();
      return;
    }
    notesdata::TSearchThreadEvents events;
    events.SetLabel = [this](const std::string& label) { lblResult->setText(QString::fromStdString(label)); };
    QPointer<SearchPanels> self(this);
    events.Wake = [self] {
      QMetaObject::invokeMethod(
          self.data(),
          [self] {
            if (self && self->worker_) self->worker_->ServeSynchronize();
          },
          Qt::QueuedConnection);
    };
    worker_ =
        std::make_unique<notesdata::TSearchThread>(text.toStdString(), input_, results_, options, events);
    worker_->SetOnTerminate([this] { SearchFinished(); });
  } catch (...) {
    finishWithoutWorker();
    throw;
  }
  history_.Add(text.toStdString());
}

void SearchPanels::SearchFinished() {
  tvResult->unsetCursor();
  model_->showResults();
  notesdata::ClearSearchInput(input_);
  btnSearchCancel->hide();
}

void SearchPanels::btnSearchCancelClick() {
  searchCancelled_ = true;
  worker_.reset();  // waits for the worker; its termination handler shows the rows found so far
  notesdata::ClearSearchInput(input_);
  btnSearchCancel->hide();
  tvResult->unsetCursor();
}

void SearchPanels::reset() {
  searchCancelled_ = true;
  worker_.reset();
  model_->clear();
  notesdata::ClearSearchResults(results_);
  notesdata::ClearSearchInput(input_);
  lblResult->setText(emptyResultLabel());
  btnSearchCancel->hide();
  tvResult->unsetCursor();
}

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
  if (items.empty()) {
    pmSearchHis->addAction(tr("(None)"))->setEnabled(false);
    return;
  }
  pmSearchHis->addSeparator();
  connect(pmSearchHis->addAction(tr("Clear Find List")), &QAction::triggered, this, [this] {
    if (QMessageBox::question(&context_.window, QStringLiteral("Quillvault Reader"),
                              tr("Do you want to clear all recently used search strings?"),
                              QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok)
      history_.Clear();
  });
}

void SearchPanels::tvResultFocusChanged(const QModelIndex& index) {
  const notesdata::TSearchResultData* row = model_->record(index);
  if (!row) return;
  if (context_.hooks.JumpToItem) context_.hooks.JumpToItem(row->NoteID, row->NodeID);
  if (row->Kind == notesdata::TQVSearchKind::skNode && context_.hooks.SelectRange)
    context_.hooks.SelectRange(row->MatchPos - 1, row->MatchLen);
  else if (row->Kind == notesdata::TQVSearchKind::skAttach && context_.hooks.SelectAttachment)
    context_.hooks.SelectAttachment(row->AttachID);
}

}  // namespace reader
