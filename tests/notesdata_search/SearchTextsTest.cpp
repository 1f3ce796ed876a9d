// Search labels, button captions, the fields and scope numbers, and the history of strings.
#include <gtest/gtest.h>

#include "notesdata/search/FindOptions.h"
#include "notesdata/search/SearchHistory.h"
#include "notesdata/search/SearchTexts.h"

namespace notesdata {
namespace {

TEST(SearchTexts, LabelAndCaptions) {
  EXPECT_EQ(formatSearchLabel("", 0, 0), "Search \"\" (0 hits in 0 items)");
  EXPECT_EQ(formatSearchLabel("a \"b\"", 66, 3), "Search \"a \"b\"\" (66 hits in 3 items)");
  EXPECT_EQ(searchButtonCaption(searchScopeFromTag(1)), "Search Tab");
  EXPECT_EQ(searchButtonCaption(searchScopeFromTag(2)), "Search Subtree");
  EXPECT_EQ(searchButtonCaption(searchScopeFromTag(3)), "Search Item");
  EXPECT_EQ(searchButtonCaption(searchScopeFromTag(0)), "Search File");
  EXPECT_EQ(searchButtonCaption(searchScopeFromTag(9)), "Search File");
}

TEST(SearchTexts, FieldsFromTheCheckBoxes) {
  EXPECT_EQ(searchFieldsFromBoxes(false, false, false), kSearchContent);
  EXPECT_EQ(searchFieldsFromBoxes(false, true, true), kSearchTitles | kSearchAttachments);
  EXPECT_EQ(normalizeSearchFields(8), kSearchContent);
}

TEST(SearchHistory, MostRecentFirstWithoutDuplicatesKeepingFirstSpelling) {
  TSearchHistory history;
  history.Add("Alpha");
  history.Add("beta");
  history.Add("alpha");
  EXPECT_EQ(history.Items(), (std::vector<std::string>{"Alpha", "beta"}));
  history.Add("ÉTÉ");
  history.Add("été");
  history.Add("BETA");
  EXPECT_EQ(history.Items(), (std::vector<std::string>{"beta", "ÉTÉ", "Alpha"}));
  history.Clear();
  EXPECT_TRUE(history.Items().empty());
}

}  // namespace
}  // namespace notesdata
