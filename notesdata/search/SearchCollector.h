// The collection stage of a search: turns every item in scope into plain-text records of the
// search input, on the main thread, letting the user interface breathe after every item.
#pragma once

#include <atomic>
#include <functional>

#include "notesdata/search/FindOptions.h"
#include "notesdata/search/SearchData.h"
#include "notesdata/search/SearchSource.h"

namespace notesdata {

enum class CollectOutcome {
  kCompleted,
  kCancelled,  // the cancel flag was raised; the input was emptied
  kBusy,       // a collection was already running (re-entered from processMessages)
};

class TSearchCollector {
 public:
  // The source and the tree are used during CollectSearchInput only and must outlive it.
  TSearchCollector(SearchBookSource& source, const SearchTreeScope& tree);

  // Empties `input` and fills it with the records of `fields` for the items in `scope`.
  // `processMessages` runs after every item; when `searchCancelled` is raised then (or
  // before), both walks stop, `input` is emptied and kCancelled is returned. A call made
  // while a collection runs (from inside processMessages) changes nothing and returns kBusy.
  // Engine errors propagate; `input` then holds what was collected before the error.
  CollectOutcome CollectSearchInput(TSearchInput& input, SearchFields fields, SearchScope scope,
                                    const TFindOptions& options, const std::atomic<bool>& searchCancelled,
                                    const std::function<void()>& processMessages);

 private:
  SearchBookSource& source_;
  const SearchTreeScope& tree_;
  bool collecting_ = false;
};

}  // namespace notesdata
