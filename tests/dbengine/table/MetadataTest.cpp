// Table metadata: the five sections with every field type and constraint kind, the record
// layout, and the errors of opening damaged or impossible tables.
#include <gtest/gtest.h>

#include "dbengine/table/TABSTableMetadata.h"
#include "tests/dbengine/table/TableFixture.h"

using namespace dbengine;
using namespace tabletest;
using enginetest::raisedBy;

namespace {

// The usable bytes per page, passed to every decode and to maxRecordsOnPage in these tests.
constexpr int kPageData = 4056;

// Constraint bytes as the engine stores them.
struct ConstraintEncoder {
  // The encoders append to this buffer in call order, so the order of calls is the byte layout.
  std::vector<uint8_t> bytes;
  void u8(uint8_t v) { bytes.push_back(v); }
  // Writes little-endian, low byte first: 1 becomes 01 00 00 00.
  void i32(int32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  // One length byte, then the characters with no terminator. The cast keeps only the low byte of
  // lengths above 255.
  void shortString(const std::string& s) {
    u8(static_cast<uint8_t>(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
  // A 4-byte length one larger than the string, covering the shortString's own length byte that
  // follows. "main" gives 5, then 4, then the four letters.
  void int32Block(const std::string& s) {
    i32(static_cast<int32_t>(s.size() + 1));
    shortString(s);
  }
  // The same as int32Block, but with a 1-byte outer length.
  void byteBlock(const std::string& s) {
    u8(static_cast<uint8_t>(s.size() + 1));
    shortString(s);
  }
};

// Layout: type byte, name as shortString, the i32 70, the i32s 1, 2 and 3, three int32Block names,
// the column count, then for each column i32 10+i and its name block.
dbwriter::ConstraintBytes keyConstraint(uint8_t type, const std::string& name,
                                        const std::vector<std::string>& columns) {
  ConstraintEncoder e;
  e.u8(type);
  e.shortString(name);
  e.i32(70);
  e.i32(1), e.i32(2), e.i32(3);
  e.int32Block("main"), e.int32Block("Items"), e.int32Block("PK_Items");
  e.i32(static_cast<int32_t>(columns.size()));
  for (size_t i = 0; i < columns.size(); ++i) {
    e.i32(static_cast<int32_t>(10 + i));
    e.int32Block(columns[i]);
  }
  return {e.bytes};
}

// Uses 1-byte blocks for the three names. Only type 4 appends a min and a max value; the test
// below reads type 3 back as ctNotNull.
dbwriter::ConstraintBytes columnConstraint(uint8_t type, const std::string& column) {
  ConstraintEncoder e;
  e.u8(type);
  e.shortString("C_" + column);
  e.i32(71);
  e.i32(1), e.i32(2), e.i32(4);
  e.byteBlock("main"), e.byteBlock("Items"), e.byteBlock(column);
  if (type == 4) {
    e.u8(7), e.u8(0), e.i32(4), e.i32(1);  // min 1
    e.u8(7), e.u8(1);                      // max NULL
  }
  return {e.bytes};
}

// One field of every base type that has a stored size, with its advanced type.
std::vector<FieldSpec> everyType() {
  // The later checks rely on positions in this list: B is 17, WMemo 19, Guid 24 and Auto 25, 26
  // fields in all.
  return {rawField("Chr", 1, 1, 10),
          rawField("WChr", 2, 3, 5),
          rawField("Str", 3, 2, 20),
          rawField("WStr", 4, 4, 8),
          rawField("I8", 5, 5),
          rawField("I16", 6, 6),
          rawField("I32", 7, 7),
          rawField("I64", 8, 8),
          rawField("U8", 9, 9),
          rawField("U16", 10, 10),
          rawField("U32", 11, 11),
          rawField("F32", 12, 20),
          rawField("F64", 13, 21),
          rawField("F80", 14, 22),
          rawField("D", 15, 25),
          rawField("T", 16, 26),
          rawField("DT", 17, 27),
          blobField("B", 1, 65536),
          blobField("Memo", 0, 0, 19, 33),
          blobField("WMemo", 2, 102400, 20, 35),
          rawField("Bool", 21, 23),
          rawField("Cur", 22, 24),
          rawField("Bytes", 23, 29, 4),
          rawField("VBytes", 24, 30, 6),
          rawField("Guid", 1, 36, 38),
          rawField("Auto", 7, 12)};
}

}  // namespace

TEST(TableMetadata, DecodesEverySectionAndLaysOutTheRecord) {
  std::vector<dbwriter::IndexSpec> indexes{{"PK", true, true, {"I32"}, 77},
                                           {"ByName", false, false, {"Str", "I16"}, 78}};
  std::vector<dbwriter::ConstraintBytes> constraints{keyConstraint(0, "PK_Items", {"I32"}),
                                                     keyConstraint(2, "U_Str", {"Str", "I16"}),
                                                     columnConstraint(3, "Str"), columnConstraint(4, "I32")};
  // 123 and -1 are the record and BLOB page-index roots, as the checks near the end confirm.
  const auto content = dbwriter::TableWriter::encodeMetadata(everyType(), indexes, constraints, 123, -1);
  const auto meta = TABSTableMetadata::decode(content, kPageData);

  ASSERT_EQ(meta.Fields.size(), 26u);
  EXPECT_EQ(meta.Fields[17].Name, "B");
  EXPECT_EQ(meta.Fields[17].BLOBCompressionAlgorithm, TABSCompressionAlgorithm::acaZLIB);
  EXPECT_EQ(meta.Fields[17].BLOBBlockSize, 65536);
  EXPECT_EQ(meta.Fields[19].AdvancedFieldType, TABSAdvancedFieldType::aftWideMemo);
  EXPECT_EQ(meta.Fields[24].FieldSize, 38);
  // The autoincrement field's maximum decodes as INT64_MAX.
  EXPECT_EQ(meta.Fields[25].AutoincMaxValue, INT64_MAX);

  // Bitmap of 4 bytes, then the stored sizes back to back; BLOBs take 10 bytes in memory.
  const int disk[] = {11, 12, 21, 18, 1, 2, 4, 8, 1, 2, 4, 4, 8, 10, 4, 4, 8, 6, 6, 6, 2, 8, 5, 7, 39, 4};
  int diskOffset = 4, memoryOffset = 4;
  // Each field starts where the previous one ended. In memory a BLOB takes 10 bytes instead of its
  // stored size, so for example Chr (stored 11) starts at 4 and WChr at 15 in both layouts.
  for (size_t i = 0; i < meta.Fields.size(); ++i) {
    SCOPED_TRACE(meta.Fields[i].Name);
    EXPECT_EQ(meta.Fields[i].DiskOffset, diskOffset);
    EXPECT_EQ(meta.Fields[i].MemoryOffset, memoryOffset);
    EXPECT_EQ(meta.Fields[i].DiskSize, disk[i]);
    diskOffset += disk[i];
    memoryOffset += meta.Fields[i].IsBlob() ? 10 : disk[i];
  }
  // Both buffer sizes equal the end offset after the last field.
  EXPECT_EQ(meta.DiskRecordBufferSize, diskOffset);
  EXPECT_EQ(meta.RecordBufferSize, memoryOffset);

  ASSERT_EQ(meta.Indexes.size(), 2u);
  EXPECT_TRUE(meta.Indexes[0].Primary);
  EXPECT_EQ(meta.Indexes[0].RootPageNo, 77);
  ASSERT_EQ(meta.Indexes[1].Columns.size(), 2u);
  // Index columns keep their declared order, so "I16" is second.
  EXPECT_EQ(meta.Indexes[1].Columns[1].FieldName, "I16");

  ASSERT_EQ(meta.Constraints.size(), 4u);
  EXPECT_EQ(meta.Constraints[0].TargetName, "PK_Items");
  EXPECT_EQ(meta.Constraints[1].Columns[1].ColumnName, "I16");
  EXPECT_EQ(meta.Constraints[2].Type, TABSConstraintType::ctNotNull);
  EXPECT_EQ(meta.Constraints[2].TargetName, "Str");
  ASSERT_TRUE(meta.Constraints[3].MaxValue.has_value());
  EXPECT_FALSE(meta.Constraints[3].MinValue->IsNull);
  EXPECT_TRUE(meta.Constraints[3].MaxValue->IsNull);

  EXPECT_EQ(meta.RecordPageIndexRootPageNo, 123);
  EXPECT_EQ(meta.BlobPageIndexRootPageNo, -1);
  // FieldIndex ignores case and returns -1 for a name that is absent.
  EXPECT_EQ(meta.FieldIndex("wmemo"), 19);
  EXPECT_EQ(meta.FieldIndex("missing"), -1);
}

// The switch from one record per page to none falls between 4054 and 4055, two bytes below
// kPageData.
TEST(TableMetadata, RecordsPerPageFollowTheSlotFormula) {
  EXPECT_EQ(maxRecordsOnPage(kPageData, 324), 12);  // the item table
  EXPECT_EQ(maxRecordsOnPage(kPageData, 108), 37);  // the head table
  EXPECT_EQ(maxRecordsOnPage(kPageData, 4054), 1);
  EXPECT_EQ(maxRecordsOnPage(kPageData, 4055), 0);
}

// One failing table: its fields, raw constraint bytes, and the code Open must raise.
struct OpenErrorCase {
  const char* name;
  std::vector<FieldSpec> fields;
  std::vector<dbwriter::ConstraintBytes> constraints;
  int code;
};

class TableOpenErrors : public TableFixture, public ::testing::WithParamInterface<OpenErrorCase> {};

// A failed Open leaves only this cursor closed; the database stays connected.
TEST_P(TableOpenErrors, RaiseTheirCodeAndLeaveTheCursorClosed) {
  dbwriter::DatabaseBuilder builder;
  dbwriter::TableWriter writer(builder, "T", GetParam().fields);
  for (const auto& c : GetParam().constraints) writer.addConstraint(c);
  writer.finish();
  open(builder);
  auto t = table("T");
  EXPECT_EQ(raisedBy([&] { t->Open(); }).code, GetParam().code);
  EXPECT_FALSE(t->Active());
  EXPECT_TRUE(db->Connected());
}

// For RecordTooLarge, the two strings' stored sizes alone, 4001 + 101, already exceed the 4054
// bytes that fit on a page.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableOpenErrors,
    ::testing::Values(
        OpenErrorCase{"NoFields", {}, {}, 20142},
        OpenErrorCase{"RecordTooLarge", {stringField("A", 4000), stringField("B", 100)}, {}, 20174},
        OpenErrorCase{"BFileHasNoSize", {integerField("A"), rawField("F", 25, 0)}, {}, 30050},
        OpenErrorCase{"UnknownBaseType", {rawField("F", 200, 0)}, {}, 30050},
        OpenErrorCase{"UnknownConstraintType", {integerField("A")}, {{{1, 0, 0, 0, 0, 0}}}, 30316},
        OpenErrorCase{"ConstraintNameRunsPastItsBlock",
                      {integerField("A")},
                      {{{0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 5, 'x'}}},
                      20237}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// No tables are written. Exists answers false without throwing, while Open raises an error that
// names the table.
TEST_F(TableFixture, UnknownTableRaises30396AndExistsSaysNo) {
  dbwriter::DatabaseBuilder builder;
  open(builder);
  auto t = table("Nope");
  EXPECT_FALSE(t->Exists());
  const auto raised = raisedBy([&] { t->Open(); });
  EXPECT_EQ(raised.code, 30396);
  EXPECT_EQ(raised.message, "Table 'Nope' not exists.");
}

// Every prefix from empty up to one byte short must raise the truncation code 20237 instead of
// reading past the end. The full content is left out because it decodes.
TEST(TableMetadata, EveryTruncationIsRejectedCleanly) {
  std::vector<dbwriter::ConstraintBytes> constraints{keyConstraint(0, "PK", {"I32"}),
                                                     columnConstraint(4, "I32")};
  const auto content =
      dbwriter::TableWriter::encodeMetadata(everyType(), {{"PK", true, true, {"I32"}, 9}}, constraints, 5, 6);
  for (size_t size = 0; size < content.size(); ++size) {
    std::span<const uint8_t> cut(content.data(), size);
    EXPECT_EQ(raisedBy([&] { TABSTableMetadata::decode(cut, kPageData); }).code, 20237) << "size " << size;
  }
}

// Read as a little-endian 32-bit count, the first buffer is 2147483647 and the second is -1. Both
// must end in 20237.
TEST(TableMetadata, HugeCountsRunOutOfBytesNotMemory) {
  std::vector<uint8_t> content{0xFF, 0xFF, 0xFF, 0x7F};
  EXPECT_EQ(raisedBy([&] { TABSTableMetadata::decode(content, kPageData); }).code, 20237);
  std::vector<uint8_t> negative{0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(raisedBy([&] { TABSTableMetadata::decode(negative, kPageData); }).code, 20237);
}
