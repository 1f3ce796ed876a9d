// Full scans through the record-page index: multi-level trees, free slots, both directions,
// record numbers, pages that are not the table's, and damaged index links.
#include <gtest/gtest.h>

#include "tests/dbengine/table/TableFixture.h"

using namespace dbengine;
using namespace tabletest;
using enginetest::raisedBy;

namespace {

// Holds what `build` learned from the writer: the record page numbers in the order they were
// written, and the page of the record-page index root. `root` stays -1 until the writer reports
// it.
struct BuiltTable {
  std::vector<int32_t> recordPages;
  int32_t root = -1;
};

// Collects field 0 (Id) of every record from First until Eof. Because `build` gives row i the Id
// i, the result shows the order the cursor visited the records in.
std::vector<int64_t> forward(TABSTable& t) {
  std::vector<int64_t> ids;
  for (t.First(); !t.Eof(); t.Next()) ids.push_back(t.Fields(0).AsInteger());
  return ids;
}

// Mirrors `forward` from Last until Bof, so a correct scan yields the Ids in descending order.
std::vector<int64_t> backward(TABSTable& t) {
  std::vector<int64_t> ids;
  for (t.Last(); !t.Bof(); t.Prior()) ids.push_back(t.Fields(0).AsInteger());
  return ids;
}

// Gives 0 to n-1, which are the Ids `build` writes in forward order.
std::vector<int64_t> range(int64_t n) {
  std::vector<int64_t> out;
  for (int64_t i = 0; i < n; ++i) out.push_back(i);
  return out;
}

}  // namespace

class Scan : public TableFixture {
 protected:
  // `rows` records of (Id, Name); `perPage` records per page in every `stride`-th slot;
  // index pages of `fanout` entries.
  BuiltTable build(int rows, int perPage, int stride, int fanout,
                   const std::function<void(std::vector<uint8_t>&, const BuiltTable&)>& mutate = {}) {
    dbwriter::DatabaseBuilder builder;
    dbwriter::TableWriter writer(builder, "Items", {integerField("Id"), stringField("Name", 12)});
    writer.layout().recordsPerPage = perPage;
    writer.layout().slotStride = stride;
    writer.layout().indexFanout = fanout;
    for (int i = 0; i < rows; ++i)
      writer.addRecord({CellValue::integer(i), CellValue::text("row" + std::to_string(i))});
    writer.finish();
    // The page numbers are captured before `open` so that the `mutate` callback, which reads
    // `built` by reference, can aim at real record and index pages.
    BuiltTable built{writer.recordPages(), writer.recordIndexRoot()};
    // `mutate` edits the finished image bytes before the database is opened, so every damaged link
    // is already on disk when the engine reads it.
    open(builder, [&](std::vector<uint8_t>& bytes) {
      if (mutate) mutate(bytes, built);
    });
    return built;
  }
};

// With no records, the cursor is at both ends at once. Next and Prior leave it there, field 0
// reads as null, and record number 0 does not exist, so SetRecNo raises 20113.
TEST_F(Scan, EmptyTableIsAtItsEndAtOnce) {
  build(0, 0, 1, 0);
  auto t = table("Items");
  t->Open();
  EXPECT_TRUE(t->Eof());
  EXPECT_TRUE(t->Bof());
  EXPECT_EQ(t->RecordCount(), 0);
  EXPECT_TRUE(t->IsFieldNull(0));
  t->Next();
  t->Prior();
  EXPECT_TRUE(t->Eof());
  EXPECT_EQ(raisedBy([&] { t->SetRecNo(0); }).code, 20113);
}

TEST_F(Scan, ThreeLevelIndexWithFreeSlotsReturnsEveryRecordInBothDirections) {
  // 2 records per page, every third slot: 150 pages; fan-out 4 gives leaves, two inner
  // levels and a root.
  const auto built = build(300, 2, 3, 4);
  ASSERT_EQ(built.recordPages.size(), 150u);
  auto t = table("Items");
  t->Open();
  EXPECT_EQ(t->RecordCount(), 300);
  EXPECT_EQ(forward(*t), range(300));
  auto reversed = range(300);
  std::reverse(reversed.begin(), reversed.end());
  EXPECT_EQ(backward(*t), reversed);
  // Record numbers are zero-based. Record 123 is on page 123 / 2 = 61. It is the second record
  // there, and with a stride of 3 the used slots are 0 and 3, so its item number is 3.
  t->SetRecNo(123);
  EXPECT_EQ(t->Fields(0).AsInteger(), 123);
  EXPECT_EQ(t->RecordID().PageNo, built.recordPages[61]);
  EXPECT_EQ(t->RecordID().PageItemNo, 3);
  t->Next();
  EXPECT_EQ(t->FieldByName("name").AsString(), "row124");
  // 300 is one past the last record number, so it is rejected like any missing record.
  EXPECT_EQ(raisedBy([&] { t->SetRecNo(300); }).code, 20113);
}

TEST_F(Scan, DirectionChangesMidwayStayOnTheRightRecords) {
  // 40 records at 3 per page give 14 record pages under a fan-out of 3. Stepping back and forth
  // therefore crosses both record-page and leaf boundaries.
  build(40, 3, 1, 3);
  auto t = table("Items");
  t->Open();
  // Open leaves the cursor on Id 0, so ten Next calls reach Id 10 and two Prior calls come back to
  // Id 8.
  for (int i = 0; i < 10; ++i) t->Next();
  t->Prior();
  t->Prior();
  EXPECT_EQ(t->Fields(0).AsInteger(), 8);
  t->Last();
  t->Next();
  EXPECT_TRUE(t->Eof());
  EXPECT_EQ(t->Fields(0).AsInteger(), 39) << "Eof stays on the last record";
}

TEST_F(Scan, RecordPageOfAnotherTableIsNotReturned) {
  build(30, 5, 1, 0, [](std::vector<uint8_t>& bytes, const BuiltTable& built) {
    // 30 rows at 5 per page fill 6 pages. The third page holds Ids 10-14, so once its owner id no
    // longer matches, the scan jumps from 9 to 15.
    poke<int32_t>(bytes, headerAt(built.recordPages[2], 22), 999);  // ObjectID of page 3 of 6
  });
  auto t = table("Items");
  t->Open();
  std::vector<int64_t> expected = range(10);
  for (int i = 15; i < 30; ++i) expected.push_back(i);
  EXPECT_EQ(forward(*t), expected);
}

TEST_F(Scan, ForeignPagesAreReadWhenHeaderErrorsAreSuppressed) {
  build(30, 5, 1, 0, [](std::vector<uint8_t>& bytes, const BuiltTable& built) {
    poke<int32_t>(bytes, headerAt(built.recordPages[0], 22), 999);
  });
  TableOpenOptions options;
  // With header errors suppressed, the page whose owner id was changed is read anyway, and all 30
  // records come back.
  options.SuppressDBHeaderErrors = true;
  auto t = table("Items", options);
  t->Open();
  EXPECT_EQ(forward(*t).size(), 30u);
}

TEST_F(Scan, FirstRecordPageForeignStillFindsTheRest) {
  build(10, 5, 1, 0, [](std::vector<uint8_t>& bytes, const BuiltTable& built) {
    // Changing the type word at header offset 8 makes the first page unreadable as a record page.
    // Its Ids 0-4 are skipped, and the scan still reaches the second page through the index.
    poke<uint16_t>(bytes, headerAt(built.recordPages[0], 8), 11);  // not a record page
  });
  auto t = table("Items");
  t->Open();
  EXPECT_EQ(forward(*t), (std::vector<int64_t>{5, 6, 7, 8, 9}));
}

TEST_F(Scan, ListedPageWithoutRecordsRaises20143) {
  build(10, 5, 1, 0, [](std::vector<uint8_t>& bytes, const BuiltTable& built) {
    poke<uint8_t>(bytes, dataAt(built.recordPages[1], 0), 0);  // clear the slot bitmap
  });
  auto t = table("Items");
  t->Open();
  // Four Next calls from Id 0 reach Id 4, the last record on the first page. The next step has to
  // enter the page whose bitmap was cleared.
  for (int i = 0; i < 4; ++i) t->Next();
  const auto raised = raisedBy([&] { t->Next(); });
  EXPECT_EQ(raised.code, 20143);
}

TEST_F(Scan, SiblingCycleIsCorruptionNotAHang) {
  build(20, 1, 1, 3, [](std::vector<uint8_t>& bytes, const BuiltTable& built) {
    // Leaves are the first index pages written after the record pages: make leaf 3 point
    // back to leaf 1.
    const int32_t firstLeaf = built.recordPages.back() + 1;
    poke<int32_t>(bytes, dataAt(firstLeaf + 2, 6), firstLeaf);
  });
  auto t = table("Items");
  t->Open();
  // Following the sibling links would loop for ever. The scan must instead stop with corruption
  // error 20100.
  EXPECT_EQ(raisedBy([&] { forward(*t); }).code, 20100);
}

TEST_F(Scan, MissingIndexRootRaises20115) {
  dbwriter::DatabaseBuilder builder;
  dbwriter::TableWriter writer(builder, "T", {integerField("A")});
  const auto entry = writer.finish();
  auto meta = writer.metadataContent();
  // The metadata is rewritten in place, compressed, with only the root field changed. The failure
  // therefore shows up at Open and not when the table object is made.
  std::fill(meta.end() - 8, meta.end() - 4, 0xFF);  // record-page index root = -1
  builder.writeTransactedFileAt(entry.metadataPage, PageType::kTableMetaData, meta,
                                dbwriter::Compression::kZlib);
  open(builder);
  auto t = table("T");
  EXPECT_EQ(raisedBy([&] { t->Open(); }).code, 20115);
}

TEST_F(Scan, IndexNodeOverflowingItsPageRaises20099) {
  build(10, 5, 1, 0, [](std::vector<uint8_t>& bytes, const BuiltTable& built) {
    // An entry count of 5000 cannot fit in a 4096-byte page, and Open rejects the root node before
    // any scan starts.
    poke<uint16_t>(bytes, dataAt(built.root, 14), 5000);  // EntryCount
  });
  auto t = table("Items");
  EXPECT_EQ(raisedBy([&] { t->Open(); }).code, 20099);
}

TEST_F(Scan, HeadTableLayoutHolds37RecordsPerPage) {
  dbwriter::DatabaseBuilder builder;
  // 7 fields, 108-byte records: a 1-byte bitmap and 107 bytes of fields.
  dbwriter::TableWriter writer(builder, "HeadTable",
                               {integerField("A"), stringField("B", 81), integerField("C"), integerField("D"),
                                integerField("E"), rawField("F", 13, 21), rawField("G", 9, 9)});
  // The empty `CellValue()` cells leave C, D and E unset. 40 records at 37 per page need exactly
  // two pages: 37 on the first and 3 on the second.
  for (int i = 0; i < 40; ++i)
    writer.addRecord({CellValue::integer(i), CellValue::text("x"), CellValue(), CellValue(), CellValue(),
                      CellValue::real(i / 2.0), CellValue::integer(1)});
  writer.finish();
  EXPECT_EQ(writer.diskRecordSize(), 108);
  EXPECT_EQ(writer.recordPages().size(), 2u);
  open(builder);
  auto t = table("HeadTable");
  t->Open();
  EXPECT_EQ(forward(*t), range(40));
}
