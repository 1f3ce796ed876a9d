// The matching stage of a search: runs the prepared pattern over the search input and fills
// the two-level result lists. It runs on the search worker (see TSearchThread) but knows
// nothing about threads, which keeps every matching rule testable on the calling thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "notesdata/search/FindOptions.h"
#include "notesdata/search/PerlRegEx.h"
#include "notesdata/search/SearchData.h"

namespace notesdata {

// A hit's `Before` is the run of letters just before the match, of at most this many bytes of
// its UTF-8 form.
inline constexpr size_t kBeforeMaxBytes = 20;
// `After` ends at the last of at most this many white-space characters...
inline constexpr int kAfterMaxWhiteSpace = 10;
// ...or, when the rest of the text has no white space, holds this many characters.
inline constexpr size_t kAfterNoWhiteSpaceChars = 15;
// The label is refreshed after every this many document or attachment hits.
inline constexpr int32_t kLabelRefreshHits = 66;

class TSearchMatcher {
 public:
  // `regExpr`, `input` and `results` must outlive the matcher; `results` receives the rows.
  TSearchMatcher(TPerlRegEx& regExpr, const TFindOptions& options, const TSearchInput& input,
                 TSearchResults& results);

  // Matches every record in order until done or `stop` is raised (checked after every hit and
  // every record, and inside a running match). Every match call has the pattern's time budget. `updateLabel`
  // is called when the result label is due for a refresh. Returns false when a record made the pattern fail
  // (see ErrorMessage); the rows found before it are kept.
  bool Run(const std::atomic<bool>& stop, const std::function<void()>& updateLabel);

  // For input that arrives in pieces: the caller refills the same input with the next records
  // and calls this before Run. Counters, the last item row and the progress total carry on, so
  // the pieces give the rows one run over all of them would give. Rows already handed on may
  // be removed from the results between pieces once their item is complete.
  void NextPiece();

  int32_t Count() const { return count_; }
  int32_t HitItemCount() const { return hitItemCount_; }
  // Progress in characters: TotalLen covers the whole input, FindLen grows while matching.
  // The total is counted when first asked for or when Run starts, so that a worker counts it
  // on its own thread (a hundred megabytes of text take a noticeable time).
  // Kept 64-bit: a book of a few tens of millions of characters would overflow 32 bits in
  // the percentage computation.
  int64_t TotalLen() const {
    CountTotals();
    return totalLen_;
  }
  int64_t FindLen() const { return findLen_; }
  const std::string& ErrorMessage() const { return errorMessage_; }

 private:
  bool MatchDocument(const TSearchData& record, std::u16string_view subject, const std::atomic<bool>& stop,
                     const std::function<void()>& updateLabel);
  bool MatchOnce(const TSearchData& record, std::u16string_view subject, bool& matched);
  void EnsureItemRow(const TSearchData& record);
  void AddHitRow(std::unique_ptr<TSearchResultData> row, const std::function<void()>& updateLabel);
  void Fail(const TSearchData& record);
  void CountTotals() const;

  TPerlRegEx& regExpr_;
  TFindOptions options_;
  const TSearchInput& input_;
  TSearchResults& results_;
  int32_t count_ = 0;
  int32_t hitItemCount_ = 0;
  mutable int64_t totalLen_ = 1;
  mutable bool totalsPending_ = true;
  int64_t findLen_ = 0;
  bool haveItemRow_ = false;
  int32_t lastNoteID_ = 0;
  int32_t lastItemID_ = 0;
  std::string errorMessage_;
  mutable std::vector<int64_t> recordLengths_;  // each record's share of TotalLen
};

// Text pieces of a document hit, exposed for tests: offsets in units of valid UTF-16 `subject`.
std::u16string_view hitBeforeText(std::u16string_view subject, size_t matchStart);
std::u16string_view hitAfterText(std::u16string_view subject, size_t matchEnd, size_t lastWhiteSpace);

// Position of the last white-space character of `subject` (std::u16string_view::npos if none).
size_t lastWhiteSpaceOf(std::u16string_view subject);

}  // namespace notesdata
