// Matching rules of the worker, run on the test's thread: the text before, at and after a hit,
// positions in UTF-16 units, item and hit rows, counters, label refreshes and progress.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text/Utf16.h"
#include "notesdata/search/PatternBuilder.h"
#include "notesdata/search/SearchMatcher.h"

namespace notesdata {
namespace {

// Builds one input record; the image index is the item ID plus 100 and the caption is "Item <ID>",
// so item 5 has image 105 and caption "Item 5".
TSearchData record(TQVSearchKind kind, int32_t noteID, int32_t itemID, std::u16string text,
                   std::u16string comment = {}, int32_t attachID = 0) {
  TSearchData data;
  data.Kind = kind;
  data.NoteID = noteID;
  data.ItemID = itemID;
  data.ItemImgIdx = itemID + 100;
  data.sCaption = text::utf8ToUtf16("Item " + std::to_string(itemID));
  data.sPlainText = std::move(text);
  data.sComment = std::move(comment);
  data.AttachID = attachID;
  return data;
}

// The same with UTF-8 texts, as most cases are written.
TSearchData record(TQVSearchKind kind, int32_t noteID, int32_t itemID, const std::string& text,
                   const std::string& comment = {}, int32_t attachID = 0) {
  return record(kind, noteID, itemID, text::utf8ToUtf16(text), text::utf8ToUtf16(comment), attachID);
}

struct Outcome {
  TSearchResults results;
  bool ok = false;
  int32_t count = 0;
  int32_t items = 0;
  std::vector<int32_t> labelCounts;  // Count at every label refresh
  std::string error;
};

// Builds the pattern as the search does, keeps the stop flag lowered throughout, and logs Count at
// each label refresh.
Outcome runSearch(const std::string& text, const TSearchInput& input, TFindOptions options = {}) {
  Outcome outcome;
  TPerlRegEx regEx(BuildSearchPattern(text, options), options.MatchCase, !options.RegularExp);
  TSearchMatcher matcher(regEx, options, input, outcome.results);
  std::atomic<bool> stop{false};
  // Run reports false when a match error stops the search; the lambda is called at each label
  // refresh.
  outcome.ok = matcher.Run(stop, [&] { outcome.labelCounts.push_back(matcher.Count()); });
  outcome.count = matcher.Count();
  outcome.items = matcher.HitItemCount();
  outcome.error = matcher.ErrorMessage();
  return outcome;
}

// Expects one item row holding one hit; at() throws rather than reading past an empty result.
const TSearchResultData& onlyHit(const Outcome& outcome) {
  EXPECT_EQ(outcome.results.ResultHits.size(), 1u);
  EXPECT_EQ(outcome.results.ResultHits.at(0).size(), 1u);
  return *outcome.results.ResultHits.at(0).at(0);
}

// Before, middle and after are UTF-8; matchPos is 1-based, and both matchPos and matchLen count
// UTF-16 units.
struct HitCase {
  const char* name;
  const char* text;
  const char* document;
  bool wholeWord;
  const char* before;
  const char* middle;
  const char* after;
  int32_t matchPos;
  int32_t matchLen;
};

class DocumentHit : public testing::TestWithParam<HitCase> {};

TEST_P(DocumentHit, HasExpectedTextAndPosition) {
  const HitCase& c = GetParam();
  TFindOptions options;
  options.WholeWord = c.wholeWord;
  const Outcome outcome = runSearch(c.text, {record(TQVSearchKind::skNode, 1, 7, c.document)}, options);
  const TSearchResultData& hit = onlyHit(outcome);
  EXPECT_EQ(hit.Before, c.before);
  EXPECT_EQ(hit.Middle, c.middle);
  EXPECT_EQ(hit.After, c.after);
  EXPECT_EQ(hit.MatchPos, c.matchPos);
  EXPECT_EQ(hit.MatchLen, c.matchLen);
}

// Traces: in "the redfox jumps" fox starts at unit 7, so MatchPos is 8, and Before walks back over
// letters only, giving "red"; in "a-1xfox" the digit stops the walk at "x". After runs up to the
// last white space, ten of them at most, or takes 15 characters when there is none, and ends at a
// CR, which it keeps. In "é😀 z" é is one unit and the emoji two, so z is at 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentHit,
    testing::Values(
        HitCase{"AtStart", "fox", "fox jumps", false, "", "fox", " ", 1, 3},
        HitCase{"LettersBefore", "fox", "the redfox jumps", false, "red", "fox", " ", 8, 3},
        HitCase{"BeforeStopsAtNonLetter", "fox", "a-1xfox jumps", false, "x", "fox", " ", 5, 3},
        HitCase{"BeforeAtMost20Bytes", "fox", "abcdefghijklmnopqrstuvwxyzfox.", false, "ghijklmnopqrstuvwxyz",
                "fox", ".", 27, 3},
        // é is two bytes: the walk back keeps whole characters within 20 bytes.
        HitCase{"BeforeWholeCharacters", "x", "éééééééééééx end", false, "éééééééééé", "x", " ", 12, 1},
        HitCase{"WholeWordHasNoBefore", "fox", "red fox jumps", true, "", "fox", " ", 5, 3},
        HitCase{"AfterWithoutWhiteSpaceIs15Characters", "a", "xa0123456789bcdefghijk", false, "x", "a",
                "0123456789bcdef", 2, 1},
        HitCase{"AfterEndsAtCarriageReturn", "a", "a b c\rd e", false, "", "a", " b c\r", 1, 1},
        HitCase{"AfterTakesAtMostTenWhiteSpaces", "a", "a 1 2 3 4 5 6 7 8 9 10 11", false, "", "a",
                " 1 2 3 4 5 6 7 8 9 ", 1, 1},
        HitCase{"AfterIncludesTextUpToLastWhiteSpace", "a", "a bc de", false, "", "a", " bc ", 1, 1},
        HitCase{"AfterAtEndOfText", "end", "the end", false, "", "end", "", 5, 3},
        // Positions count UTF-16 units: é one, the emoji two.
        HitCase{"PositionsInUtf16Units", "z", "é😀 z", false, "", "z", "", 5, 1},
        HitCase{"MatchLengthInUtf16Units", "😀😀", "a 😀😀 b", false, "", "😀😀", " ", 3, 4},
        // 𝐀 is a letter of four bytes and two units: five of them fill the 20 bytes.
        HitCase{"BeforeCountsBytesOfSupplementaryLetters", "x", "𝐀𝐀𝐀𝐀𝐀𝐀x end", false, "𝐀𝐀𝐀𝐀𝐀", "x", " ", 13,
                1},
        // The 15th unit would split the emoji: the cut keeps it whole by stopping before it.
        HitCase{"AfterCutKeepsCharactersWhole", "a", "xa0123456789bcde😀z", false, "x", "a", "0123456789bcde",
                2, 1}),
    [](const testing::TestParamInfo<HitCase>& param) { return std::string(param.param.name); });

// Middle is cut to 100 characters while MatchLen keeps the full 150; After runs to the space
// before " end" and is cut to 100 as well.
TEST(DocumentHitText, LongTextsAreCutTo100Characters) {
  const std::string before(50, 'b');
  const std::string word(150, 'w');
  const std::string tail = " " + std::string(150, 't') + " end";
  TFindOptions options;
  options.RegularExp = true;
  const Outcome outcome =
      runSearch("w+", {record(TQVSearchKind::skNode, 1, 1, before + "-" + word + tail)}, options);
  const TSearchResultData& hit = onlyHit(outcome);
  EXPECT_EQ(hit.Middle, std::string(100, 'w'));
  EXPECT_EQ(hit.After, " " + std::string(99, 't'));
  EXPECT_EQ(hit.MatchLen, 150);
}

TEST(DocumentHitText, AfterBeyondTheCutIsTheFirst100Characters) {
  // White space exists, but only far away: the After runs up to it and is then cut.
  const std::string rest = std::string(300, 'r') + " x";
  // The only space lies 300 characters on, so After would hold 301 characters and is cut to the
  // first 100.
  const Outcome outcome = runSearch("k", {record(TQVSearchKind::skNode, 1, 1, "k" + rest)});
  EXPECT_EQ(onlyHit(outcome).After, std::string(100, 'r'));
}

TEST(DocumentHitText, AfterSearchIsFoundInLongDocumentsWithoutRescanning) {
  // Many hits in a long document without white space: each After is 15 characters.
  std::string document(200000, 'a');
  TFindOptions options;
  options.MatchCase = true;
  // With MatchCase every unit is its own hit: 200000 hits, the first with the next 15 units as
  // After, the last at 200000 with nothing after it.
  const Outcome outcome = runSearch("a", {record(TQVSearchKind::skNode, 1, 1, document)}, options);
  ASSERT_EQ(outcome.count, 200000);
  EXPECT_EQ(outcome.results.ResultHits[0][0]->After, std::string(15, 'a'));
  EXPECT_EQ(outcome.results.ResultHits[0].back()->After, "");
  EXPECT_EQ(outcome.results.ResultHits[0].back()->MatchPos, 200000);
}

// Index 1 holds a high surrogate with no low one after it, and index 4 holds a low one with no
// high one before it.
TEST(DocumentHitText, LoneSurrogatesAreMatchedAsReplacementCharacters) {
  // A high surrogate without its pair and a stray low one, each one unit of U+FFFD.
  const std::u16string document = {u'a', char16_t(0xD800), u'b', u' ', char16_t(0xDC00), u'c', u' '};
  TFindOptions options;
  options.RegularExp = true;
  // The pattern finds each replacement character together with the letter after it, so the
  // positions show whether each replacement keeps one unit.
  const Outcome outcome = runSearch("\\x{FFFD}.", {record(TQVSearchKind::skNode, 1, 1, document)}, options);
  ASSERT_EQ(outcome.count, 2);
  const auto& hits = outcome.results.ResultHits[0];
  // The high surrogate was at unit index 1, so MatchPos is 2; the stray low one was at index 4, so
  // 5.
  EXPECT_EQ(hits[0]->MatchPos, 2);
  EXPECT_EQ(hits[0]->Middle,
            "\xEF\xBF\xBD"
            "b");
  // After runs through the second replacement up to the final space.
  EXPECT_EQ(hits[0]->After,
            " \xEF\xBF\xBD"
            "c ");
  EXPECT_EQ(hits[1]->MatchPos, 5);
  EXPECT_EQ(hits[1]->Middle,
            "\xEF\xBF\xBD"
            "c");
}

TEST(ResultRows, TwoHitsInOneItemGiveOneItemRowAndConsecutiveNumbers) {
  // "ab x ab" has hits at unit 0 and unit 5, that is positions 1 and 6.
  const Outcome outcome = runSearch("ab", {record(TQVSearchKind::skNode, 1, 5, "ab x ab")});
  ASSERT_EQ(outcome.results.ResultItems.size(), 1u);
  // The item row is a caption-kind header: Before holds the caption, Count and MatchPos are 0, and
  // both image fields take the record's image index.
  const TSearchResultData& item = *outcome.results.ResultItems[0];
  EXPECT_EQ(item.Before, "Item 5");
  EXPECT_EQ(item.Middle, "");
  EXPECT_EQ(item.Kind, TQVSearchKind::skCaption);
  EXPECT_EQ(item.ImageIndex, 105);
  EXPECT_EQ(item.SelectedIndex, 105);
  EXPECT_EQ(item.NoteID, 1);
  EXPECT_EQ(item.NodeID, 5);
  EXPECT_EQ(item.Count, 0);
  EXPECT_EQ(item.MatchPos, 0);
  ASSERT_EQ(outcome.results.ResultHits[0].size(), 2u);
  // Hit rows are numbered from 1 in the order they were found.
  EXPECT_EQ(outcome.results.ResultHits[0][0]->Count, 1);
  EXPECT_EQ(outcome.results.ResultHits[0][1]->Count, 2);
  EXPECT_EQ(outcome.results.ResultHits[0][1]->MatchPos, 6);
  EXPECT_EQ(outcome.results.ResultHits[0][1]->Kind, TQVSearchKind::skNode);
  EXPECT_EQ(outcome.results.ResultHits[0][1]->ImageIndex, 105);
  EXPECT_EQ(outcome.items, 1);
}

TEST(ResultRows, CaptionAndDocumentHitShareTheItemRow) {
  // The caption record is matched first; the document record follows for the same item.
  TSearchInput input = {record(TQVSearchKind::skCaption, 1, 5, "Item 5"),
                        record(TQVSearchKind::skNode, 1, 5, "Item")};
  const Outcome outcome = runSearch("item", input);
  ASSERT_EQ(outcome.results.ResultItems.size(), 1u);
  ASSERT_EQ(outcome.results.ResultHits[0].size(), 1u);
  // The caption hit counts but makes no hit row, so the document hit is the only row and carries
  // Count 2.
  EXPECT_EQ(outcome.count, 2);
  EXPECT_EQ(outcome.results.ResultHits[0][0]->Count, 2);
  // The caption hit refreshes the label at once.
  EXPECT_EQ(outcome.labelCounts, (std::vector<int32_t>{1, 2}));
}

TEST(ResultRows, AttachmentHitShowsTheNameOrElseTheComment) {
  // A name match, a comment-only match and no match, all on item 8 of notebook 2.
  TSearchInput input = {record(TQVSearchKind::skAttach, 2, 8, "report.pdf", "yearly", 31),
                        record(TQVSearchKind::skAttach, 2, 8, "data.csv", "report figures", 32),
                        record(TQVSearchKind::skAttach, 2, 8, "other", "none", 33)};
  const Outcome outcome = runSearch("report", input);
  ASSERT_EQ(outcome.results.ResultItems.size(), 1u);
  const auto& hits = outcome.results.ResultHits[0];
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0]->Before, "report.pdf");
  EXPECT_EQ(hits[0]->AttachID, 31);
  // When only the comment matches, Before is the comment, Middle stays empty, and MatchPos and
  // MatchLen stay zero.
  EXPECT_EQ(hits[1]->Before, "report figures");
  EXPECT_EQ(hits[1]->Middle, "");
  EXPECT_EQ(hits[1]->AttachID, 32);
  EXPECT_EQ(hits[1]->Kind, TQVSearchKind::skAttach);
  EXPECT_EQ(hits[1]->Count, 2);
  EXPECT_EQ(hits[1]->MatchPos, 0);
  EXPECT_EQ(hits[1]->MatchLen, 0);
}

TEST(ResultRows, ItemRowsFollowTheOrderOfFirstHits) {
  // Item rows are keyed by notebook and item, so item 2 in notebook 1 and item 2 in notebook 2 get
  // separate rows.
  TSearchInput input = {
      record(TQVSearchKind::skNode, 1, 1, "nothing"), record(TQVSearchKind::skNode, 1, 2, "key"),
      record(TQVSearchKind::skNode, 2, 2, "key key"), record(TQVSearchKind::skCaption, 2, 3, "")};
  // The caption record's plain text is empty but its caption matches, so caption records are
  // searched through sCaption.
  input[3].sCaption = u"key caption";
  const Outcome outcome = runSearch("key", input);
  ASSERT_EQ(outcome.results.ResultItems.size(), 3u);
  ASSERT_EQ(outcome.results.ResultHits.size(), 3u);
  EXPECT_EQ(outcome.results.ResultItems[0]->NodeID, 2);
  EXPECT_EQ(outcome.results.ResultItems[1]->NoteID, 2);
  EXPECT_EQ(outcome.results.ResultHits[1].size(), 2u);
  EXPECT_EQ(outcome.results.ResultItems[2]->NodeID, 3);
  // A caption-only hit gives an item row without hit rows.
  EXPECT_TRUE(outcome.results.ResultHits[2].empty());
  // Count 4 is 1 + 2 + 1, and three items had hits.
  EXPECT_EQ(outcome.count, 4);
  EXPECT_EQ(outcome.items, 3);
}

TEST(ResultRows, RegularExpressionWithWholeWordMatchesFreelyButKeepsBeforeEmpty) {
  TFindOptions options;
  options.RegularExp = true;
  options.WholeWord = true;
  // With a regular expression WholeWord adds no boundaries, so "at" is found inside "cat" at
  // position 2, yet Before is still left empty.
  const Outcome outcome = runSearch("at", {record(TQVSearchKind::skNode, 1, 1, "cat")}, options);
  EXPECT_EQ(onlyHit(outcome).Before, "");
  EXPECT_EQ(onlyHit(outcome).MatchPos, 2);
}

TEST(Counters, LabelIsRefreshedEvery66HitsAndAtTheEnd) {
  std::string document;
  for (int i = 0; i < 140; ++i) document += "hit ";
  const Outcome outcome = runSearch("hit", {record(TQVSearchKind::skNode, 1, 1, document)});
  // 140 hits refresh the label at 66 and at 132, then once more at the end with 140.
  EXPECT_EQ(outcome.labelCounts, (std::vector<int32_t>{66, 132, 140}));
}

TEST(Counters, ProgressCountsCharactersOfEveryRecord) {
  TSearchInput input = {record(TQVSearchKind::skNode, 1, 1, "abcé"),
                        record(TQVSearchKind::skCaption, 1, 1, ""),
                        record(TQVSearchKind::skAttach, 1, 1, "name", "cmt", 4)};
  TFindOptions options;
  // The pattern matches nothing here, so the only refresh is the one at the end.
  TPerlRegEx regEx("zzz", false);
  TSearchResults results;
  TSearchMatcher matcher(regEx, options, input, results);
  // 1 + document 4 + caption "Item 1" 6 + name 4 + comment 3.
  EXPECT_EQ(matcher.TotalLen(), 18);
  std::vector<int64_t> progress;
  std::atomic<bool> stop{false};
  matcher.Run(stop, [&] { progress.push_back(matcher.FindLen()); });
  // At the end FindLen holds 17, the sum of all record lengths, one below TotalLen.
  EXPECT_EQ(progress, (std::vector<int64_t>{17}));
}

TEST(Counters, ProgressStandsAtTheLastHitWithinARecord) {
  TSearchInput input = {record(TQVSearchKind::skCaption, 1, 1, ""),
                        record(TQVSearchKind::skNode, 1, 1, "xx ab yy")};
  TFindOptions options;
  // "Item" finds the caption "Item 1" and "ab" finds the document; matching is caseless because
  // the second argument is false.
  TPerlRegEx regEx("ab|Item", false);
  TSearchResults results;
  TSearchMatcher matcher(regEx, options, input, results);
  std::vector<int64_t> progress;
  std::atomic<bool> stop{false};
  matcher.Run(stop, [&] { progress.push_back(matcher.FindLen()); });
  // The caption refresh comes before the caption's length is added; the end has everything.
  EXPECT_EQ(progress, (std::vector<int64_t>{0, 14}));
}

TEST(Failures, LimitErrorStopsTheSearchAndKeepsEarlierRows) {
  TFindOptions options;
  options.RegularExp = true;
  TSearchInput input = {record(TQVSearchKind::skNode, 1, 1, "aa"),
                        record(TQVSearchKind::skNode, 1, 2, std::string(40, 'a') + "!"),
                        record(TQVSearchKind::skNode, 1, 3, "aa")};
  // The 41-unit record exceeds the match limit; the error names its item and notebook, item 1's
  // row is kept, and item 3 gets no row although "aa" would match.
  const Outcome outcome = runSearch("(a+)+$", input, options);
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.error, "The search stopped at item 2 of notebook 1: match limit exceeded");
  ASSERT_EQ(outcome.results.ResultItems.size(), 1u);
  EXPECT_EQ(outcome.results.ResultItems[0]->NodeID, 1);
  // At least one label refresh still happens even though the search failed.
  EXPECT_FALSE(outcome.labelCounts.empty());
}

TEST(Failures, StopFlagEndsTheWalkAtOnce) {
  TSearchInput input = {record(TQVSearchKind::skNode, 1, 1, "a a a")};
  TPerlRegEx regEx("a", false);
  TFindOptions options;
  TSearchResults results;
  TSearchMatcher matcher(regEx, options, input, results);
  // The flag is raised before Run: nothing is matched, Run still reports success and the label is
  // refreshed once.
  std::atomic<bool> stop{true};
  int labels = 0;
  EXPECT_TRUE(matcher.Run(stop, [&] { ++labels; }));
  EXPECT_EQ(matcher.Count(), 0);
  EXPECT_EQ(labels, 1);
}

}  // namespace
}  // namespace notesdata
