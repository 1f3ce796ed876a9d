// Case folding is per UTF-16 unit through ICU's simple case folding, which keeps lengths, so a
// hit's offsets in the folded text are its offsets in the item.
#include "richdoc/viewops/DocumentSearch.h"

#include <unicode/uchar.h>

#include <string>

#include "richdoc/model/TRVRectItemInfo.h"
#include "richdoc/model/TRVStyle.h"
#include "richdoc/viewops/Delimiters.h"

namespace richdoc {

namespace {

// Each UTF-16 unit is replaced by exactly one unit, so folded text keeps the original's length.
// Surrogate halves are left as they are. With matchCase the copy is returned unchanged.
std::u16string folded(std::u16string_view text, bool matchCase) {
  std::u16string out(text);
  if (!matchCase)
    for (char16_t& ch : out)
      if (ch < 0xD800 || ch > 0xDFFF) ch = static_cast<char16_t>(u_foldCase(ch, U_FOLD_CASE_DEFAULT));
  return out;
}

// Text items are hidden through the rvteoHidden option of the text style found from StyleNo and
// ParaNo, and a missing style counts as visible. Other items are hidden only through the Hidden
// flag of TRVNonTextItemInfo.
bool hidden(const IndexedItem& entry, const TRVStyle& style) {
  const TCustomRVItemInfo& item = *entry.item;
  if (item.isText()) {
    const TFontInfo* font = style.textStyleFor(item.StyleNo, item.ParaNo);
    return font && font->Options.has(TRVTextOption::rvteoHidden);
  }
  const auto* nonText = dynamic_cast<const TRVNonTextItemInfo*>(&item);
  return nonText && nonText->Hidden;
}

// This checks the unfolded text, which works because folding keeps offsets. The item's own start
// and end count as boundaries, so a word cut by an item edge still matches as a whole word.
bool wholeWordAt(std::u16string_view text, size_t at, size_t length) {
  if (at > 0 && !isDelimiter(text[at - 1])) return false;
  if (at + length < text.size() && !isDelimiter(text[at + length])) return false;
  return true;
}

// The first (down) or last (up) match in `haystack` within [from, to) of item-relative offsets.
std::optional<size_t> findIn(std::u16string_view original, const std::u16string& haystack,
                             const std::u16string& needle, size_t from, size_t to, bool down,
                             bool wholeWord) {
  // An empty needle, a range past the haystack or a range shorter than the needle can hold no
  // match.
  if (needle.empty() || to > haystack.size() || from > to || to - from < needle.size()) return std::nullopt;
  if (down) {
    // After a match that fails the whole-word test, the search resumes one unit later, so
    // overlapping matches are tried: "aa" in "aaa" is tried at 0, then at 1.
    for (size_t at = haystack.find(needle, from); at != std::u16string::npos && at + needle.size() <= to;
         at = haystack.find(needle, at + 1))
      if (!wholeWord || wholeWordAt(original, at, needle.size())) return at;
  } else {
    // This is the last start that still fits before `to`: with to = 10 and a 3-unit needle, rfind
    // begins at 7.
    size_t at = to - needle.size();
    while (true) {
      at = haystack.rfind(needle, at);
      if (at == std::u16string::npos || at < from) break;
      if (!wholeWord || wholeWordAt(original, at, needle.size())) return at;
      // Stops before decrementing past zero, which would wrap the unsigned offset.
      if (at == 0) break;
      --at;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<SearchHit> SearchText(const LinearIndex& index, const TRVStyle& style, std::u16string_view text,
                                    TRVSearchOptions options, int64_t selStart, int64_t selLength) {
  if (text.empty() || index.size() == 0) return std::nullopt;
  const bool down = options.has(TRVSearchOption::rvsroDown);
  const bool matchCase = options.has(TRVSearchOption::rvsroMatchCase);
  const bool wholeWord = options.has(TRVSearchOption::rvsroWholeWord);
  const std::u16string needle = folded(text, matchCase);

  // Down searches from the selection's end and up from its start; a negative length counts as a
  // caret.
  int64_t origin = down ? selStart + std::max<int64_t>(selLength, 0) : selStart;
  if (options.has(TRVSearchOption::rvsroFromStart)) origin = down ? 0 : index.length();
  const auto count = static_cast<int64_t>(index.size());
  // The entry holding the origin: its rest is searched first.
  int64_t first = index.entryAt(origin);
  if (first < 0) return std::nullopt;

  // Table entries are not text, so they are skipped, and their cells, which follow them in the
  // index, are searched in turn.
  for (int64_t i = first; i >= 0 && i < count; i += down ? 1 : -1) {
    const IndexedItem& entry = index[size_t(i)];
    const TCustomRVItemInfo& item = *entry.item;
    if (hidden(entry, style)) continue;
    if (item.StyleNo == kind::kTab) {
      if (needle != u"\t") continue;
      // A tab counts only when it lies wholly on the searched side of the origin.
      const bool after = down ? entry.start >= origin : entry.end() <= origin;
      if (after) return SearchHit{entry.start, 1};
      continue;
    }
    if (!item.isText()) continue;
    const std::u16string_view original = item.ItemText;
    // The part of the item on the searched side of the origin.
    size_t from = 0;
    size_t to = original.size();
    // In the entry holding the origin only part of the item is searched. An item from 100 of
    // length 20 with origin 105 is searched from offset 5 going down, or in [0, 5) going up;
    // entries past the origin get the whole item.
    if (down && origin > entry.start) from = size_t(std::min<int64_t>(origin - entry.start, int64_t(to)));
    if (!down && origin < entry.end()) to = size_t(std::max<int64_t>(origin - entry.start, 0));
    if (from >= to) continue;
    // Folding is done per item, and only once the item has a non-empty range to search.
    const std::u16string haystack = folded(original, matchCase);
    if (auto at = findIn(original, haystack, needle, from, to, down, wholeWord))
      return SearchHit{entry.start + int64_t(*at), int64_t(needle.size())};
  }
  return std::nullopt;
}

}  // namespace richdoc
