// List marker counters and display strings; word bounds for double-click selection.
#include <gtest/gtest.h>

#include "richdoc/viewops/Delimiters.h"
#include "richdoc/viewops/ListNumbering.h"
#include "tests/richdoc/viewops/ViewFixtures.h"

namespace richdoc {
namespace {

using namespace testing;

// Builds a marker item from the given list number, level, reset flag and start value and appends
// it to `doc`. The test keeps the returned references and reads each marker's DisplayString after
// numbering.
TRVMarkerItemInfo& marker(TCustomRVData& doc, int32_t listNo, int32_t level, bool reset = false,
                          int32_t startFrom = 1) {
  auto item = std::make_unique<TRVMarkerItemInfo>();
  item->ListNo = listNo;
  item->Level = level;
  item->Reset = reset;
  item->StartFrom = startFrom;
  return static_cast<TRVMarkerItemInfo&>(doc.addItem(std::move(item)));
}

// Three levels: decimal, lower-alpha and upper-Roman starting at 4. The expected strings in the
// next test show that "%N:s" is filled with the counter of level N. For example, the first
// second-level marker under top-level 1 reads "1.a)".
TRVListInfo numberedList() {
  TRVListInfo list;
  TRVListLevel top;
  top.ListType = TRVListType::rvlstDecimal;
  top.FormatString = u"%0:s.";
  TRVListLevel second;
  second.ListType = TRVListType::rvlstLowerAlpha;
  second.FormatString = u"%0:s.%1:s)";
  TRVListLevel third;
  third.ListType = TRVListType::rvlstUpperRoman;
  third.FormatString = u"%2:s";
  third.StartFrom = 4;
  list.Levels = {top, second, third};
  return list;
}

// Traced through the expected strings: two level-1 markers give "1.a)" and "1.b)". The next
// top-level marker gives "2." and restarts level 1, so the following level-1 marker is "2.a)".
// Level 2 starts at 4, giving "IV". A top-level marker with Reset and StartFrom 7 shows "7.". The
// one-level list 1 gives a middle dot. Level 100000 takes the last level, whose counter starts
// again at "IV". List 5 gives an empty string.
TEST(ListNumbering, CountsLevelsResetsDeeperLevelsAndHonoursReset) {
  TRVStyle style = viewStyle();
  style.ListStyles.push_back(numberedList());
  TRVListInfo bullets;
  bullets.Levels.resize(1);
  style.ListStyles.push_back(bullets);
  TRVRootData doc(&style);
  std::vector<TRVMarkerItemInfo*> markers{
      &marker(doc, 0, 0),      &marker(doc, 0, 1), &marker(doc, 0, 1),          &marker(doc, 0, 0),
      &marker(doc, 0, 1),      &marker(doc, 0, 2), &marker(doc, 0, 0, true, 7), &marker(doc, 1, 0),
      &marker(doc, 0, 100000),  // far beyond the levels: shown as the last level
      &marker(doc, 5, 0),       // no such list
  };
  // Numbering walks a LinearIndex of the document, so markers are counted in their linear order.
  numberListMarkers(LinearIndex(doc), style);
  const std::vector<std::u16string> expected{u"1.", u"1.a)", u"1.b)",   u"2.", u"2.a)",
                                             u"IV", u"7.",   u"\u00B7", u"IV", u""};
  for (size_t i = 0; i < markers.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(markers[i]->DisplayString, expected[i]);
  }
}

// For lower-alpha, 26 is "z", 27 is "aa" and 28 is "ab". For counters of zero or below, the Roman
// and alphabetic forms give the plain decimal number.
TEST(ListNumbering, CounterFormats) {
  EXPECT_EQ(formatListCounter(28, TRVListType::rvlstLowerAlpha), u"ab");
  EXPECT_EQ(formatListCounter(1994, TRVListType::rvlstUpperRoman), u"MCMXCIV");
  EXPECT_EQ(formatListCounter(0, TRVListType::rvlstLowerRoman), u"0");
  EXPECT_EQ(formatListCounter(-3, TRVListType::rvlstUpperAlpha), u"-3");
}

// Positions in the text: "say" is 0..3, the opening curly quote is at 4, "hello" is 5..10, "world"
// is 13..18, "\r" is at 18, "next" is 19..23, the tab is at 23 and "tab" is 24..27. A caret just
// after a word (3, 18) still selects that word. The curly quotes act as delimiters. Position 100,
// past the end, is clamped to the last word.
TEST(WordAt, StopsAtDelimitersBreaksAndObjects) {
  const std::u16string text = u"say \u201Chello\u201D, world\rnext\ttab";
  struct Case {
    int64_t position;
    std::u16string word;
  };
  for (const Case& c :
       {Case{0, u"say"}, Case{2, u"say"}, Case{3, u"say"}, Case{6, u"hello"}, Case{14, u"world"},
        Case{18, u"world"}, Case{19, u"next"}, Case{25, u"tab"}, Case{100, u"tab"}}) {
    SCOPED_TRACE(c.position);
    WordRange range = wordAt(text, c.position);
    EXPECT_EQ(text.substr(size_t(range.start), size_t(range.end - range.start)), c.word);
  }
  // Position 2 is the comma between two spaces, which touches no word, so the range is empty.
  EXPECT_EQ(wordAt(u"a , b", 2).end - wordAt(u"a , b", 2).start, 0);
}

}  // namespace
}  // namespace richdoc
