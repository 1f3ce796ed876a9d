// SearchText, table-driven over one document: direction, case, whole words with the delimiter
// list, the start at the selection or caret, cells, tabs, hidden text and item boundaries.
#include <gtest/gtest.h>

#include "richdoc/viewops/DocumentSearch.h"
#include "tests/richdoc/viewops/ViewFixtures.h"

namespace richdoc {
namespace {

using namespace testing;

// Linear layout of the document (positions in brackets):
//   "The cat sat." [0,12)
//   CR [12] "category" [13,21) tab [21] "Cat-like" [22,30)
//   CR [30] table: cell0 CR [31] "r0c0" .. cell1 CR [36] "only in a cell" [37,51) closing [51]
//   CR [52] "hidden cat" [53,63) in the hidden style
//   CR [63] "a" [64] "b" [65] (two items)
void fill(TRVRootData& doc) {
  text(doc, u"The cat sat.");
  text(doc, u"category");
  tab(doc);
  text(doc, u"Cat-like", 0, sameLine());
  TRVTableItemInfo& grid = table(doc, 1, 2);
  cell(grid, 0, 1).Clear();
  text(cell(grid, 0, 1), u"only in a cell");
  text(doc, u"hidden cat", kHiddenStyle);
  text(doc, u"a");
  text(doc, u"b", 0, sameLine());
}

struct SearchCase {
  const char* name;
  std::u16string text;
  TRVSearchOptions options;
  int64_t selStart;
  int64_t selLength;
  int64_t expectedStart;  // -1: not found
};

constexpr auto kDown = TRVSearchOption::rvsroDown;
constexpr auto kCase = TRVSearchOption::rvsroMatchCase;
constexpr auto kWord = TRVSearchOption::rvsroWholeWord;

class DocumentSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(DocumentSearch, FindsTheExpectedHit) {
  TRVStyle style = viewStyle();
  TRVRootData doc(&style);
  fill(doc);
  LinearIndex index(doc);
  const SearchCase& c = GetParam();
  auto hit = SearchText(index, style, c.text, c.options, c.selStart, c.selLength);
  if (c.expectedStart < 0) {
    EXPECT_FALSE(hit.has_value());
  } else {
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->start, c.expectedStart);
    EXPECT_EQ(hit->length, int64_t(c.text.size()));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentSearch,
    ::testing::Values(SearchCase{"DownFromTheCaretAtTheStart", u"cat", {kDown}, 0, 0, 4},
                      SearchCase{"DownStartsAfterTheSelection", u"cat", {kDown}, 4, 3, 13},
                      SearchCase{"DownRestOfTheCurrentItemFirst", u"at", {kDown}, 6, 0, 9},
                      SearchCase{"MatchCaseSkipsOtherCase", u"Cat", {kDown, kCase}, 0, 0, 22},
                      SearchCase{"IgnoringCase", u"CAT", {kDown}, 14, 0, 22},
                      SearchCase{"WholeWordSkipsCategory", u"cat", {kDown, kWord}, 5, 0, 22},
                      SearchCase{"WholeWordHyphenIsADelimiter", u"like", {kDown, kWord}, 0, 0, 26},
                      SearchCase{"WholeWordRejectsPartOfAWord", u"ate", {kDown, kWord}, 0, 0, -1},
                      SearchCase{"DownFindsAWordOnlyInACell", u"cell", {kDown}, 0, 0, 47},
                      SearchCase{"UpFindsTheCellFromAfterTheTable", u"only", {}, 66, 0, 37},
                      SearchCase{"UpStartsBeforeTheSelection", u"cat", {}, 22, 3, 13},
                      SearchCase{"UpFromTheMiddleOfAnItem", u"cat", {}, 12, 0, 4},
                      SearchCase{"UpFindsNothingBeforeTheFirst", u"cat", {}, 4, 0, -1},
                      SearchCase{"ATabMatchesASingleTab", u"\t", {kDown}, 0, 0, 21},
                      SearchCase{"HiddenTextIsSkipped", u"hidden", {kDown}, 0, 0, -1},
                      SearchCase{"AHitCannotSpanItems", u"ab", {kDown}, 0, 0, -1},
                      SearchCase{"NothingAfterTheEnd", u"a", {kDown}, 66, 0, -1},
                      SearchCase{"EmptyTextFindsNothing", u"", {kDown}, 0, 0, -1}),
    [](const ::testing::TestParamInfo<SearchCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace richdoc
