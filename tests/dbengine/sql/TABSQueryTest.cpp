// The query component over tables in memory: lifecycle, field access and error states.
#include <gtest/gtest.h>

#include "dbengine/base/EABSException.h"
#include "dbengine/sql/TABSQuery.h"

namespace dbengine {
namespace {

using T = SqlColumnType;

// Every test gets a new fixture, because SetUp runs before each one, so each test starts with a
// closed query over the same two in-memory tables.
class TABSQueryTest : public testing::Test {
 protected:
  void SetUp() override {
    // HeadTable has one row. Its date-time is a day number plus milliseconds in the day: 81242553
    // ms is 22 h 34 min 2.553 s, which is the text the first test expects.
    tables_.addTable("HeadTable",
                     {{"ActiveNoteIndex", T::kInteger, 7, 0},
                      {"Bits", T::kInteger, 7, 0},
                      {"FileProp", T::kWideText, 4, 100},
                      {"Created", T::kDateTime, 27, 0}},
                     {{SqlValue::integer(2), SqlValue::integer(5), SqlValue::wideText(u"caf\u00e9"),
                       SqlValue::dateTime({736148, 81242553})}});
    // NoteTable's second row has a null Caption. The first row's ANSI Caption ends in byte 0x80,
    // which the tests read back as U+20AC.
    tables_.addTable(
        "NoteTable", {{"ID", T::kInteger, 7, 0}, {"Caption", T::kAnsiText, 2, 50}},
        {{SqlValue::integer(4), SqlValue::ansiText("Work \x80")}, {SqlValue::integer(6), SqlValue()}});
    // The query keeps pointers to the fixture's tables and collation. query_ is declared last, so
    // it is destroyed before either of them.
    query_.SetTables(&tables_);
    query_.SetCollation(&collation_);
  }

  // After an Open fails, the query must be inactive and have no fields, even if an earlier query
  // was active.
  void expectError(const std::string& sql, int code, const std::string& message) {
    query_.SQL = sql;
    try {
      query_.Open();
      ADD_FAILURE() << "opened " << sql;
    } catch (const EABSException& e) {
      EXPECT_EQ(e.code(), code);
      EXPECT_EQ(e.message(), message);
    }
    EXPECT_FALSE(query_.Active());
    EXPECT_EQ(query_.FieldCount(), 0u);
  }

  SqlCollation collation_{"en_US"};
  SqlMemoryTableProvider tables_;
  TABSQuery query_;
};

// FieldByName ignores case and throws for an unknown name, while FindField returns null for one.
// AsString formats integers and date-times.
TEST_F(TABSQueryTest, ReadsTheHeadRow) {
  query_.SQL = "select ActiveNoteIndex, Bits, FileProp, Created from HeadTable";
  query_.Open();
  EXPECT_TRUE(query_.Active());
  EXPECT_EQ(query_.RecordCount(), 1);
  EXPECT_FALSE(query_.Eof());
  EXPECT_EQ(query_.FieldByName("activenoteindex").AsInteger(), 2);
  EXPECT_EQ(query_.FieldByName("BITS").AsString(), "5");
  EXPECT_EQ(query_.Fields(2).AsString(), "caf\u00e9");
  EXPECT_EQ(query_.Fields(3).AsString(), "2016-07-03 22:34:02.553");
  // AsDateTime counts days from day 693594: 736148 − 693594 = 42554, plus 81242553 / 86400000 of a
  // day.
  EXPECT_NEAR(query_.Fields(3).AsDateTime(), 42554.940307326, 1e-9);
  EXPECT_EQ(query_.FindField("Nope"), nullptr);
  // Moving past the last row sets Eof but leaves the fields on that row. An empty result is Eof at
  // once with null fields, and Close resets RecordCount to 0.
  query_.Next();
  EXPECT_TRUE(query_.Eof());
  EXPECT_EQ(query_.FieldByName("Bits").AsInteger(), 5);  // Eof stays on the last row
  query_.Close();
  query_.SQL = "select Bits from HeadTable where Bits = 4";
  query_.Open();
  EXPECT_TRUE(query_.Eof());
  EXPECT_TRUE(query_.FieldByName("Bits").IsNull());  // no row at all
  query_.Close();
  EXPECT_FALSE(query_.Active());
  EXPECT_EQ(query_.RecordCount(), 0);
}

TEST_F(TABSQueryTest, WalksRowsAndConvertsAnsiText) {
  // Table names in SQL are matched case-insensitively. DESC puts ID 6 first, and its null Caption
  // reads as an empty string.
  query_.SQL = "SELECT * FROM notetable ORDER BY ID DESC";
  query_.Open();
  ASSERT_EQ(query_.RecordCount(), 2);
  EXPECT_EQ(query_.FieldByName("ID").AsInteger(), 6);
  EXPECT_EQ(query_.FieldByName("Caption").AsString(), "");
  query_.Next();
  EXPECT_EQ(query_.FieldByName("Caption").AsString(), "Work \u20ac");
  EXPECT_EQ(query_.FieldByName("Caption").AsWideString(), u"Work \u20ac");
  query_.First();
  // RecNo is 1-based, so after First it is 1.
  EXPECT_EQ(query_.RecNo(), 1);
  EXPECT_EQ(query_.FieldByName("ID").AsInteger(), 6);
}

// A valid query is opened first, so each failing Open below must also tear down the active result.
TEST_F(TABSQueryTest, ErrorsLeaveTheQueryClosedAndReusable) {
  query_.SQL = "select ID from NoteTable";
  query_.Open();
  expectError("select ID from Table99", 10303,
              "Error on opening table \"Table99\" (InMemory = 0) in SQL query: Table 'Table99' not exists.");
  expectError("select Nope from NoteTable", 10305, "Cannot find field Nope");
  expectError("select ID from NoteTable where X = 1", 30197, "Field 'X' not found");
  expectError("select ID from NoteTable order by X", 30195, "Column 'X' from ORDER BY clause not found");
  expectError("select ID from NoteTable where ID = 'a'", 30044,
              "Cannot compare Incompatible DataTypes: 'Integer' and 'WideString'");
  expectError("select ID from NoteTable where ID like 'a'", 30120, "Not string argument in function 'LIKE'");
  expectError("select ID from NoteTable where ID", 30144, "Search condition is not applicable");
  // The misspelt keyword is reported at column 11, where "fro" begins.
  expectError("select ID fro NoteTable", 30184,
              "Token 'FROM' expected, but 'fro' found at line 1, column 11");
  // After the failures there are no fields, so FieldByName raises the same 30197 that an unknown
  // field raises.
  try {
    query_.FieldByName("ID");
    ADD_FAILURE();
  } catch (const EABSException& e) {
    EXPECT_EQ(e.code(), 30197);
  }

  // The query still opens after all those errors, and count(*) over the filtered rows lands in
  // field 0.
  query_.SQL = "select count(*) from NoteTable where ID = 6";
  query_.Open();
  EXPECT_EQ(query_.Fields(0).AsInteger(), 1);
}

// With no SetTables call, Open fails with 10459.
TEST(TABSQuery, OpenWithoutAConnectionFails) {
  TABSQuery query;
  query.SQL = "select * from t";
  try {
    query.Open();
    FAIL();
  } catch (const EABSException& e) {
    EXPECT_EQ(e.code(), 10459);
  }
}

}  // namespace
}  // namespace dbengine
