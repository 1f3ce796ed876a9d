// Counters live per list style and level; a marker resets the levels below its own when the
// level asks for it (rvloLevelReset), and Reset on the marker restarts from its StartFrom.
#include "richdoc/viewops/ListNumbering.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "richdoc/model/TRVMarkerItemInfo.h"
#include "richdoc/model/TRVStyle.h"

namespace richdoc {

namespace {

// Widens each byte to one UTF-16 unit; used only for the ASCII digits and letters built below.
std::u16string ascii(const std::string& text) { return {text.begin(), text.end()}; }

// Greedy subtraction from the largest part down: 1994 takes m, cm, xc and iv, giving "mcmxciv".
std::u16string roman(int32_t value, bool upper) {
  static constexpr std::array<std::pair<int, const char*>, 13> kParts{{{1000, "m"},
                                                                       {900, "cm"},
                                                                       {500, "d"},
                                                                       {400, "cd"},
                                                                       {100, "c"},
                                                                       {90, "xc"},
                                                                       {50, "l"},
                                                                       {40, "xl"},
                                                                       {10, "x"},
                                                                       {9, "ix"},
                                                                       {5, "v"},
                                                                       {4, "iv"},
                                                                       {1, "i"}}};
  std::string out;
  for (const auto& [amount, letters] : kParts) {
    while (value >= amount) {
      out += letters;
      value -= amount;
    }
  }
  // Shifts the lowercase letters of kParts to uppercase.
  if (upper) std::transform(out.begin(), out.end(), out.begin(), [](char c) { return char(c - 'a' + 'A'); });
  return ascii(out);
}

// Bijective base 26 with no zero digit, built from the last letter. 26 gives "z". 27 gives "aa":
// 27 - 1 = 26 yields 'a' and 1, then 1 - 1 = 0 yields another 'a'.
std::u16string alpha(int32_t value, bool upper) {
  std::string out;
  while (value > 0) {
    --value;
    out.insert(out.begin(), char((upper ? 'A' : 'a') + value % 26));
    value /= 26;
  }
  return ascii(out);
}

// Kept per list style and indexed by level: the current counter, and whether that level has shown
// a marker since its last restart.
struct ListCounters {
  std::vector<int32_t> counter;
  std::vector<bool> started;
};

// Replaces "%N:s" (and "%s" for the own level) by the counters of levels 0..level.
std::u16string applyFormat(const std::u16string& format, const TRVListInfo& list,
                           const ListCounters& counters, int32_t level) {
  std::u16string out;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != u'%' || i + 1 >= format.size()) {
      out.push_back(format[i]);
      continue;
    }
    // Up to three digits name the level; with none, n stays -1 and the marker's own level is used.
    size_t j = i + 1;
    int32_t n = -1;
    while (j < format.size() && format[j] >= u'0' && format[j] <= u'9' && j - i < 4)
      n = std::max(n, 0) * 10 + (format[j++] - u'0');
    // An optional colon followed by 's' or 'd' completes the placeholder. A level above the
    // current one is consumed but prints nothing, so "%2:s" at level 1 produces nothing.
    if (j < format.size() && format[j] == u':') ++j;
    if (j < format.size() && (format[j] == u's' || format[j] == u'd')) {
      if (n < 0) n = level;
      if (n <= level) {
        // Each level's counter uses that level's own number type. For example, "%0:s.%1:s" at
        // level 1 with counters 3 and 2, the first level upper roman and the second decimal, gives
        // "III.2".
        const auto& levelStyle = list.Levels[static_cast<size_t>(n)];
        out += formatListCounter(counters.counter[static_cast<size_t>(n)], levelStyle.ListType);
      }
      i = j;
    } else if (format[i + 1] == u'%') {
      out.push_back(u'%');
      ++i;
    } else {
      out.push_back(format[i]);
    }
  }
  return out;
}

}  // namespace

bool isNumberedList(TRVListType type) {
  switch (type) {
    case TRVListType::rvlstDecimal:
    case TRVListType::rvlstLowerAlpha:
    case TRVListType::rvlstUpperAlpha:
    case TRVListType::rvlstLowerRoman:
    case TRVListType::rvlstUpperRoman:
    case TRVListType::rvlstImageListCounter:
      return true;
    default:
      return false;
  }
}

// Letters need a positive value and Roman numerals need 1 to 3999. Zero, negatives, larger values
// and all other types print in decimal through std::to_string.
std::u16string formatListCounter(int32_t value, TRVListType type) {
  switch (type) {
    case TRVListType::rvlstLowerAlpha:
    case TRVListType::rvlstUpperAlpha:
      if (value > 0) return alpha(value, type == TRVListType::rvlstUpperAlpha);
      break;
    case TRVListType::rvlstLowerRoman:
    case TRVListType::rvlstUpperRoman:
      if (value > 0 && value < 4000) return roman(value, type == TRVListType::rvlstUpperRoman);
      break;
    default:
      break;
  }
  return ascii(std::to_string(value));
}

void numberListMarkers(const LinearIndex& index, const TRVStyle& style) {
  // Counters are keyed by ListNo and kept for the whole walk, so a list keeps counting through
  // cells and across the paragraphs between its markers.
  std::map<int32_t, ListCounters> lists;
  for (const IndexedItem& entry : index.items()) {
    if (entry.item->StyleNo != kind::kListMarker) continue;
    auto& marker = static_cast<TRVMarkerItemInfo&>(*entry.item);
    // Every marker is cleared first, so one whose list style is missing or has no levels ends with
    // Counter 0 and no text.
    marker.Counter = 0;
    marker.DisplayString.clear();
    if (marker.ListNo < 0 || static_cast<size_t>(marker.ListNo) >= style.ListStyles.size()) continue;
    const TRVListInfo& list = style.ListStyles[static_cast<size_t>(marker.ListNo)];
    if (list.Levels.empty()) continue;
    // Marker levels are clamped into the style's levels, with at most kMaxListLevels of them; a
    // negative level becomes 0.
    const int32_t levels = std::min<int32_t>(static_cast<int32_t>(list.Levels.size()), kMaxListLevels);
    const int32_t level = std::clamp(marker.Level, 0, levels - 1);
    const TRVListLevel& levelStyle = list.Levels[static_cast<size_t>(level)];

    // The counter vectors are sized on the first marker of a list; later markers with the same
    // ListNo use the same style, so the size fits.
    ListCounters& counters = lists[marker.ListNo];
    if (counters.counter.empty()) {
      counters.counter.assign(static_cast<size_t>(levels), 0);
      counters.started.assign(static_cast<size_t>(levels), false);
    }
    auto at = static_cast<size_t>(level);
    // Reset restarts at the marker's StartFrom, a level not yet started takes the level's
    // StartFrom, and otherwise the level counts on. With StartFrom 1, markers at levels 0, 1, 1,
    // 0, 1 (where level 1 has rvloLevelReset) count 1, 1, 2, 2, 1.
    if (marker.Reset) {
      counters.counter[at] = marker.StartFrom;
    } else if (!counters.started[at]) {
      counters.counter[at] = levelStyle.StartFrom;
    } else {
      ++counters.counter[at];
    }
    counters.started[at] = true;
    // Levels below restart when a higher level counts on, unless they number continuously.
    for (size_t deeper = at + 1; deeper < counters.started.size(); ++deeper)
      if (list.Levels[deeper].Options.has(TRVListLevelOption::rvloLevelReset))
        counters.started[deeper] = false;
    // Levels above that never started count from their start value.
    for (size_t upper = 0; upper < at; ++upper) {
      // This gives "%0:s" a value when a marker opens at a deeper level first. The upper level
      // stays unstarted, so its own first marker still begins at StartFrom.
      if (!counters.started[upper]) counters.counter[upper] = list.Levels[upper].StartFrom;
    }

    marker.Counter = counters.counter[at];
    const std::u16string& format =
        levelStyle.FormatStringW.empty() ? levelStyle.FormatString : levelStyle.FormatStringW;
    // Levels that are neither numbered nor bullets get no display string.
    if (isNumberedList(levelStyle.ListType)) {
      marker.DisplayString = applyFormat(format, list, counters, level);
    } else if (levelStyle.ListType == TRVListType::rvlstBullet ||
               levelStyle.ListType == TRVListType::rvlstUnicodeBullet) {
      marker.DisplayString = format;
    }
  }
}

}  // namespace richdoc
