// The tree rows read straight from an item table against the ordered statement they stand
// for: on random books of each structure version, every field and the order (ties in ItemOrder
// keep their scan order) are the same.
#include <gtest/gtest.h>

#include <random>

#include "dbengine/sql/TABSQuery.h"
#include "tests/notesdata_dm/BookFixture.h"

namespace dmtest {
namespace {

// One parameter set: the structure version the book is written with and the seed that makes its
// random items reproducible.
struct Case {
  int32_t version;
  uint32_t seed;
};

// Compares GetItemTreeRows with rows read through an SQL statement on the same open database, for
// two notebooks of forty random items each.
class ItemTreeScanTest : public BookFixture, public testing::WithParamInterface<Case> {
 protected:
  // The statement path, converted through the query's field accessors.
  std::vector<notesdata::TItemTreeRow> rowsByStatement(int32_t note, bool secured) {
    dbengine::TABSQuery query(dm->ABSDatabase);
    query.SQL =
        "Select ID, ParentID, Caption, ImageIndex, SelectedIndex, TextColor, TextBGColor, TextFontStyle";
    // Guid and Encrypt are selected only for secured books; otherwise the row keeps its
    // default-constructed values, so the direct read must leave those fields at the same defaults.
    if (secured) query.SQL += ", Guid, Encrypt";
    // Ordering by ItemOrder alone leaves ties to the engine's scan order, which is the order the
    // direct read has to match.
    query.SQL += " from Table" + std::to_string(note) + " Order by ItemOrder";
    query.Open();
    std::vector<notesdata::TItemTreeRow> rows;
    for (; !query.Eof(); query.Next()) {
      notesdata::TItemTreeRow row;
      row.ID = query.Fields(0).AsInteger();
      row.ParentID = query.Fields(1).AsInteger();
      row.Caption = query.Fields(2).AsWideString();
      row.ImageIndex = query.Fields(3).AsInteger();
      row.SelectedIndex = query.Fields(4).AsInteger();
      row.TextColor = query.Fields(5).AsInteger();
      row.TextBGColor = query.Fields(6).AsInteger();
      row.TextFontStyle = query.Fields(7).AsInteger();
      if (secured) {
        // A Guid text that does not parse becomes the default TGuid instead of failing the
        // comparison.
        row.Guid = notesdata::TGuid::parse(query.Fields(8).AsString()).value_or(notesdata::TGuid{});
        row.Encrypt = query.Fields(9).AsBoolean();
      }
      rows.push_back(row);
    }
    return rows;
  }
};

TEST_P(ItemTreeScanTest, SameRowsAsTheOrderedStatement) {
  std::mt19937 random(GetParam().seed);
  static const std::u16string captions[] = {u"", u"plain", u"Plan \\ B", u"it's", u"é ü", u"\U0001F600"};
  NotesBook book;
  book.Version = GetParam().version;
  for (int32_t n = 1; n <= 2; ++n) {
    BookNotebook note = notebook(n, n, u"N");
    for (int32_t i = 1; i <= 40; ++i) {
      // Few distinct orders, so ties are common and their order shows.
      BookItem it = item(n * 100 + i, static_cast<int32_t>(random() % i), static_cast<int32_t>(random() % 6),
                         captions[random() % std::size(captions)]);
      // Mixes values from 100000 and 200000 upward with small ones, so large stored image numbers
      // are compared as well.
      it.ImageIndex = static_cast<int32_t>(random() % 3) * 100000 + static_cast<int32_t>(random() % 30);
      it.SelectedIndex = static_cast<int32_t>(random() % 30);
      // Each colour is set only half the time; the other items keep what item() gave them, so both
      // cases are compared.
      if (random() % 2) it.TextColor = static_cast<notesdata::TColor>(random() % 0x1000000);
      if (random() % 2) it.TextBGColor = static_cast<notesdata::TColor>(random() % 0x1000000);
      it.TextFontStyle = static_cast<int32_t>(random() % 16);
      it.Encrypt = random() % 3 == 0;
      note.Items.push_back(it);
    }
    book.Notebooks.push_back(note);
  }
  open(book);

  for (int32_t note : {1, 2}) {
    // Only versions 3 and 4 have these columns; the version 2 and 0 cases compare the defaults.
    const bool secured = GetParam().version >= 3;
    const auto rows = dm->GetItemTreeRows(note);
    const auto expected = rowsByStatement(note, secured);
    // ASSERT ends the case before the loop could index past the shorter list.
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE("row " + std::to_string(i));
      EXPECT_EQ(rows[i].ID, expected[i].ID);
      EXPECT_EQ(rows[i].ParentID, expected[i].ParentID);
      EXPECT_EQ(rows[i].Caption, expected[i].Caption);
      EXPECT_EQ(rows[i].ImageIndex, expected[i].ImageIndex);
      EXPECT_EQ(rows[i].SelectedIndex, expected[i].SelectedIndex);
      EXPECT_EQ(rows[i].TextColor, expected[i].TextColor);
      EXPECT_EQ(rows[i].TextBGColor, expected[i].TextBGColor);
      EXPECT_EQ(rows[i].TextFontStyle, expected[i].TextFontStyle);
      EXPECT_EQ(rows[i].Guid, expected[i].Guid);
      EXPECT_EQ(rows[i].Encrypt, expected[i].Encrypt);
    }
  }
}

// Three seeds on version 4 and one each on versions 3, 2 and 0; the cases are named like
// version4_seed1.
INSTANTIATE_TEST_SUITE_P(RandomBooks, ItemTreeScanTest,
                         testing::Values(Case{4, 1}, Case{4, 2}, Case{4, 3}, Case{3, 4}, Case{2, 5},
                                         Case{0, 6}),
                         [](const testing::TestParamInfo<Case>& param) {
                           return "version" + std::to_string(param.param.version) + "_seed" +
                                  std::to_string(param.param.seed);
                         });

}  // namespace
}  // namespace dmtest
