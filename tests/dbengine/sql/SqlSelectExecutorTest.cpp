// Evaluation over rows in memory: WHERE under three-valued logic, LIKE on wide memos, COUNT,
// stable ORDER BY and the name and type errors, all before any table is involved.
#include <gtest/gtest.h>

#include "base/text/Utf16.h"
#include "dbengine/base/EABSException.h"
#include "dbengine/sql/SqlParser.h"
#include "dbengine/sql/SqlSelectExecutor.h"
#include "tests/support/CaseName.h"

namespace dbengine {
namespace {

using T = SqlColumnType;

// Stores the text as UTF-16LE bytes in an in-memory blob, so LIKE and = on the memo compare it as
// text.
SqlValue wideMemo(std::u16string_view text) {
  return SqlValue::blob(std::make_shared<SqlMemoryBlob>(text::utf16LeBytes(text)));
}

// An item table as the notes book has them, in full-scan order.
SqlMemoryRowSource itemTable() {
  // Tags is a wide memo while RVFData is a plain blob; the error cases show LIKE works on the one
  // and is refused on the other.
  std::vector<SqlColumn> columns = {{"ID", T::kInteger, 7, 0},      {"Caption", T::kWideText, 4, 255},
                                    {"Guid", T::kAnsiText, 36, 38}, {"NoteOrder", T::kInteger, 7, 0},
                                    {"Tags", T::kWideMemo, 35, 0},  {"Encrypt", T::kBoolean, 23, 0},
                                    {"RVFData", T::kBlob, 31, 0}};
  // Encrypt is true for even ids, and every id here is odd, so all five rows carry false; each
  // RVFData holds the same three bytes.
  auto row = [](int id, const char16_t* caption, const char* guid, int order,
                std::optional<std::u16string> tags) {
    return std::vector<SqlValue>{
        SqlValue::integer(id),
        SqlValue::wideText(caption),
        SqlValue::ansiText(guid),
        SqlValue::integer(order),
        tags ? wideMemo(*tags) : SqlValue(),
        SqlValue::boolean(id % 2 == 0),
        SqlValue::blob(std::make_shared<SqlMemoryBlob>(std::vector<uint8_t>{1, 2, 3}))};
  };
  // Scan order is 5, 3, 9, 1, 7 with NoteOrder 2, 1, 2, 1, 2; id 3's tags are NULL and id 9's are
  // capitalised.
  return SqlMemoryRowSource(columns,
                            {row(5, u"five", "{0000000A-0000-4000-8000-0000000000AB}", 2, u",work,home,"),
                             row(3, u"three", "{0000000B-0000-4000-8000-0000000000CD}", 1, std::nullopt),
                             row(9, u"nine", "{0000000C-0000-4000-8000-0000000000EF}", 2, u",Work,"),
                             row(1, u"one", "{0000000D-0000-4000-8000-000000000012}", 1, u",home,work,x,"),
                             row(7, u"seven", "{0000000E-0000-4000-8000-000000000034}", 2, u",home,")});
}

// Every call parses and runs over a fresh copy of the table, while the collation is built once and
// shared by all calls.
SqlResultSet run(const std::string& sql) {
  static const SqlCollation collation("en_US");
  auto table = itemTable();
  return SqlSelectExecutor::execute(SqlParser::parse(sql), table, collation);
}

// Reads the chosen column of every row as an integer; at() throws if the column is missing.
std::vector<int64_t> ids(const SqlResultSet& result, size_t column = 0) {
  std::vector<int64_t> out;
  for (const auto& row : result.rows) out.push_back(row.at(column).asInteger());
  return out;
}

struct QueryCase {
  const char* sql;
  std::vector<int64_t> ids;
};

class SqlSelectRows : public testing::TestWithParam<QueryCase> {};

TEST_P(SqlSelectRows, ReturnsTheRowsInOrder) { EXPECT_EQ(ids(run(GetParam().sql)), GetParam().ids); }

// Ties under ORDER BY keep scan order, e.g. NoteOrder gives 3, 1 then 5, 9, 7; ordering by Tags
// puts the NULL first and ",Work," between ",home,work,x," and ",work,home,", which byte order
// would not, since 'W' is below 'h'; ',home%' matches 1 and 7 but not 5, whose tags start with
// ",work,".
INSTANTIATE_TEST_SUITE_P(
    Cases, SqlSelectRows,
    testing::Values(
        QueryCase{"select ID from t", {5, 3, 9, 1, 7}}, QueryCase{"select ID from t where ID = 9", {9}},
        QueryCase{"select ID from t where ID = 0009", {9}}, QueryCase{"select ID from t where ID = -9", {}},
        QueryCase{"select ID from t where ID = +9", {9}}, QueryCase{"select ID from t where 9 = ID", {9}},
        QueryCase{"select ID from t where ID = 9.0", {9}},
        QueryCase{"select ID from t where NoteOrder = 2 and ID = 7", {7}},
        QueryCase{"select ID from t where tags like '%,work,%'", {5, 1}},
        QueryCase{"select ID from t where tags like '%,Work,%'", {9}},
        QueryCase{"select ID from t where tags like '%,home,%'\r\n and tags like '%,work,%'", {5, 1}},
        QueryCase{"select ID from t where tags like '%'", {5, 3, 9, 1, 7}},  // NULL memo matches as ''
        QueryCase{"select ID from t where tags like ',home%'", {1, 7}},
        QueryCase{"select ID from t where Caption like 'f%'", {5}},
        QueryCase{"select ID from t where Caption = 'three'", {3}},
        QueryCase{"select ID from t where Caption = 'Three'", {}},
        QueryCase{"select ID from t where Guid = '{0000000C-0000-4000-8000-0000000000EF}'", {9}},
        QueryCase{"select ID from t where Guid = '{0000000C-0000-4000-8000-0000000000ef}'", {}},
        QueryCase{"select ID from t where Tags = ',home,'", {7}},
        QueryCase{"select ID from t where Caption = Caption", {5, 3, 9, 1, 7}},
        QueryCase{"select ID from t where Tags = Tags", {5, 9, 1, 7}},  // NULL = NULL is unknown
        QueryCase{"select ID from t order by NoteOrder", {3, 1, 5, 9, 7}},
        QueryCase{"select ID from t order by NoteOrder desc", {5, 9, 7, 3, 1}},
        QueryCase{"select ID from t order by NoteOrder, ID desc", {3, 1, 9, 7, 5}},
        QueryCase{"select ID from t order by 1", {1, 3, 5, 7, 9}},
        QueryCase{"select ID from t order by Caption", {5, 9, 1, 7, 3}},
        QueryCase{"select ID from t order by Tags", {3, 7, 1, 9, 5}},
        QueryCase{"SELECT id FROM T WHERE noteorder = 1 ORDER BY NOTEORDER", {3, 1}}),
    [](const auto& testCase) { return qvtest::CaseName(testCase.param.sql); });

// Star gives all seven columns with their declared names and types, and the blob bytes come
// through whole.
TEST(SqlSelect, StarExpandsToEveryColumnInDefinitionOrder) {
  const auto result = run("select * from t where ID = 5");
  ASSERT_EQ(result.columns.size(), 7u);
  EXPECT_EQ(result.columns[4].name, "Tags");
  EXPECT_EQ(result.columns[4].type, T::kWideMemo);
  ASSERT_EQ(result.rows.size(), 1u);
  EXPECT_EQ(result.rows[0][6].asBlob()->readAll(), (std::vector<uint8_t>{1, 2, 3}));
}

TEST(SqlSelect, CountsQualifyingRowsOrNonNullValues) {
  struct Case {
    const char* sql;
    int64_t count;
  };
  // COUNT(*) counts rows while COUNT(Tags) skips id 3's NULL and gives 4; a count with no matches
  // or with ORDER BY 1 still gives one integer row.
  for (const Case& c :
       {Case{"select count(*) from t", 5}, Case{"select Count(1) from t where tags like '%,work,%'", 2},
        Case{"select COUNT(Tags) from t", 4}, Case{"select count(*) from t where ID = 4", 0},
        Case{"select count(*) from t where tags like '%,nothing,%'", 0},
        Case{"select count(*) from t order by 1", 5}}) {
    const auto result = run(c.sql);
    ASSERT_EQ(result.rows.size(), 1u) << c.sql;
    ASSERT_EQ(result.columns.size(), 1u);
    EXPECT_EQ(result.columns[0].type, T::kInteger);
    EXPECT_EQ(result.rows[0][0].asInteger(), c.count) << c.sql;
  }
}

// Equal is what the collation says: canonically equivalent spellings are one string, while
// LIKE compares character by character and so tells them apart.
TEST(SqlSelect, EqualityFollowsTheCollationAndLikeItsCharacters) {
  static const SqlCollation collation("en_US");
  auto run = [](const char* sql) {
    // Row 1 spells the word as u plus a combining diaeresis, row 2 with the precomposed letter,
    // and row 3 without the mark.
    SqlMemoryRowSource table({{"ID", T::kInteger, 7, 0}, {"Caption", T::kWideText, 4, 50}},
                             {{SqlValue::integer(1), SqlValue::wideText(u"u\u0308ber")},
                              {SqlValue::integer(2), SqlValue::wideText(u"\u00fcber")},
                              {SqlValue::integer(3), SqlValue::wideText(u"uber")}});
    return ids(SqlSelectExecutor::execute(SqlParser::parse(sql), table, collation));
  };
  // Under the collation the two spellings are one string, so both rows 1 and 2 match, and row 3
  // does not.
  EXPECT_EQ(run("select ID from t where Caption = '\u00fcber'"), (std::vector<int64_t>{1, 2}));
  EXPECT_EQ(run("select ID from t where Caption like '\u00fc%'"), (std::vector<int64_t>{2}));
  // '_' takes one character, so it matches the precomposed letter and plain u, but not the
  // two-character u plus diaeresis of row 1.
  EXPECT_EQ(run("select ID from t where Caption like '_ber'"), (std::vector<int64_t>{2, 3}));
}

struct ErrorCase {
  const char* sql;
  int code;
  const char* message;
};

class SqlSelectErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(SqlSelectErrors, RaisesTheEngineError) {
  try {
    run(GetParam().sql);
    FAIL() << "ran";
  } catch (const EABSException& e) {
    EXPECT_EQ(e.code(), GetParam().code);
    EXPECT_EQ(e.message(), GetParam().message);
  }
}

// Unknown names give 10305 in the select list or COUNT, 30197 in WHERE (even in the second
// condition), and 30195 in ORDER BY, including number 2 when only one column is selected; values
// are not converted between types, so '5', 1 and a blob key all fail to compare, and LIKE needs
// strings on both sides.
INSTANTIATE_TEST_SUITE_P(
    Cases, SqlSelectErrors,
    testing::Values(
        ErrorCase{"select ID, Nope from t", 10305, "Cannot find field Nope"},
        ErrorCase{"select count(Nope) from t", 10305, "Cannot find field Nope"},
        ErrorCase{"select ID from t where Nope = 1", 30197, "Field 'Nope' not found"},
        ErrorCase{"select ID from t where ID = 1 and 'x' like Nope", 30197, "Field 'Nope' not found"},
        ErrorCase{"select ID from t order by Nope", 30195, "Column 'Nope' from ORDER BY clause not found"},
        ErrorCase{"select ID from t order by 2", 30195, "Column '2' from ORDER BY clause not found"},
        ErrorCase{"select ID from t order by RVFData", 30044,
                  "Cannot compare Incompatible DataTypes: 'Blob' and 'Blob'"},
        ErrorCase{"select ID from t where ID = '5'", 30044,
                  "Cannot compare Incompatible DataTypes: 'Integer' and 'WideString'"},
        ErrorCase{"select ID from t where Encrypt = 1", 30044,
                  "Cannot compare Incompatible DataTypes: 'Boolean' and 'Integer'"},
        ErrorCase{"select ID from t where ID like '5%'", 30120, "Not string argument in function 'LIKE'"},
        ErrorCase{"select ID from t where RVFData like '%'", 30120, "Not string argument in function 'LIKE'"},
        ErrorCase{"select ID from t where Caption like 5", 30120, "Not string argument in function 'LIKE'"}),
    [](const auto& testCase) { return qvtest::CaseName(testCase.param.sql); });

}  // namespace
}  // namespace dbengine
