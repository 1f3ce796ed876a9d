// Parser: every statement form the data layer issues, and clear errors for everything else.
#include <gtest/gtest.h>

#include "dbengine/base/EABSException.h"
#include "dbengine/sql/SqlParser.h"
#include "tests/support/CaseName.h"

namespace dbengine {
namespace {

TEST(SqlParser, ReadsTheTagQueryOverSeveralLines) {
  // The CRLF splits the statement over two lines, so positions of later tokens are counted from
  // the second line.
  const auto statement = SqlParser::parse(
      "select ID, Caption, ImageIndex, SelectedIndex from table3 where tags like '%,a,%'\r\n and tags like "
      "'%,b,%'");
  ASSERT_EQ(statement.items.size(), 4u);
  EXPECT_EQ(statement.items[3].expression.text, "SelectedIndex");
  EXPECT_EQ(statement.tableName, "table3");
  ASSERT_EQ(statement.where.size(), 2u);
  EXPECT_EQ(statement.where[1].kind, SqlPredicate::Kind::kLike);
  EXPECT_EQ(statement.where[1].right.text, "%,b,%");
  EXPECT_EQ(statement.where[1].position.line, 2);
  // With no COUNT item the statement is a plain row select.
  EXPECT_FALSE(statement.isAggregate());
}

TEST(SqlParser, ReadsCountOrderByAndEscape) {
  // The literal 0012 is parsed as the integer 12, and a trailing semicolon is accepted.
  auto statement = SqlParser::parse("SELECT COUNT(*) FROM Attach WHERE PID = 0012 AND NID = 3;");
  EXPECT_TRUE(statement.isAggregate());
  EXPECT_TRUE(statement.items[0].countAll);
  EXPECT_EQ(statement.where[0].right.integer, 12);

  statement = SqlParser::parse("select Count(1) from t");
  // The COUNT argument 1 is kept as an integer expression, and the caption is written upper-case
  // as COUNT(1) whatever case the text used.
  EXPECT_EQ(statement.items[0].expression.kind, SqlExpression::Kind::kInteger);
  EXPECT_EQ(statement.items[0].caption, "COUNT(1)");

  // A number in ORDER BY is kept as a column number, and a key with no direction is ascending.
  statement = SqlParser::parse("select * from NoteTable order by NoteOrder desc, 2 asc, ID");
  ASSERT_EQ(statement.orderBy.size(), 3u);
  EXPECT_TRUE(statement.orderBy[0].descending);
  EXPECT_EQ(statement.orderBy[1].columnNumber, 2);
  EXPECT_FALSE(statement.orderBy[2].descending);

  // The ESCAPE literal is kept as one 32-bit character.
  statement = SqlParser::parse("select Name from t where Name like 'a!%%' escape '!'");
  EXPECT_EQ(statement.where[0].escape, U'!');
}

// Every statement text the data module builds, in the letter cases it writes them.
TEST(SqlParser, AcceptsEveryDataLayerStatement) {
  // Parsing alone resolves no names, so NotePassHint passes here though the test book's HeadTable
  // has no such column.
  for (const char* sql : {
           "select * from NoteTable order by NoteOrder",
           "select ActiveNoteIndex, Bits, FileProp from HeadTable",
           "select RVFData from Table12 where ID = 7",
           "select count(*) from Attach where PID = 7 and NID = 12",
           "select AID, Name, Cmt, S, PS, CDate, MDate, T, Flag from Attach where PID = 7 and NID = 12",
           "select AID, Name, Cmt, S, PS, CDate, MDate, T, Flag from Attach where AID = 3",
           "select Data from Attach where AID = 3",
           "select PID, NID from Attach where AID = 3",
           "select Encrypt from Table12 where ID = 7",
           "select Tags from HeadTable",
           "select ID from NoteTable order by NoteOrder",
           "select Count(1) from table12 where tags like '%,work,%'",
           "select Caption, ImageIndex from Table12 where Guid = '{0A1B2C3D-0000-4000-8000-00AA00BB00CC}'",
           "select NotePass from HeadTable",
           "select NotePassHint from HeadTable",
       }) {
    // The statement text is streamed with any failure so the failing entry is named.
    EXPECT_NO_THROW(SqlParser::parse(sql)) << sql;
  }
}

struct ParseError {
  const char* sql;
  int code;
  const char* message;
};

class SqlParserErrors : public testing::TestWithParam<ParseError> {};

// Each case must throw, with the code and the exact message, positions included.
TEST_P(SqlParserErrors, NamesWhatWasExpectedAndWhere) {
  try {
    SqlParser::parse(GetParam().sql);
    FAIL() << "parsed";
  } catch (const EABSException& e) {
    EXPECT_EQ(e.code(), GetParam().code);
    EXPECT_EQ(e.message(), GetParam().message);
  }
}

// Columns are 1-based and count every character: "select a from" is 13 long, so the missing table
// name is at column 14; after "select a, " the stray 'from' is at column 11; in the three-line
// case the leading space after the second CRLF puts 'group' at column 2; the ';' is passed over,
// so the following 'select' at column 18 is reported where WHERE was expected; both bad ESCAPE
// literals point at column 41, where the literal starts.
INSTANTIATE_TEST_SUITE_P(
    Cases, SqlParserErrors,
    testing::Values(
        ParseError{"", 30184, "Token 'SELECT' expected, but '<end of statement>' found at line 1, column 1"},
        ParseError{"delete from t", 30184, "Token 'SELECT' expected, but 'delete' found at line 1, column 1"},
        ParseError{"select a from", 30184,
                   "Token 'table name' expected, but '<end of statement>' found at line 1, column 14"},
        ParseError{"select a, from t", 30184,
                   "Token 'column name' expected, but 'from' found at line 1, column 11"},
        ParseError{"select a from t where a = 1 or b = 2", 30184,
                   "Token 'AND' expected, but 'or' found at line 1, column 29"},
        ParseError{"select a from t where a < 1", 30184,
                   "Token '=' expected, but '<' found at line 1, column 25"},
        ParseError{"select a from t join u", 30184,
                   "Token 'WHERE' expected, but 'join' found at line 1, column 17"},
        ParseError{"select a from t where\r\n a = 1\r\n group by a", 30184,
                   "Token 'AND' expected, but 'group' found at line 3, column 2"},
        ParseError{"select a from t order a", 30184,
                   "Token 'BY' expected, but 'a' found at line 1, column 23"},
        ParseError{"select a, count(*) from t", 30184,
                   "Token 'FROM' expected, but 'count' found at line 1, column 11"},
        ParseError{"select count(*), a from t", 30184,
                   "Token 'FROM' expected, but 'a' found at line 1, column 18"},
        ParseError{"select count(* from t", 30184,
                   "Token ')' expected, but 'from' found at line 1, column 16"},
        ParseError{"select a from t; select b from t", 30184,
                   "Token 'WHERE' expected, but 'select' found at line 1, column 18"},
        ParseError{"select a from t where a like 'x' escape 'ab'", 20294,
                   "Invalid escape character length (should be a single character) at line 1, column 41"},
        ParseError{"select a from t where a like 'x' escape ''", 20294,
                   "Invalid escape character length (should be a single character) at line 1, column 41"},
        ParseError{"select a from t where a", 30144, "Search condition is not applicable"},
        ParseError{"select a from t where a = 99999999999999999999", 30062,
                   "Invalid numeric symbol '99999999999999999999' at line 1, column 27"},
        ParseError{"select a from t where a = select", 30184,
                   "Token 'expression' expected, but 'select' found at line 1, column 27"}),
    [](const auto& testCase) { return qvtest::CaseName(testCase.param.sql); });

}  // namespace
}  // namespace dbengine
