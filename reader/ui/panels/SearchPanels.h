// The search panel (pnlSearch: the search text, options, kinds, the search button with its
// scope menu) with the controller that runs a search through the data layer's collector and
// worker and shows it in the result panel (ResultPanel).
//
// A search is collected on this thread, letting the window process its events after every
// item; a start, a cancel or the closing of the book may arrive meanwhile. Only one
// collection runs at a time: a start during a collection is refused.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QTreeView>
#include <atomic>
#include <memory>

#include "notesdata/search/SearchData.h"
#include "notesdata/search/SearchThread.h"
#include "reader/ui/panels/SearchHistory.h"

namespace reader {

struct ReaderContext;
class ResultPanel;
class SearchResultModel;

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
  ResultPanel* pnlResult() const { return pnlResult_; }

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
  // The result panel's controls.
  QLabel* lblResult;
  QPushButton* btnSearchCancel;
  QTreeView* tvResult;
  // Esc while a search runs; F3 / Shift+F3 for the next / previous hit.
  QShortcut* cancelKey;
  QShortcut* nextHitKey;
  QShortcut* previousHitKey;

  // Global Search: shows the panels and puts the view's selected text into the search box.
  void EditSearchGlobalExecute();
  // Starts a search with scope `tag` (0 file, 1 notebook, 2 subtree, 3 item); refused (false)
  // while a collection runs.
  bool btnSearchClick(int tag);
  void btnSearchCancelClick();
  // Stops the worker and empties the results and the input (book closing).
  void reset();
  // Collecting or matching.
  bool running() const { return collecting_ || (worker_ && !worker_->Finished()); }
  bool collecting() const { return collecting_; }
  const TSearchHistory& history() const { return history_; }
  const notesdata::TSearchResults& results() const { return results_; }
  SearchResultModel& resultModel() const;
  const notesdata::TSearchInput& input() const { return input_; }

 private:
  void SetSearchButtonScope(int tag);
  void StartWorker(const QString& text, const notesdata::TFindOptions& options);
  void SearchFinished(const std::string& error);
  void updateKeys();
  void pmSearchHisPopup();
  void tvResultFocusChanged(const notesdata::TSearchResultData& row);

  ReaderContext& context_;
  QWidget* pnlSearch_;
  ResultPanel* pnlResult_;
  TSearchHistory history_;
  notesdata::TSearchInput input_;
  notesdata::TSearchResults results_;
  std::unique_ptr<notesdata::TSearchThread> worker_;
  std::atomic<bool> searchCancelled_{false};
  bool collecting_ = false;
  bool destroying_ = false;
};

}  // namespace reader
