// `where ID = n` through the ID -> record map: learnt by the first complete scan, then used
// without a scan; missing and duplicate IDs, and records spread over pages out of ID order.
#include <gtest/gtest.h>

#include "dbengine/database/TABSDatabase.h"
#include "dbengine/sql/TABSQuery.h"
#include "dbwriter/FieldFactory.h"
#include "dbwriter/TableWriter.h"
#include "tests/dbengine/support/EngineTestSupport.h"

namespace dbengine {
namespace {

using dbwriter::CellValue;

// IDs out of order over record pages of two records in every other slot; ID 7 twice.
constexpr int kIds[] = {9, 3, 7, 12, 1, 7, 40, 5, 22, 8, 6, 30};

class RecordLocationMapTest : public testing::Test {
 protected:
  void SetUp() override {
    dbwriter::DatabaseBuilder builder;
    dbwriter::TableWriter items(builder, "Items",
                                {dbwriter::integerField("ID"), dbwriter::integerField("Num")}, 1);
    items.layout().recordsPerPage = 2;
    items.layout().slotStride = 2;
    for (size_t i = 0; i < std::size(kIds); ++i)
      items.addRecord({CellValue::integer(kIds[i]), CellValue::integer(static_cast<int64_t>(i))});
    items.finish();
    plan_ = std::make_shared<enginetest::FaultPlan>();
    enginetest::addPlanned(opener_, "db", builder.build(), plan_);
    EngineHooks hooks = enginetest::testHooks(opener_);
    hooks.availableMemory = 0;  // no page cache: every page reached is read from the file
    db_ = std::make_unique<TABSDatabase>(hooks);
    db_->DatabaseFileName = "db";
    db_->ReadOnly = true;
    db_->Exclusive = true;
    db_->Open();
  }

  // The Num column of every row of `sql`, and how many file reads the query took.
  std::vector<int64_t> values(const std::string& sql, int* reads = nullptr) {
    TABSQuery query(*db_);
    query.SQL = sql;
    const int before = plan_->reads;
    query.Open();
    std::vector<int64_t> out;
    for (query.First(); !query.Eof(); query.Next()) out.push_back(query.FieldByName("Num").AsInteger());
    if (reads) *reads = plan_->reads - before;
    return out;
  }

  std::shared_ptr<enginetest::FaultPlan> plan_;
  MemoryFileOpener opener_;
  std::unique_ptr<TABSDatabase> db_;
};

TEST_F(RecordLocationMapTest, LaterLookupsReadOneRecordAndMatchTheScan) {
  int scanReads = 0;
  EXPECT_EQ(values("select * from Items where ID = 12", &scanReads), (std::vector<int64_t>{3}));
  ASSERT_NE(db_->Data().LocationMaps()->find("items"), nullptr);

  int lookupReads = 0;
  EXPECT_EQ(values("select Num, ID from items where ID = 30", &lookupReads), (std::vector<int64_t>{11}));
  EXPECT_LT(lookupReads * 2, scanReads);
  // Every ID, either way round, with other conditions and COUNT: as a scan gives them.
  for (size_t i = 0; i < std::size(kIds); ++i) {
    if (kIds[i] == 7) continue;
    const std::string id = std::to_string(kIds[i]);
    EXPECT_EQ(values("select * from Items where " + id + " = ID"),
              (std::vector<int64_t>{static_cast<int64_t>(i)}));
  }
  EXPECT_EQ(values("select * from Items where ID = 5 and Num = 4"), (std::vector<int64_t>{}));
  TABSQuery count(*db_);
  count.SQL = "select count(*) from Items where ID = 40";
  count.Open();
  EXPECT_EQ(count.Fields(0).AsInteger(), 1);
}

TEST_F(RecordLocationMapTest, MissingAndDuplicateIds) {
  int scanReads = 0;
  values("select * from Items", &scanReads);
  int reads = 0;  // opening the table still reads its files and first record
  EXPECT_EQ(values("select * from Items where ID = 4", &reads), (std::vector<int64_t>{}));
  EXPECT_LT(reads * 2, scanReads);
  // A duplicated ID gives every row with it, in scan order, as the scan would.
  EXPECT_EQ(values("select * from Items where ID = 7"), (std::vector<int64_t>{2, 5}));
  const auto map = db_->Data().LocationMaps()->find("ITEMS");
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->size(), std::size(kIds) - 1);
  ASSERT_NE(map->find(7), nullptr);
  EXPECT_TRUE(map->find(7)->duplicated);
}

// The table's metadata and most-updated files are decoded by the first open of the connection;
// a later open reads only record pages and their index: the index root and the first record's
// page (an open goes to it), then the page of the record looked up.
TEST_F(RecordLocationMapTest, LaterOpensReadNoTableFiles) {
  values("select * from Items where ID = 12");
  int reads = 0;
  EXPECT_EQ(values("select * from Items where ID = 30", &reads), (std::vector<int64_t>{11}));
  EXPECT_LE(reads, 3);
  EXPECT_EQ(values("select Num from Items where ID = 9", &reads), (std::vector<int64_t>{0}));
  EXPECT_LE(reads, 3);
}

TEST_F(RecordLocationMapTest, AMapLastsAsLongAsTheConnection) {
  values("select * from Items order by ID");
  EXPECT_NE(db_->Data().LocationMaps()->find("Items"), nullptr);
  db_->Close();
  db_->Open();
  EXPECT_EQ(db_->Data().LocationMaps()->find("Items"), nullptr);  // a new connection learns anew
  EXPECT_EQ(values("select * from Items where ID = 1"), (std::vector<int64_t>{4}));
}

}  // namespace
}  // namespace dbengine
