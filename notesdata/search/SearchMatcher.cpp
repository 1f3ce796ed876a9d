// Matching rules of the search worker: hits in documents with the text around them, caption
// and attachment hits, the item rows, the counters and the label refreshes.
#include "notesdata/search/SearchMatcher.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <limits>
#include <optional>

#include "base/text/Utf16.h"

namespace notesdata {
namespace {

// The white space of "\s" without Unicode properties: space, tab, LF, VT, FF and CR. The text
// after a hit is cut at these only, whatever the options of the search pattern.
constexpr bool isWhiteSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

constexpr bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

int32_t clampToInt32(size_t value) {
  return static_cast<int32_t>(std::min<size_t>(value, std::numeric_limits<int32_t>::max()));
}

std::string cutText(std::u16string_view text) {
  return text::utf16ToUtf8(text::cutToUnits(text, kResultTextLimit));
}

// The record's text as the pattern may see it: most texts are valid UTF-16 and are used in
// place; the rare damaged one is matched as a repaired copy of the same length.
class Subject {
 public:
  explicit Subject(std::u16string_view text) : view_(text) {
    if (!text::isValidUtf16(text)) {
      repaired_ = text::sanitizeUtf16(text);
      view_ = *repaired_;
    }
  }
  // The view may point into the object itself.
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;
  std::u16string_view view() const { return view_; }

 private:
  std::optional<std::u16string> repaired_;
  std::u16string_view view_;
};

int64_t contributionOf(const TSearchData& record) {
  switch (record.Kind) {
    case TQVSearchKind::skNode:
      return static_cast<int64_t>(record.sPlainText.size());
    case TQVSearchKind::skCaption:
      return static_cast<int64_t>(record.sCaption.size());
    case TQVSearchKind::skAttach:
      return static_cast<int64_t>(record.sPlainText.size() + record.sComment.size());
  }
  return 0;
}

// The character that ends just before `end` of valid UTF-16 `text`; returns its length in
// units (0 at the start of the text) and stores the code point.
size_t characterBefore(std::u16string_view text, size_t end, char32_t& codePoint) {
  if (end == 0) return 0;
  const char16_t last = text[end - 1];
  if (isLowSurrogate(last) && end >= 2 && isHighSurrogate(text[end - 2])) {
    codePoint = 0x10000 + ((static_cast<char32_t>(text[end - 2]) - 0xD800) << 10) + (last - 0xDC00);
    return 2;
  }
  codePoint = last;
  return 1;
}

}  // namespace

std::u16string_view hitBeforeText(std::u16string_view subject, size_t matchStart) {
  size_t start = matchStart;
  size_t bytes = 0;  // of the run's UTF-8 form, the measure of its limit
  for (;;) {
    char32_t codePoint = 0;
    const size_t length = characterBefore(subject, start, codePoint);
    if (length == 0) break;
    bytes += text::utf8Length(codePoint);
    if (bytes > kBeforeMaxBytes || !u_isalpha(static_cast<UChar32>(codePoint))) break;
    start -= length;
  }
  return subject.substr(start, matchStart - start);
}

size_t lastWhiteSpaceOf(std::u16string_view subject) {
  for (size_t pos = subject.size(); pos > 0; --pos) {
    if (isWhiteSpace(subject[pos - 1])) return pos - 1;
  }
  return std::u16string_view::npos;
}

// The text after a hit ends at the last white space taken (at most ten, the last one taken
// being the first carriage return met); without any white space it is 15 characters. As the
// result is cut to 100 characters anyway, only white space inside that cut is looked for;
// `lastWhiteSpace` tells whether any lies beyond it, which keeps the work per hit small and
// independent of the length of the document.
std::u16string_view hitAfterText(std::u16string_view subject, size_t matchEnd, size_t lastWhiteSpace) {
  const std::u16string_view rest = subject.substr(std::min(matchEnd, subject.size()));
  const size_t boundary = text::cutToUnits(rest, kResultTextLimit).size();
  const bool moreBeyondBoundary =
      lastWhiteSpace != std::u16string_view::npos && lastWhiteSpace >= matchEnd + boundary;
  const auto nextWhiteSpace = [&](size_t from) {
    for (size_t pos = from; pos < boundary; ++pos) {
      if (isWhiteSpace(rest[pos])) return pos;
    }
    return std::u16string_view::npos;
  };

  size_t last = nextWhiteSpace(0);
  if (last == std::u16string_view::npos) {
    return moreBeyondBoundary ? rest.substr(0, boundary) : text::cutToUnits(rest, kAfterNoWhiteSpaceChars);
  }
  for (int taken = 1; rest[last] != u'\r' && taken < kAfterMaxWhiteSpace; ++taken) {
    const size_t next = nextWhiteSpace(last + 1);
    if (next == std::u16string_view::npos) {
      if (moreBeyondBoundary) return rest.substr(0, boundary);
      break;
    }
    last = next;
  }
  return rest.substr(0, last + 1);
}

TSearchMatcher::TSearchMatcher(TPerlRegEx& regExpr, const TFindOptions& options, const TSearchInput& input,
                               TSearchResults& results)
    : regExpr_(regExpr), options_(options), input_(input), results_(results) {}

void TSearchMatcher::NextPiece() {
  recordLengths_.clear();
  totalsPending_ = true;
}

void TSearchMatcher::CountTotals() const {
  if (!totalsPending_) return;
  totalsPending_ = false;
  recordLengths_.reserve(input_.size());
  for (const TSearchData& record : input_) {
    recordLengths_.push_back(contributionOf(record));
    totalLen_ += recordLengths_.back();
  }
}

bool TSearchMatcher::Run(const std::atomic<bool>& stop, const std::function<void()>& updateLabel) {
  CountTotals();
  // The flag also ends a match that is running when it is raised.
  regExpr_.SetStopFlag(&stop);
  struct Forget {
    TPerlRegEx& regEx;
    ~Forget() { regEx.SetStopFlag(nullptr); }
  } forget{regExpr_};
  regExpr_.EnableTimeBudget();
  for (size_t index = 0; index < input_.size(); ++index) {
    if (stop.load(std::memory_order_relaxed)) break;
    const TSearchData& record = input_[index];
    const int64_t recordStart = findLen_;
    bool ok = true;
    bool matched = false;
    switch (record.Kind) {
      case TQVSearchKind::skNode: {
        const Subject subject(record.sPlainText);
        ok = MatchDocument(record, subject.view(), stop, updateLabel);
        break;
      }
      case TQVSearchKind::skCaption: {
        const Subject subject(record.sCaption);
        ok = MatchOnce(record, subject.view(), matched);
        if (ok && matched) {
          ++count_;
          EnsureItemRow(record);
          updateLabel();
        }
        break;
      }
      case TQVSearchKind::skAttach: {
        const Subject name(record.sPlainText);
        ok = MatchOnce(record, name.view(), matched);
        std::u16string_view hitText = name.view();
        std::optional<Subject> comment;
        if (ok && !matched) {
          comment.emplace(record.sComment);
          ok = MatchOnce(record, comment->view(), matched);
          hitText = comment->view();
        }
        if (ok && matched) {
          auto row = std::make_unique<TSearchResultData>();
          row->Before = cutText(hitText);
          row->Kind = TQVSearchKind::skAttach;
          row->AttachID = record.AttachID;
          row->ImageIndex = row->SelectedIndex = record.ItemImgIdx;
          row->NoteID = record.NoteID;
          row->NodeID = record.ItemID;
          row->Count = ++count_;
          EnsureItemRow(record);
          AddHitRow(std::move(row), updateLabel);
        }
        break;
      }
    }
    if (!ok) {
      updateLabel();
      return false;
    }
    findLen_ = recordStart + recordLengths_[index];
  }
  updateLabel();
  return true;
}

bool TSearchMatcher::MatchDocument(const TSearchData& record, std::u16string_view subject,
                                   const std::atomic<bool>& stop, const std::function<void()>& updateLabel) {
  const int64_t recordStart = findLen_;
  const size_t lastWhiteSpace = lastWhiteSpaceOf(subject);
  size_t start = 0;
  while (!stop.load(std::memory_order_relaxed)) {
    const MatchOutcome outcome = regExpr_.Match(subject, start, true);
    if (outcome == MatchOutcome::kNoMatch || outcome == MatchOutcome::kCancelled) break;
    if (outcome == MatchOutcome::kFailed) {
      Fail(record);
      return false;
    }
    const size_t matchStart = regExpr_.MatchStart();
    const size_t matchEnd = regExpr_.MatchEnd();
    const std::u16string_view middle = subject.substr(matchStart, matchEnd - matchStart);

    auto row = std::make_unique<TSearchResultData>();
    if (!options_.WholeWord) row->Before = cutText(hitBeforeText(subject, matchStart));
    row->Middle = cutText(middle);
    row->After = cutText(hitAfterText(subject, matchEnd, lastWhiteSpace));
    row->MatchPos = clampToInt32(1 + matchStart);
    row->MatchLen = clampToInt32(middle.size());
    row->Count = ++count_;
    row->ImageIndex = row->SelectedIndex = record.ItemImgIdx;
    row->Kind = TQVSearchKind::skNode;
    row->NoteID = record.NoteID;
    row->NodeID = record.ItemID;
    findLen_ = recordStart + row->MatchPos + row->MatchLen;
    EnsureItemRow(record);
    AddHitRow(std::move(row), updateLabel);

    // Not-empty matches always move on; a match reported before its start (\K in a
    // lookaround) must not make the walk run in place.
    if (matchEnd > start) {
      start = matchEnd;
    } else {
      if (start >= subject.size()) break;
      ++start;
      if (start < subject.size() && isLowSurrogate(subject[start]) && isHighSurrogate(subject[start - 1]))
        ++start;
    }
  }
  return true;
}

bool TSearchMatcher::MatchOnce(const TSearchData& record, std::u16string_view subject, bool& matched) {
  const MatchOutcome outcome = regExpr_.Match(subject, 0, false);
  matched = outcome == MatchOutcome::kMatch;
  if (outcome == MatchOutcome::kFailed) {
    Fail(record);
    return false;
  }
  return true;
}

void TSearchMatcher::EnsureItemRow(const TSearchData& record) {
  if (haveItemRow_ && lastNoteID_ == record.NoteID && lastItemID_ == record.ItemID) return;
  ++hitItemCount_;
  auto row = std::make_unique<TSearchResultData>();
  row->Before = cutText(record.sCaption);
  row->ImageIndex = row->SelectedIndex = record.ItemImgIdx;
  row->Kind = TQVSearchKind::skCaption;
  row->NoteID = record.NoteID;
  row->NodeID = record.ItemID;
  results_.ResultItems.push_back(std::move(row));
  results_.ResultHits.emplace_back();
  haveItemRow_ = true;
  lastNoteID_ = record.NoteID;
  lastItemID_ = record.ItemID;
}

void TSearchMatcher::AddHitRow(std::unique_ptr<TSearchResultData> row,
                               const std::function<void()>& updateLabel) {
  results_.ResultHits.back().push_back(std::move(row));
  if (count_ % kLabelRefreshHits == 0) updateLabel();
}

void TSearchMatcher::Fail(const TSearchData& record) {
  errorMessage_ = "The search stopped at item " + std::to_string(record.ItemID) + " of notebook " +
                  std::to_string(record.NoteID) + ": " + regExpr_.ErrorText();
}

}  // namespace notesdata
