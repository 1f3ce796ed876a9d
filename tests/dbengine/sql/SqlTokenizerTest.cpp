// Tokenizer: token kinds and positions, comments, reserved words and numeric errors.
#include <gtest/gtest.h>

#include "dbengine/base/EABSException.h"
#include "dbengine/sql/SqlTokenizer.h"
#include "tests/support/CaseName.h"

namespace dbengine {
namespace {

TEST(SqlTokenizer, SplitsAStatementWithPositions) {
  const auto tokens =
      SqlTokenizer::tokenize("select Count(1) from table7 where tags like '%,a,%'\r\n and ID=12;");
  // Each row gives a token's kind, its Text as stored, and its 1-based line and column.
  struct Expected {
    TTokenType type;
    const char* text;
    int line;
    int column;
  };
  // Identifiers such as table7 and tags come back as tktString, and so does the operator "="; ";"
  // comes back as tktNone. The quoted string's column, 45, is its opening quote, although its Text
  // drops both quotes.
  const Expected expected[] = {
      {TTokenType::tktReservedWord, "select", 1, 1},
      {TTokenType::tktReservedWord, "Count", 1, 8},
      {TTokenType::tktLeftParenthesis, "(", 1, 13},
      {TTokenType::tktInt, "1", 1, 14},
      {TTokenType::tktRightParenthesis, ")", 1, 15},
      {TTokenType::tktReservedWord, "from", 1, 17},
      {TTokenType::tktString, "table7", 1, 22},
      {TTokenType::tktReservedWord, "where", 1, 29},
      {TTokenType::tktString, "tags", 1, 35},
      {TTokenType::tktReservedWord, "like", 1, 40},
      {TTokenType::tktQuotedString, "%,a,%", 1, 45},
      {TTokenType::tktReservedWord, "and", 2, 2},
      {TTokenType::tktString, "ID", 2, 6},
      {TTokenType::tktString, "=", 2, 8},
      {TTokenType::tktInt, "12", 2, 9},
      {TTokenType::tktNone, ";", 2, 11},
  };
  // ASSERT ends the test on a count mismatch, so the loop below never indexes past the end of
  // expected.
  ASSERT_EQ(tokens.size(), std::size(expected));
  for (size_t i = 0; i < tokens.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(tokens[i].TokenType, expected[i].type);
    EXPECT_EQ(tokens[i].Text, expected[i].text);
    EXPECT_EQ(tokens[i].LineNum, expected[i].line);
    EXPECT_EQ(tokens[i].ColumnNum, expected[i].column);
  }
  // Reserved-word tokens also carry their enum value, and the mixed-case "Count" maps to rwCount.
  EXPECT_EQ(tokens[1].ReservedWord, TReservedWord::rwCount);
}

// A line comment runs to the newline and a block comment may span lines; neither yields a token.
// Brackets keep the inner space of "b c", and a doubled quote inside a quoted string becomes one
// quote.
TEST(SqlTokenizer, DropsCommentsAndKeepsOtherKinds) {
  const auto tokens =
      SqlTokenizer::tokenize("a -- to the end\n/* block\n */ [b c] 1.5 2e3 :p ? t.x <> 'it''s'");
  std::vector<std::pair<TTokenType, std::string>> got;
  for (const auto& token : tokens) got.emplace_back(token.TokenType, token.Text);
  // ":p" and "?" are both parameters, "t.x" splits into three tokens with the dot as its own kind,
  // and both "1.5" and the exponent form "2e3" are floats.
  const std::vector<std::pair<TTokenType, std::string>> want = {
      {TTokenType::tktString, "a"},          {TTokenType::tktBracketedString, "b c"},
      {TTokenType::tktFloat, "1.5"},         {TTokenType::tktFloat, "2e3"},
      {TTokenType::tktParameter, ":p"},      {TTokenType::tktParameter, "?"},
      {TTokenType::tktString, "t"},          {TTokenType::tktDot, "."},
      {TTokenType::tktString, "x"},          {TTokenType::tktString, "<>"},
      {TTokenType::tktQuotedString, "it's"},
  };
  EXPECT_EQ(got, want);
  EXPECT_EQ(tokens[1].LineNum, 3);
}

// The enum order is fixed: 292 words, ABSOLUTE at index 0, RNDUP at 291 and PASSWORD at 230, so
// inserting or reordering entries would shift these values.
TEST(SqlTokenizer, ReservedWordListKeepsTheEngineOrder) {
  EXPECT_EQ(kReservedWordCount, 292u);
  EXPECT_EQ(reservedWordText(static_cast<TReservedWord>(0)), "ABSOLUTE");
  EXPECT_EQ(reservedWordText(static_cast<TReservedWord>(291)), "RNDUP");
  EXPECT_EQ(reservedWordText(TReservedWord::rwPassword), "PASSWORD");
  EXPECT_EQ(static_cast<int>(TReservedWord::rwPassword), 230);
  // Every index's text must look back up to that same index, which fails if two entries share one
  // spelling.
  for (size_t i = 0; i < kReservedWordCount; ++i) {
    const auto word = static_cast<TReservedWord>(i);
    EXPECT_EQ(findReservedWord(reservedWordText(word)), word);
  }
  // Table and column names used by the engine must not be reserved words, or they would tokenize
  // as reserved words instead of tktString.
  for (const char* name :
       {"NOTETABLE", "HEADTABLE", "TAGS", "GUID", "ID", "NOTEORDER", "RVFDATA", "ATTACH"}) {
    EXPECT_FALSE(findReservedWord(name)) << name;
  }
}

// One error case: the SQL, the expected engine error code and the full message text.
struct TokenizerError {
  const char* sql;
  int code;
  const char* message;
};

class SqlTokenizerErrors : public testing::TestWithParam<TokenizerError> {};

TEST_P(SqlTokenizerErrors, RaisesWithPosition) {
  try {
    SqlTokenizer::tokenize(GetParam().sql);
    FAIL() << "no error";
  } catch (const EABSException& e) {
    EXPECT_EQ(e.code(), GetParam().code);
    EXPECT_EQ(e.message(), GetParam().message);
  }
}

// A bad number is reported at its first character ("12ab" starts at column 28). An unterminated
// string or comment is reported one past the end of input, e.g. column 12 for the 11-character
// "select 'abc". Case names are built from the SQL text.
INSTANTIATE_TEST_SUITE_P(
    Cases, SqlTokenizerErrors,
    testing::Values(TokenizerError{"select * from t where ID = 12ab", 30062,
                                   "Invalid numeric symbol '12ab' at line 1, column 28"},
                    TokenizerError{"select\n 3x", 30062, "Invalid numeric symbol '3x' at line 2, column 2"},
                    TokenizerError{"select 'abc", 30184,
                                   "Token ''' expected, but '<end of statement>' found at line 1, column 12"},
                    TokenizerError{
                        "select /* open", 30184,
                        "Token '*/' expected, but '<end of statement>' found at line 1, column 15"}),
    [](const auto& testCase) { return qvtest::CaseName(testCase.param.sql); });

}  // namespace
}  // namespace dbengine
