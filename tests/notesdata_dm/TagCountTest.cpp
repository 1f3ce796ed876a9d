// Tag counts in one pass against the statement they stand for: on random books, every count of
// GetTagCount equals the sum over the notebooks of "select Count(1) ... where tags like".
#include <gtest/gtest.h>

#include <random>

#include "dbengine/sql/TABSQuery.h"
#include "dbengine/sql/TextConversion.h"
#include "notesdata/records/TagString.h"
#include "tests/notesdata_dm/BookFixture.h"

namespace dmtest {
namespace {

// Tag texts built from pieces that LIKE treats specially or that sit next to the separators.
std::u16string randomTag(std::mt19937& random) {
  static const std::u16string pieces[] = {u"a", u"b",  u"%", u"_",   u" ", u"A",
                                          u"é", u"\\", u"'", u"a b", u"%a"};
  std::u16string tag;
  const int length = 1 + static_cast<int>(random() % 3);
  for (int i = 0; i < length; ++i) tag += pieces[random() % std::size(pieces)];
  return tag;
}

class TagCountTest : public BookFixture, public testing::WithParamInterface<uint32_t> {
 protected:
  // The statement path: one count per tag and notebook.
  std::vector<int64_t> countedByStatements(const std::vector<std::u16string>& tags) {
    std::vector<int64_t> counts;
    dbengine::TABSQuery query(dm->ABSDatabase);
    for (const std::u16string& tag : tags) {
      int64_t sum = 0;
      for (int32_t note : dm->GetTabIDList()) {
        query.SQL = "select Count(1) from table" + std::to_string(note) + " where tags like '" +
                    dbengine::utf16ToUtf8(notesdata::TagLikePattern(tag)) + "'";
        query.Open();
        sum += query.Fields(0).AsLargeInt();
        query.Close();
      }
      counts.push_back(sum);
    }
    return counts;
  }
};

TEST_P(TagCountTest, OnePassEqualsTheLikeStatements) {
  std::mt19937 random(GetParam());
  std::vector<std::u16string> names;
  for (int i = 0; i < 12; ++i) names.push_back(randomTag(random));

  NotesBook book;
  for (int32_t n = 1; n <= 3; ++n) {
    BookNotebook note = notebook(n, n, u"N");
    for (int32_t i = 1; i <= 25; ++i) {
      BookItem it = item(n * 100 + i, 0, i, u"item");
      for (const std::u16string& name : names)
        if (random() % 4 == 0) it.Tags.push_back(name);
      note.Items.push_back(it);
    }
    book.Notebooks.push_back(note);
  }
  open(book);

  // The head's list may name tags no item has, and the query side only sees valid ones.
  std::vector<std::u16string> asked = names;
  asked.push_back(u"zz");
  asked.push_back(u"%");
  asked.push_back(u"_");
  EXPECT_EQ(dm->GetTagCount(asked), countedByStatements(asked));
}

INSTANTIATE_TEST_SUITE_P(RandomBooks, TagCountTest, testing::Values(1u, 2u, 3u, 4u, 5u, 6u),
                         [](const testing::TestParamInfo<uint32_t>& param) {
                           return "seed" + std::to_string(param.param);
                         });

}  // namespace
}  // namespace dmtest
