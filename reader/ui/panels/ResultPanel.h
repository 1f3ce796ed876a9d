// The result panel (pnlResult): the result label, the two-level result tree over the search's
// result lists, the progress of a running search and its Cancel button, and the walk through
// the hits (F3 / Shift+F3 and the arrow keys).
#pragma once

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeView>
#include <QWidget>

#include "notesdata/search/SearchData.h"

namespace reader {

class CategoryImages;
class SearchResultModel;

// The empty text of the result label.
QString emptyResultLabel();

class ResultPanel : public QWidget {
  Q_OBJECT
 public:
  ResultPanel(const notesdata::TSearchResults& results, const CategoryImages& images,
              QWidget* parent = nullptr);

  QLabel* lblResult;
  QTreeView* tvResult;
  QProgressBar* pbSearch;
  QPushButton* btnSearchCancel;
  SearchResultModel& model() const { return *model_; }

  // A search starts: "Preparing search...", Cancel and the progress shown, rows gone.
  void searchStarted();
  // Collection progress: `items` items read so far.
  void itemsCollected(int items);
  // Matching progress in percent of the collected text.
  void matchingProgress(int percent);
  // The search ended (finished, cancelled or failed): shows the rows the lists hold now
  // (none when `showRows` is false) and hides Cancel and the progress.
  void searchEnded(bool showRows);
  // No results: empty tree and the empty label.
  void clear();

  // Focuses the next (or previous) hit after the focused row: hit rows, and item rows that
  // have none (caption hits). Returns false at the end of the list.
  bool focusNextHit(bool forward);

 signals:
  // A row became the focused one (tvResultFocusChanged).
  void rowFocused(const notesdata::TSearchResultData& row);
  // The collection has read `items` items.
  void collected(int items);

 private:
  void keepSelectionOnOneLevel(const QModelIndex& current);

  SearchResultModel* model_;
  QElapsedTimer sinceProgress_;
};

}  // namespace reader
