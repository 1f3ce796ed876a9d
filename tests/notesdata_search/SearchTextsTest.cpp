// The search label and the fields and scope numbers.
#include <gtest/gtest.h>

#include "notesdata/search/FindOptions.h"
#include "notesdata/search/SearchTexts.h"

namespace notesdata {
namespace {

TEST(SearchTexts, Label) {
  // The label puts the search text between quotes as given, without escaping any quotes inside it.
  // Zero counts still print as plain numbers.
  EXPECT_EQ(formatSearchLabel("", 0, 0), "Search \"\" (0 hits in 0 items)");
  EXPECT_EQ(formatSearchLabel("a \"b\"", 66, 3), "Search \"a \"b\"\" (66 hits in 3 items)");
}

TEST(SearchTexts, ScopeFromTheTag) {
  // Only tags 1 to 3 pick a narrower scope. Tag 0 and any unknown tag, such as 9, fall back to all
  // notebooks.
  EXPECT_EQ(searchScopeFromTag(1), SearchScope::kNotebook);
  EXPECT_EQ(searchScopeFromTag(2), SearchScope::kSubtree);
  EXPECT_EQ(searchScopeFromTag(3), SearchScope::kItem);
  EXPECT_EQ(searchScopeFromTag(0), SearchScope::kAllNotebooks);
  EXPECT_EQ(searchScopeFromTag(9), SearchScope::kAllNotebooks);
}

TEST(SearchTexts, FieldsFromTheCheckBoxes) {
  // With no box ticked the fields are expected to be content alone. Likewise, the unknown value 8
  // normalizes to content.
  EXPECT_EQ(searchFieldsFromBoxes(false, false, false), kSearchContent);
  EXPECT_EQ(searchFieldsFromBoxes(false, true, true), kSearchTitles | kSearchAttachments);
  EXPECT_EQ(normalizeSearchFields(8), kSearchContent);
}

}  // namespace
}  // namespace notesdata
