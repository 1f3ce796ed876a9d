// LIKE matching: wildcards, escape, case sensitivity, the prefix and infix shortcuts agreeing
// with the general matcher, and the many-infix automaton agreeing with single patterns.
#include <gtest/gtest.h>

#include <random>

#include "dbengine/base/EABSException.h"
#include "dbengine/sql/LikeInfixAutomaton.h"
#include "dbengine/sql/LikePattern.h"
#include "dbengine/sql/SqlComparer.h"
#include "tests/support/CaseName.h"

namespace dbengine {
namespace {

const SqlCollation& english() {
  // A function-local static, so the en_US collation is built once on first use and shared by all
  // tests.
  static const SqlCollation collation("en_US");
  return collation;
}

struct LikeCase {
  const char32_t* pattern;
  const char32_t* value;
  bool matches;
};

class LikePatternCases : public testing::TestWithParam<LikeCase> {};

TEST_P(LikePatternCases, MatchesLikeTheEngine) {
  // '!' is the escape character. matches may take a shortcut, while matchesGeneral does not; both
  // must give the expected answer.
  const LikePattern pattern(GetParam().pattern, U'!', english());
  EXPECT_EQ(pattern.matches(GetParam().value), GetParam().matches);
  EXPECT_EQ(pattern.matchesGeneral(GetParam().value), GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LikePatternCases,
    testing::Values(
        LikeCase{U"%", U"", true}, LikeCase{U"%", U"anything", true}, LikeCase{U"", U"", true},
        LikeCase{U"", U"a", false}, LikeCase{U"%,work,%", U",home,work,", true},
        LikeCase{U"%,work,%", U",home,Work,", false}, LikeCase{U"%,work,%", U",workshop,", false},
        LikeCase{U"%,work,%", U"work", false}, LikeCase{U"a_c", U"abc", true}, LikeCase{U"a_c", U"ac", false},
        LikeCase{U"a_c", U"abbc", false}, LikeCase{U"ab%", U"abc", true}, LikeCase{U"ab%", U"Abc", false},
        LikeCase{U"ab%", U"a", false}, LikeCase{U"ab%", U"ab", true}, LikeCase{U"%b", U"abab", true},
        LikeCase{U"%b", U"aba", false}, LikeCase{U"a%b%c", U"aXbYc", true}, LikeCase{U"a%b%c", U"acb", false},
        LikeCase{U"%%a%%", U"xax", true}, LikeCase{U"100!%", U"100%", true},
        LikeCase{U"100!%", U"1000", false}, LikeCase{U"!_%", U"_x", true}, LikeCase{U"!_%", U"x_", false},
        LikeCase{U"abc!", U"abc!", true}, LikeCase{U"caf\u00e9", U"caf\u00e9", true},
        LikeCase{U"caf\u00e9", U"cafe", false}, LikeCase{U"_", U"\U0001F600", true},
        LikeCase{U"it's%", U"it's mine", true}, LikeCase{U"a-b", U"ab", false}),
    [](const auto& testCase) {
      return qvtest::CaseName(testCase.param.pattern) + "_on_" + qvtest::CaseName(testCase.param.value);
    });

TEST(LikePattern, RecognisesThePrefixForm) {
  // The prefix form is a literal with no '_' followed by one final '%'; "%" alone counts as a
  // prefix with an empty literal.
  EXPECT_TRUE(LikePattern(U"abc%", std::nullopt, english()).isPrefixPattern());
  EXPECT_TRUE(LikePattern(U"%", std::nullopt, english()).isPrefixPattern());
  EXPECT_FALSE(LikePattern(U"a_c%", std::nullopt, english()).isPrefixPattern());
  EXPECT_FALSE(LikePattern(U"%abc", std::nullopt, english()).isPrefixPattern());
  EXPECT_FALSE(LikePattern(U"abc", std::nullopt, english()).isPrefixPattern());
  // The infix form is '%', one run without '%', then '%'. A doubled leading '%' and '_' inside are
  // allowed, but two runs or a bare "%" are not.
  EXPECT_TRUE(LikePattern(U"%,tag,%", std::nullopt, english()).isInfixPattern());
  EXPECT_TRUE(LikePattern(U"%%a_%", std::nullopt, english()).isInfixPattern());
  EXPECT_FALSE(LikePattern(U"%a%b%", std::nullopt, english()).isInfixPattern());
  EXPECT_FALSE(LikePattern(U"%", std::nullopt, english()).isInfixPattern());
  EXPECT_FALSE(LikePattern(U"%a", std::nullopt, english()).isInfixPattern());
}

// The shortcuts answer as the general matcher does, over every short value of a small alphabet
// (with a character that only the collation, not code-unit identity, can relate).
TEST(LikePattern, ShortcutsAgreeWithTheGeneralMatcher) {
  const std::u32string alphabet = U"ab,\u00e9";
  const char32_t* patterns[] = {U"%a%", U"%ab%", U"%a_,%", U"%,a,%", U"%__%", U"%!%a%", U"ab%", U"%\u00e9a%"};
  std::vector<std::u32string> values{U""};
  // from..to marks the previous length's values. The loop runs until the last value has length 5,
  // giving 1 + 4 + 16 + 64 + 256 + 1024 = 1365 values.
  for (size_t from = 0, to = 1; values.back().size() < 5; from = to, to = values.size()) {
    for (size_t v = from; v < to; ++v) {
      for (char32_t c : alphabet) values.push_back(values[v] + c);
    }
  }
  for (const char32_t* text : patterns) {
    const LikePattern pattern(text, U'!', english());
    for (const auto& value : values) {
      ASSERT_EQ(pattern.matches(value), pattern.matchesGeneral(value));
    }
  }
}

// The automaton reports exactly the infixes whose "%infix%" pattern matches, each once, over
// random values: overlapping and repeated infixes, one that is a suffix of another, and
// characters that only the collation relates (ignorable controls, equal to each other).
TEST(LikeInfixAutomaton, FindsWhatEachPatternMatches) {
  const std::u32string alphabet = U"aAb,\u00e9\u0001\u0002";
  // "a" appears at both index 0 and index 5, and each must be reported once on its own.
  const std::vector<std::u32string> infixes = {U"a",      U"aa", U"ab",  U",a,",    U"ba",           U"a",
                                               U"\u0001", U"b,", U"bab", U"\u00e9", U"\u0002a\u0002"};
  std::vector<LikePattern> patterns;
  for (const auto& infix : infixes) patterns.emplace_back(U"%" + infix + U"%", std::nullopt, english());
  LikeInfixAutomaton automaton(infixes, english());
  ASSERT_TRUE(automaton.built());

  // A fixed seed makes the 3000 values repeatable; lengths run from 0 to 8.
  std::mt19937 random(7);
  for (int round = 0; round < 3000; ++round) {
    std::u32string value;
    const size_t length = random() % 9;
    for (size_t i = 0; i < length; ++i) value += alphabet[random() % alphabet.size()];
    std::vector<int> found(infixes.size(), 0);
    // findAll calls back with the index of each infix found.
    automaton.findAll(value, [&](size_t i) { ++found[i]; });
    for (size_t i = 0; i < infixes.size(); ++i)
      ASSERT_EQ(found[i], patterns[i].matches(value) ? 1 : 0) << "infix " << i << ", round " << round;
  }
}

TEST(LikePattern, GivesTheLiteralInfixOnly) {
  EXPECT_EQ(LikePattern(U"%,tag,%", std::nullopt, english()).literalInfix(), U",tag,");
  // The escaped '%' comes back as a literal '%', and the doubled leading '%' is dropped.
  EXPECT_EQ(LikePattern(U"%%,!%,%", U'!', english()).literalInfix(), U",%,");
  // There is no literal infix when the pattern has '_', two runs, or the prefix form.
  EXPECT_FALSE(LikePattern(U"%a_%", std::nullopt, english()).literalInfix());
  EXPECT_FALSE(LikePattern(U"%a%b%", std::nullopt, english()).literalInfix());
  EXPECT_FALSE(LikePattern(U"abc%", std::nullopt, english()).literalInfix());
}

// Many "%" against a long value that almost matches: must stay polynomial.
TEST(LikePattern, ManyWildcardsDoNotBacktrackExponentially) {
  const std::u32string value(5000, U'a');
  // Fifteen "%a" groups followed by "%b", against a value with no 'b'. A backtracking matcher
  // would try about 5000^15 splits before failing.
  const LikePattern pattern(U"%a%a%a%a%a%a%a%a%a%a%a%a%a%a%a%b", std::nullopt, english());
  EXPECT_FALSE(pattern.matches(value));
}

TEST(SqlComparer, OrdersByCommonType) {
  const SqlComparer comparer(english());
  EXPECT_EQ(comparer.compare(SqlValue::integer(12), SqlValue::integer(12)), 0);
  EXPECT_LT(comparer.compare(SqlValue::integer(-1), SqlValue::integer(3)), 0);
  EXPECT_EQ(comparer.compare(SqlValue::integer(2), SqlValue::real(2.0)), 0);
  EXPECT_LT(comparer.compare(SqlValue::integer(2), SqlValue::real(2.5)), 0);
  // 1e300 is above every int64, so the integer is compared as a real here.
  EXPECT_GT(comparer.compare(SqlValue::real(1e300), SqlValue::integer(INT64_MAX)), 0);
  // INT64_MAX - 1 and INT64_MAX both round to 2^63 as doubles, so equal integer types must be
  // compared as integers.
  EXPECT_LT(comparer.compare(SqlValue::integer(INT64_MAX - 1), SqlValue::integer(INT64_MAX)), 0);
  EXPECT_LT(comparer.compare(SqlValue::dateTime({736148, 5}), SqlValue::dateTime({736148, 6})), 0);
  // The first component decides even when the second is as large as 86399999.
  EXPECT_GT(comparer.compare(SqlValue::dateTime({736149, 0}), SqlValue::dateTime({736148, 86399999})), 0);
  EXPECT_LT(comparer.compare(SqlValue::boolean(false), SqlValue::boolean(true)), 0);
  // ANSI and wide text with the same letters compare equal, but case still counts.
  EXPECT_EQ(comparer.compare(SqlValue::ansiText("abc"), SqlValue::wideText(u"abc")), 0);
  EXPECT_NE(comparer.compare(SqlValue::ansiText("abc"), SqlValue::wideText(u"ABC")), 0);
  EXPECT_LT(comparer.compare(SqlValue::wideText(u"a"), SqlValue::wideText(u"B")),
            0);  // collation, not code units
  // The u16string carries an explicit length of 5, so the value holds a NUL. It compares equal to
  // "ab", so text ends at the first NUL.
  EXPECT_EQ(comparer.compare(SqlValue::wideText(std::u16string(u"ab\0zz", 5)), SqlValue::wideText(u"ab")), 0);
  EXPECT_EQ(comparer.compare(SqlValue::ansiText("\xE9t\xE9"), SqlValue::wideText(u"\u00e9t\u00e9")),
            0);  // cp1252
  // The collation does not ignore the hyphen here.
  EXPECT_NE(comparer.compare(SqlValue::wideText(u"co-op"), SqlValue::wideText(u"coop")), 0);
}

TEST(SqlComparer, RejectsTypesWithoutACommonType) {
  using T = SqlColumnType;
  // Date may be compared with DateTime, but Time may not; Bytes pairs only with Bytes, and Blob
  // not even with itself.
  const std::pair<T, T> compatible[] = {{T::kInteger, T::kFloat},     {T::kDate, T::kDateTime},
                                        {T::kAnsiText, T::kWideText}, {T::kWideMemo, T::kAnsiText},
                                        {T::kBoolean, T::kBoolean},   {T::kTime, T::kTime},
                                        {T::kBytes, T::kBytes}};
  for (auto [a, b] : compatible) EXPECT_NO_THROW(SqlComparer::checkComparable(a, b));
  const std::pair<T, T> incompatible[] = {{T::kInteger, T::kWideText},
                                          {T::kBoolean, T::kInteger},
                                          {T::kTime, T::kDateTime},
                                          {T::kBlob, T::kBlob},
                                          {T::kBytes, T::kAnsiText}};
  for (auto [a, b] : incompatible) {
    try {
      SqlComparer::checkComparable(a, b);
      // This line is reached only if checkComparable returned without raising.
      ADD_FAILURE() << "compared " << sqlTypeName(a) << " with " << sqlTypeName(b);
    } catch (const EABSException& e) {
      EXPECT_EQ(e.code(), 30044);
    }
  }
  try {
    SqlComparer::checkComparable(T::kInteger, T::kWideText);
  } catch (const EABSException& e) {
    // The message uses display names, so kWideText shows as 'WideString'.
    EXPECT_EQ(e.message(), "Cannot compare Incompatible DataTypes: 'Integer' and 'WideString'");
  }
}

}  // namespace
}  // namespace dbengine
