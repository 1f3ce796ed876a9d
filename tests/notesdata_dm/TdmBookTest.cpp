// The data module over a complete version-4 book: head record, notebooks, item rows, tags,
// GUID look-up and the shared query's BLOB streams.
#include <gtest/gtest.h>

#include "notesdata/cipher/ContentCipher.h"
#include "notesdata/records/ImageCode.h"
#include "notesdata/records/ItemTree.h"
#include "tests/notesdata_dm/BookFixture.h"

namespace dmtest {
namespace {

using notesdata::kClNone;

// Notebook ids and orders differ from their list order, items are listed out of ItemOrder, and
// template and recycle-bin notebooks are supplied too, so the reads must sort and filter.
NotesBook sampleBook() {
  NotesBook book;
  book.ActiveNoteIndex = 3;
  book.FileProp = u"About 'this' book";
  // Expected to make both copyDisabled and printDisabled true.
  book.Bits = 0x30000000;
  book.Tags = {u"work", u"it's", u"x (y)"};
  // A bookmark pointing at item 12 by its GUID, with a caption that holds a backslash.
  book.Bookmarks = {{guidNo(12), u"Plan \\ B", false}};

  BookNotebook work = notebook(3, 2, u"Work's");
  work.ImageIndex = 23;
  work.Color = 0x0000FF;
  work.TreeWidth = 0;
  work.SelectedItemID = 12;
  work.Hide = true;
  work.TplID = 7;
  // Listed as orders 3, 1, 2; the read returns items 12, 13, 14 by ItemOrder.
  work.Items = {item(14, 12, 3, u"Child b"), item(12, 0, 1, u"Plan \\ B"), item(13, 12, 2, u"Child's a")};
  work.Items[0].Tags = {u"work", u"it's"};
  work.Items[1].Tags = {u"work"};
  work.Items[1].RVFData = {'-', '8', ' ', '1', ' ', '3'};
  // Read back in its stored form, 100005, which StoredToImageIndex turns back into 26.
  work.Items[2].ImageIndex = 26;
  work.Items[2].TextColor = 0x123456;

  BookNotebook home = notebook(1, 1, u"Home");
  home.TreeVisible = false;
  home.EditorBGColor = 0xFFFFFF;
  home.Items = {item(1, 0, 1, u"Diary"), item(2, 1, 2, u"Tagged twice")};
  home.Items[1].Tags = {u"x (y)", u"work"};

  book.Notebooks = {work, home};
  // Both read back with fixed ids and captions, not the ones given here, and only when
  // GetNoteRecords is asked for them.
  book.Templates = notebook(0, 9, u"tpl");
  book.RecycleBin = notebook(0, 0, u"bin");
  return book;
}

class TdmBookTest : public BookFixture {
 protected:
  void SetUp() override { open(sampleBook()); }
};

TEST_F(TdmBookTest, HeadRecordAndVersion) {
  EXPECT_EQ(dm->GetTableStructVer(), 4);
  auto head = dm->GetHeadRecord();
  EXPECT_EQ(head.ActiveNoteIndex, 3);
  EXPECT_EQ(head.FileProp, u"About 'this' book");
  EXPECT_TRUE(head.copyDisabled());
  EXPECT_TRUE(head.printDisabled());
  // The notebook with id 3 keeps its items in table3; this book writes no ImageTable.
  EXPECT_TRUE(dm->TableExists("table3"));
  EXPECT_FALSE(dm->TableExists("ImageTable"));
}

TEST_F(TdmBookTest, NoteRecordsInNoteOrderWithoutSpecialRows) {
  // Home comes first because its NoteOrder is 1, against 2 for Work's, although it was listed
  // second.
  auto notes = dm->GetNoteRecords();
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].ID, 1);
  EXPECT_EQ(notes[0].Caption, u"Home");
  EXPECT_FALSE(notes[0].TreeVisible);
  EXPECT_EQ(notes[0].Color, kClNone);
  EXPECT_EQ(notes[0].EditorBGColor, 0xFFFFFF);
  EXPECT_EQ(notes[1].ID, 3);
  EXPECT_EQ(notes[1].Caption, u"Work's");
  EXPECT_EQ(notes[1].ImageIndex, 23);
  EXPECT_EQ(notes[1].Color, 0x0000FF);
  EXPECT_EQ(notes[1].TreeWidth, 0);
  EXPECT_EQ(notes[1].SelectedItemID, 12);
  EXPECT_TRUE(notes[1].Hide);
  EXPECT_EQ(notes[1].TplID, 7);

  // Passing true twice adds the template and recycle-bin rows after the notebooks.
  auto all = dm->GetNoteRecords(true, true);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[2].ID, 65535);
  EXPECT_EQ(all[2].Caption, u"Templates");
  EXPECT_EQ(all[2].ImageIndex, 19);
  EXPECT_EQ(all[3].ID, 65536);
  EXPECT_EQ(all[3].Caption, u"Recycle Bin");
  EXPECT_EQ(all[3].TreeWidth, 150);
  EXPECT_EQ(dm->GetTabIDList(), (std::vector<int32_t>{1, 3}));
}

TEST_F(TdmBookTest, ItemRowsInItemOrderLinkIntoTree) {
  auto rows = dm->GetItemTreeRows(3);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].ID, 12);
  EXPECT_EQ(rows[0].Caption, u"Plan \\b B");  // still escaped
  // The stored caption keeps its escaping; ItemNodeCaption gives back the text as it was written.
  EXPECT_EQ(notesdata::ItemNodeCaption(rows[0].Caption), u"Plan \\ B");
  EXPECT_EQ(rows[0].Guid, guidNo(12));
  EXPECT_EQ(rows[1].ID, 13);
  EXPECT_EQ(rows[1].ImageIndex, 100005);
  EXPECT_EQ(notesdata::StoredToImageIndex(rows[1].ImageIndex), 26);
  EXPECT_EQ(rows[1].TextColor, 0x123456);
  EXPECT_EQ(rows[2].TextBGColor, kClNone);

  std::vector<notesdata::ItemLink> links;
  for (const auto& row : rows) links.push_back(row.link());
  // links hold one entry per row and the forest refers to rows by index, so children 1 and 2 are
  // items 13 and 14 under item 12.
  auto forest = notesdata::BuildItemTree(links);
  ASSERT_EQ(forest.roots.size(), 1u);
  const auto kids = forest.children(forest.roots[0]);
  EXPECT_EQ(std::vector<size_t>(kids.begin(), kids.end()), (std::vector<size_t>{1, 2}));
}

TEST_F(TdmBookTest, TagsCountsAndItemsWithAllTags) {
  auto tags = dm->GetTagAndBookmarkList();
  EXPECT_EQ(tags, (std::vector<std::u16string>{u"work", u"it's", u"x (y)"}));
  auto head = dm->GetHeadTags();
  ASSERT_EQ(head.Bookmarks.size(), 1u);
  EXPECT_EQ(head.Bookmarks[0].Guid, guidNo(12));
  EXPECT_EQ(head.Bookmarks[0].Name, u"Plan \\ B");

  // Traced: work is on items 14, 12 and 2, so 3; it's is only on 14; x (y) is only on 2.
  EXPECT_EQ(dm->GetTagCount(tags), (std::vector<int64_t>{3, 1, 1}));
  // An empty tag list gives an empty result, not an error.
  EXPECT_TRUE(dm->GetTagCount({}).empty());

  // An item must carry every tag asked for: only item 14 has both.
  auto both = dm->GetItemsWithTags({u"work", u"it's"});
  ASSERT_EQ(both.size(), 1u);
  EXPECT_EQ(both[0].NoteID, 3);
  EXPECT_EQ(both[0].ID, 14);
  auto work = dm->GetItemsWithTags({u"work"});
  ASSERT_EQ(work.size(), 3u);
  EXPECT_EQ(work[0].NoteID, 1);  // notebooks in NoteOrder
  EXPECT_EQ(work[0].Caption, u"Tagged twice");
}

TEST_F(TdmBookTest, CaptionByGuid) {
  int32_t image = 0;
  EXPECT_EQ(dm->GetCaptionByGuid(guidNo(13), image), u"Child's a");
  EXPECT_EQ(image, 100005);
  // An unknown GUID gives the text <Unknown> and sets image to -1, overwriting the earlier 100005.
  EXPECT_EQ(dm->GetCaptionByGuid(guidNo(99), image), u"<Unknown>");
  EXPECT_EQ(image, -1);
}

TEST_F(TdmBookTest, BlobStreamHoldsTheSharedQueryUntilFreed) {
  auto stream = dm->GetRVFData(3, 12);
  ASSERT_TRUE(stream);
  std::vector<uint8_t> bytes(static_cast<size_t>(stream->Size()));
  EXPECT_EQ(stream->Read(bytes), bytes.size());
  EXPECT_EQ(bytes, (std::vector<uint8_t>{'-', '8', ' ', '1', ' ', '3'}));
  // While a stream is out, calls that use the shared query throw logic_error.
  EXPECT_THROW(dm->GetNoteRecords(), std::logic_error);
  // Private queries may run meanwhile.
  EXPECT_EQ(dm->GetTabIDList().size(), 2u);
  dm->FreeBLOBStream(std::move(stream));
  EXPECT_EQ(dm->GetNoteRecords().size(), 2u);

  auto empty = dm->GetRVFData(3, 13);  // NULL document
  // A NULL document still yields a stream of size 0, which is freed like any other; freeing
  // nullptr is accepted.
  EXPECT_EQ(empty->Size(), 0);
  dm->FreeBLOBStream(std::move(empty));
  dm->FreeBLOBStream(nullptr);
}

TEST_F(TdmBookTest, EngineErrorsPassThrough) {
  try {
    // Notebook 42 has no table, so the engine's exception reaches the caller unchanged.
    dm->GetItemTreeRows(42);
    FAIL();
  } catch (const dbengine::EABSException& e) {
    EXPECT_EQ(e.code(), 10303);
  }
  // The failed statement left the shared query usable.
  EXPECT_EQ(dm->GetNoteRecords().size(), 2u);
}

}  // namespace
}  // namespace dmtest
