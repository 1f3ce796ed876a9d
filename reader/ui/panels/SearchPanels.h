// The search panel (pnlSearch: the search text, options, kinds, the search button with its
// scope menu) and the result panel (pnlResult: the result label, the result tree, Cancel),
// with the controller that runs a search through the data layer's collector and worker.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>
#include <atomic>
#include <memory>

#include "notesdata/search/SearchData.h"
#include "notesdata/search/SearchHistory.h"
#include "notesdata/search/SearchThread.h"

namespace reader {

struct ReaderContext;
class SearchResultModel;

// The empty text of the result label.
QString emptyResultLabel();
// Text without its carriage returns and line feeds.
QString RemoveLineBreaks(const QString& text);
// The caption of the search button for a scope tag.
QString searchButtonCaption(int tag);

class SearchPanels : public QObject {
  Q_OBJECT
 public:
  explicit SearchPanels(ReaderContext& context);
  ~SearchPanels() override;

  QWidget* pnlSearch() const { return pnlSearch_; }
  QWidget* pnlResult() const { return pnlResult_; }

  QLineEdit* edtSearch;
  QCheckBox* cbWholeword;
  QCheckBox* cbMatchCase;
  QCheckBox* cbRegularExpr;
  QCheckBox* cbSearchContent;
  QCheckBox* cbSearchTitle;
  QCheckBox* cbSearchAttach;
  QPushButton* btnSearch;
  QToolButton* btnSearch2;
  QMenu* pmSearch;
  QMenu* pmSearchHis;
  QLabel* lblResult;
  QPushButton* btnSearchCancel;
  QTreeView* tvResult;

  // Global Search: shows the panels and puts the view's selected text into the search box.
  void EditSearchGlobalExecute();
  // Starts a search with scope `tag` (0 file, 1 notebook, 2 subtree, 3 item).
  void btnSearchClick(int tag);
  void btnSearchCancelClick();
  // Stops the worker and empties the results and the input (book closing).
  void reset();
  bool running() const { return worker_ && !worker_->Finished(); }
  const notesdata::TSearchHistory& history() const { return history_; }
  const notesdata::TSearchResults& results() const { return results_; }
  SearchResultModel& resultModel() const { return *model_; }

 private:
  void SetSearchButtonScope(int tag);
  void SearchFinished();
  void pmSearchHisPopup();
  void tvResultFocusChanged(const QModelIndex& index);

  ReaderContext& context_;
  QWidget* pnlSearch_;
  QWidget* pnlResult_;
  SearchResultModel* model_;
  notesdata::TSearchHistory history_;
  notesdata::TSearchInput input_;
  notesdata::TSearchResults results_;
  std::unique_ptr<notesdata::TSearchThread> worker_;
  std::atomic<bool> searchCancelled_{false};
};

}  // namespace reader
