// Building the search pattern and compiling it: escaping, accent groups, whole words, regular
// expressions left alone, compile errors and the match limit.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "base/text/Utf16.h"
#include "notesdata/search/PatternBuilder.h"
#include "notesdata/search/PerlRegEx.h"
#include "tests/support/CaseName.h"

namespace notesdata {
namespace {

TFindOptions opts(bool wholeWord, bool matchCase, bool regularExp) {
  TFindOptions options;
  options.WholeWord = wholeWord;
  options.MatchCase = matchCase;
  options.RegularExp = regularExp;
  return options;
}

struct PatternCase {
  const char* text;
  TFindOptions options;
  const char* pattern;
};

class PatternBuilding : public testing::TestWithParam<PatternCase> {};

TEST_P(PatternBuilding, BuildsExpectedPattern) {
  EXPECT_EQ(BuildSearchPattern(GetParam().text, GetParam().options), GetParam().pattern);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PatternBuilding,
    testing::Values(PatternCase{"x.y", opts(false, false, false), "x\\.y"},
                    PatternCase{"$()*+.?[\\]^{|}", opts(false, false, false),
                                "\\$\\(\\)\\*\\+\\.\\?\\[\\\\\\]\\^\\{\\|\\}"},
                    PatternCase{"-/#", opts(false, false, false), "-/#"},
                    PatternCase{"résumé", opts(false, false, false), "r(e|é|ë)s(u|ú|ü)m(e|é|ë)"},
                    PatternCase{"Öl", opts(false, false, false), "(O|Ó|Ö)l"},
                    PatternCase{"ÁÉÍÓÚ", opts(false, false, false), "(A|Á|Ä)(E|É|Ë)(I|Í|Ï)(O|Ó|Ö)(U|Ú|Ü)"},
                    PatternCase{"äëïöü", opts(false, false, false), "(a|á|ä)(e|é|ë)(i|í|ï)(o|ó|ö)(u|ú|ü)"},
                    // Only acute and diaeresis forms are keys; the grave accent is left alone.
                    PatternCase{"àb", opts(false, false, false), "àb"},
                    PatternCase{"b.c", opts(true, false, false), "(^|\\b)b\\.c($|\\b)"},
                    PatternCase{"a+", opts(true, true, true), "a+"},
                    PatternCase{"(é|x).", opts(false, false, true), "(é|x)."}),
    [](const auto& testCase) {
      return qvtest::CaseName(testCase.param.text) + "_" + qvtest::CaseName(testCase.param.pattern);
    });

// Whether `pattern` finds anything in `subject`.
bool finds(const std::string& text, const TFindOptions& options, const std::string& subject) {
  TPerlRegEx regEx(BuildSearchPattern(text, options), options.MatchCase, !options.RegularExp);
  return regEx.Match(text::utf8ToUtf16(subject), 0, true) == MatchOutcome::kMatch;
}

TEST(PatternMatching, LiteralSearchTreatsMetacharactersLiterally) {
  EXPECT_FALSE(finds("a.c", opts(false, false, false), "abc"));
  EXPECT_TRUE(finds("a.c", opts(false, false, false), "xa.cx"));
  EXPECT_TRUE(finds("a.c", opts(false, false, true), "abc"));
}

TEST(PatternMatching, PlainVowelsFindAccentedWords) {
  EXPECT_TRUE(finds("resume", opts(false, false, false), "mon résumé"));
  EXPECT_TRUE(finds("résumé", opts(false, false, false), "the resume"));
  EXPECT_TRUE(finds("uber", opts(false, true, false), "Ein über"));
  // Caseless matching folds the accented capitals too.
  EXPECT_TRUE(finds("resume", opts(false, false, false), "RÉSUMÉ"));
  EXPECT_FALSE(finds("resume", opts(false, true, false), "RÉSUMÉ"));
}

// Paragraphs end with CR: "." stops at any line end and "$" sees one before the end.
TEST(PatternMatching, AnyLineEndEndsALine) {
  EXPECT_TRUE(finds("a.b", opts(false, false, true), "axb"));
  EXPECT_FALSE(finds("a.b", opts(false, false, true), "a\rb"));
  EXPECT_FALSE(finds("a.b", opts(false, false, true), "a\nb"));
  EXPECT_TRUE(finds("end$", opts(false, false, true), "the end\r"));
  EXPECT_TRUE(finds("end$", opts(false, false, true), "the end\r\n"));
  EXPECT_FALSE(finds("end$", opts(false, false, true), "the end\rmore"));
}

TEST(PatternMatching, MatchCaseControlsLetterCase) {
  EXPECT_TRUE(finds("Word", opts(false, false, false), "a word"));
  EXPECT_FALSE(finds("Word", opts(false, true, false), "a word"));
}

TEST(PatternMatching, WholeWordRespectsWordBoundaries) {
  EXPECT_TRUE(finds("cat", opts(true, false, false), "cat"));
  EXPECT_TRUE(finds("cat", opts(true, false, false), "a cat."));
  EXPECT_FALSE(finds("cat", opts(true, false, false), "concatenate"));
  // Words that begin or end with an accented letter are words too.
  EXPECT_TRUE(finds("café", opts(true, false, false), "un café noir"));
  EXPECT_TRUE(finds("über", opts(true, false, false), "ein über alles"));
  EXPECT_FALSE(finds("caf", opts(true, false, false), "un café noir"));
}

// The offset counts bytes of the UTF-8 pattern, whatever form the subjects are matched in.
TEST(PatternCompile, BadRegularExpressionReportsOffsetAndReason) {
  const std::pair<const char*, const char*> cases[] = {
      {"ab(c", "TPerlRegEx.Compile() - Error in regex at offset 4: missing closing parenthesis"},
      {"\xC3\xA9\xC3\xA9(c",
       "TPerlRegEx.Compile() - Error in regex at offset 6: missing closing parenthesis"},
      {"a\xFF",
       "TPerlRegEx.Compile() - Error in regex at offset 1: UTF-8 error: illegal byte (0xfe or 0xff)"},
  };
  for (const auto& [pattern, message] : cases) {
    try {
      TPerlRegEx regEx(pattern, false);
      ADD_FAILURE() << pattern << " compiled";
    } catch (const ERegExError& error) {
      EXPECT_EQ(std::string(error.what()), message);
    }
  }
  EXPECT_THROW(TPerlRegEx("x{2,1}", true), ERegExError);
}

TEST(PatternCompile, HostilePatternReachesItsLimitInsteadOfHanging) {
  TPerlRegEx regEx("(a+)+$", false);
  const std::u16string subject = std::u16string(64, u'a') + u"!";
  EXPECT_EQ(regEx.Match(subject, 0, true), MatchOutcome::kFailed);
  EXPECT_EQ(regEx.ErrorText(), "match limit exceeded");
}

TEST(PatternCompile, MatchOffsetsAreUtf16Units) {
  TPerlRegEx regEx("b", true);
  const std::u16string subject = u"é😀bb";
  ASSERT_EQ(regEx.Match(subject, 0, true), MatchOutcome::kMatch);
  EXPECT_EQ(regEx.MatchStart(), 3u);
  EXPECT_EQ(regEx.MatchEnd(), 4u);
  ASSERT_EQ(regEx.Match(subject, 4, true), MatchOutcome::kMatch);
  EXPECT_EQ(regEx.MatchStart(), 4u);
  EXPECT_EQ(regEx.Match(subject, 5, true), MatchOutcome::kNoMatch);
  // A character outside the basic plane is one character to the pattern.
  TPerlRegEx dot("^..b", true);
  EXPECT_EQ(dot.Match(subject, 0, true), MatchOutcome::kMatch);
  EXPECT_EQ(dot.MatchEnd(), 4u);
}

TEST(PatternCompile, NotEmptyRejectsEmptyMatches) {
  TPerlRegEx regEx("x*", true);
  EXPECT_EQ(regEx.Match(u"abc", 0, true), MatchOutcome::kNoMatch);
  EXPECT_EQ(regEx.Match(u"abc", 0, false), MatchOutcome::kMatch);
}

// A document of words without a digit: (?:\w|\s)*\d retries at every start position, quadratic
// in the text, and no backtracking limit sees it; unbounded it takes tens of seconds on 20 KB.
// (Far longer texts end sooner, on the JIT stack limit.)
std::u16string digitlessText() {
  std::u16string text;
  while (text.size() < 20000) text += u"lorem ipsum dolor sit amet ";
  return text;
}

TEST(BoundedPattern, QuadraticPatternStopsAtTheTimeBudgetWithTheMatchLimitMessage) {
  TPerlRegEx regEx("(?:\\w|\\s)*\\d", false);
  regEx.EnableTimeBudget();
  EXPECT_EQ(regEx.Match(digitlessText(), 0, true), MatchOutcome::kFailed);
  EXPECT_EQ(regEx.ErrorText(), "match limit exceeded");
  // Nested quantifiers hit the match limit itself.
  TPerlRegEx nested("(\\w+\\s?)+\\d", false);
  EXPECT_EQ(nested.Match(digitlessText(), 0, true), MatchOutcome::kFailed);
  EXPECT_EQ(nested.ErrorText(), "match limit exceeded");
}

// Alternation under a star is slow on every text (about half a microsecond per character)
// without any one call passing its own budget: the search's budget ends it.
TEST(BoundedPattern, PatternSlowOnEveryTextStopsOnTheSearchBudget) {
  TPerlRegEx regEx("(\\w|\\w\\w)*\\d", false);
  TMatchBudget budget;
  budget.searchBase = std::chrono::milliseconds(20);
  regEx.EnableTimeBudget(budget);
  const std::u16string text = digitlessText().substr(0, 2000);
  MatchOutcome outcome = MatchOutcome::kNoMatch;
  int calls = 0;
  while (outcome == MatchOutcome::kNoMatch && calls < 5000) {
    outcome = regEx.Match(text, 0, true);
    ++calls;
  }
  EXPECT_EQ(outcome, MatchOutcome::kFailed) << calls << " calls";
  EXPECT_EQ(regEx.ErrorText(), "match limit exceeded");
}

TEST(BoundedPattern, StopFlagEndsARunningMatch) {
  TPerlRegEx regEx("(?:\\w|\\s)*\\d", false);  // no time budget
  std::atomic<bool> stop{false};
  regEx.SetStopFlag(&stop);
  std::thread canceller([&stop] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    stop = true;
  });
  EXPECT_EQ(regEx.Match(digitlessText(), 0, true), MatchOutcome::kCancelled);
  canceller.join();
  // A lowered flag lets the next match run.
  stop = false;
  EXPECT_EQ(regEx.Match(u"ab 1", 0, true), MatchOutcome::kMatch);
}

}  // namespace
}  // namespace notesdata
