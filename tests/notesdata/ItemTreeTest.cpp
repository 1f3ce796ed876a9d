// Linking item rows into the notebook tree.
#include <gtest/gtest.h>

#include "notesdata/records/ItemTree.h"

namespace notesdata {
namespace {

using Rows = std::vector<ItemLink>;
using Ids = std::vector<int32_t>;

// Maps row indexes to their IDs so expectations read as IDs.
Ids idsOf(const Rows& rows, const std::vector<size_t>& nodes) {
  Ids ids;
  for (size_t n : nodes) ids.push_back(rows[n].ID);
  return ids;
}

// The tree as text: "id(children...)" for each root, e.g. "1(2(4)3)".
std::string shape(const Rows& rows, const ItemForest& forest) {
  std::string out;
  // Held in a std::function so the lambda can call itself for each child.
  std::function<void(size_t)> node = [&](size_t n) {
    out += std::to_string(rows[n].ID);
    if (forest.children(n).empty()) return;
    out += '(';
    for (size_t c : forest.children(n)) {
      // A space separates siblings, but none follows the opening '('.
      if (out.back() != '(') out += ' ';
      node(c);
    }
    out += ')';
  };
  // Roots are separated by spaces, e.g. "5(7) 6".
  for (size_t r : forest.roots) {
    if (!out.empty()) out += ' ';
    node(r);
  }
  return out;
}

struct TreeCase {
  const char* name;
  Rows rows;  // in ItemOrder
  const char* expected;
};

class BuildItemTreeTest : public ::testing::TestWithParam<TreeCase> {};

TEST_P(BuildItemTreeTest, Links) {
  const auto& rows = GetParam().rows;
  auto forest = BuildItemTree(rows);
  EXPECT_EQ(shape(rows, forest), GetParam().expected);
  // Every row appears exactly once in tree order.
  EXPECT_EQ(forest.treeOrder().size(), rows.size());
}

// From the expected strings: children keep row order, not ID order; a parent ID that matches no
// row leaves the row on top; a repeated ID leaves the later row as a root of its own; and a cycle
// is cut so that one member stays on top, e.g. 2 in twoCycle.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuildItemTreeTest,
    ::testing::Values(
        TreeCase{"empty", {}, ""}, TreeCase{"basic", {{1, 0}, {2, 1}, {3, 1}, {4, 2}}, "1(2(4) 3)"},
        TreeCase{"childBeforeParent", {{4, 2}, {3, 1}, {2, 1}, {1, 0}}, "1(3 2(4))"},
        TreeCase{"unknownParentStaysTop", {{5, 99}, {6, 0}, {7, 5}}, "5(7) 6"},
        TreeCase{"selfParent", {{1, 1}, {2, 1}}, "1(2)"}, TreeCase{"twoCycle", {{1, 2}, {2, 1}}, "2(1)"},
        TreeCase{"threeCycleWithTail", {{1, 3}, {2, 1}, {3, 2}, {4, 3}}, "3(1(2) 4)"},
        TreeCase{"duplicateIdFirstWins", {{1, 0}, {1, 0}, {2, 1}}, "1(2) 1"},
        TreeCase{"siblingsKeepRowOrder", {{10, 0}, {30, 10}, {20, 10}, {40, 10}}, "10(30 20 40)"},
        TreeCase{"negativeIds", {{-1, 0}, {-2, -1}}, "-1(-2)"},
        // IDs spread too far for a table indexed by ID.
        TreeCase{"sparseIds",
                 {{2000000000, 0}, {-2000000000, 2000000000}, {7, -2000000000}, {900000, 8}},
                 "2000000000(-2000000000(7)) 900000"},
        TreeCase{"sparseDuplicateIdFirstWins", {{5, 0}, {900000, 0}, {5, 0}, {7, 5}}, "5(7) 900000 5"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(BuildItemTree, DeepChainsInBothOrders) {
  const int32_t depth = 200000;
  Rows downward;  // each row's parent comes before it
  Rows upward;    // each row's parent comes after it
  // Downward lists each parent before its child, upward the reverse; both form one chain with ID 1
  // at the top and 200000 deepest.
  for (int32_t i = 1; i <= depth; ++i) downward.push_back({i, i - 1});
  for (int32_t i = depth; i >= 1; --i) upward.push_back({i, i - 1});
  for (const Rows* rows : {&downward, &upward}) {
    auto forest = BuildItemTree(*rows);
    ASSERT_EQ(forest.roots.size(), 1u);
    EXPECT_EQ((*rows)[forest.roots[0]].ID, 1);
    auto order = forest.treeOrder();
    ASSERT_EQ(order.size(), rows->size());
    EXPECT_EQ((*rows)[order.back()].ID, depth);
    // The deepest ID is found at the last position of tree order.
    EXPECT_EQ(forest.findInTreeOrder(*rows, depth), order.back());
  }
}

TEST(BuildItemTree, LongCycleLeavesOneRowOnTop) {
  Rows rows;
  const int32_t length = 50000;
  // Each row points to the next and the last to row 1, one cycle of 50000; as in twoCycle, the
  // last row ends on top.
  for (int32_t i = 1; i <= length; ++i) rows.push_back({i, i == length ? 1 : i + 1});
  auto forest = BuildItemTree(rows);
  ASSERT_EQ(forest.roots.size(), 1u);
  EXPECT_EQ(rows[forest.roots[0]].ID, length);
  EXPECT_EQ(forest.treeOrder().size(), rows.size());
}

TEST(ItemForest, TreeOrderAndSearch) {
  // ID 2 appears twice, under 1 and under 3; row {4, 2} hangs under the first, row 1.
  Rows rows{{1, 0}, {2, 1}, {3, 0}, {4, 2}, {2, 3}};
  auto forest = BuildItemTree(rows);
  EXPECT_EQ(idsOf(rows, forest.treeOrder()), (Ids{1, 2, 4, 3, 2}));
  // Search returns the first match in tree order: row index 1.
  EXPECT_EQ(forest.findInTreeOrder(rows, 2), 1u);
  // An ID that is not found gives the kNoParent sentinel.
  EXPECT_EQ(forest.findInTreeOrder(rows, 9), ItemForest::kNoParent);
}

TEST(ItemForest, SubtreeIsTheRowsBelowInTreeOrder) {
  Rows rows{{1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 4}, {6, 0}, {7, 3}};  // 1(2(4(5)) 3(7)) 6
  auto forest = BuildItemTree(rows);
  // subtree leaves out the node itself and lists its descendants in tree order; a leaf gives an
  // empty list, and an index past the rows throws.
  EXPECT_EQ(idsOf(rows, forest.subtree(0)), (Ids{2, 4, 5, 3, 7}));
  EXPECT_EQ(idsOf(rows, forest.subtree(1)), (Ids{4, 5}));
  EXPECT_TRUE(forest.subtree(5).empty());
  EXPECT_THROW(forest.subtree(rows.size()), std::out_of_range);

  // A chain deeper than any call stack would allow.
  Rows chain;
  for (int32_t i = 1; i <= 200000; ++i) chain.push_back({i, i - 1});
  EXPECT_EQ(BuildItemTree(chain).subtree(0).size(), chain.size() - 1);
}

TEST(ItemNodeCaption, UnescapesAndCuts) {
  EXPECT_EQ(ItemNodeCaption(u"Bob\\ss"), u"Bob's");
  std::u16string longCaption(150, u'x');
  // Captions are cut to 100 UTF-16 units.
  EXPECT_EQ(ItemNodeCaption(longCaption), std::u16string(100, u'x'));
  // The cut applies to the unescaped text.
  std::u16string escaped;
  for (int i = 0; i < 100; ++i) escaped += u"\\s";
  // 200 units of escapes unescape to 100 apostrophes, all kept.
  EXPECT_EQ(ItemNodeCaption(escaped), std::u16string(100, u'\''));
  // A surrogate pair across the cut is dropped whole.
  std::u16string pair = std::u16string(99, u'a') + u"\U0001F600";
  // 99 units plus a two-unit pair make 101; cutting at 100 would split the pair, so the pair is
  // dropped whole.
  EXPECT_EQ(ItemNodeCaption(pair), std::u16string(99, u'a'));
}

}  // namespace
}  // namespace notesdata
