// Item tag strings, the tags panel entries and the tag list and bookmarks of HeadTable.Tags.
#include <gtest/gtest.h>

#include "bookbuilder/HeadTagsWriter.h"
#include "notesdata/records/HeadTags.h"
#include "notesdata/records/TagListEntry.h"
#include "notesdata/records/TagString.h"

namespace notesdata {
namespace {

using Tags = std::vector<std::u16string>;

// A crude stand-in for the SQL test "tags like '%,tag,%'" on a stored value.
bool carries(const std::u16string& stored, const std::u16string& tag) {
  // Strips the leading and trailing '%' of the LIKE pattern and searches the rest as plain text,
  // so ",a," is found inside ",a,b,".
  auto pattern = TagLikePattern(tag);
  return stored.find(pattern.substr(1, pattern.size() - 2)) != stored.npos;
}

TEST(TagString, BuildsCommaFramedEscapedValue) {
  // An empty list gives no value at all rather than an empty string.
  EXPECT_EQ(BuildTagString({}), std::nullopt);
  // Each tag is escaped, and the list gets a comma at both ends, so every tag sits between two
  // commas, which the pattern relies on.
  EXPECT_EQ(BuildTagString({u"a", u"b"}), u",a,b,");
  EXPECT_EQ(BuildTagString({u"it's", u"C:\\"}), u",it\\ss,C:\\b,");
  EXPECT_EQ(TagLikePattern(u"it's"), u"%,it\\ss,%");
}

TEST(TagString, MatchesWholeTagsOnly) {
  auto stored = *BuildTagString({u"a", u"b"});
  EXPECT_TRUE(carries(stored, u"a"));
  EXPECT_TRUE(carries(stored, u"b"));
  // ",ab," does not occur in ",a,b,", so only whole tags match.
  EXPECT_FALSE(carries(stored, u"ab"));
  // A "tag" holding a comma is no tag: its pattern would find the neighbours "a" and "b".
  EXPECT_FALSE(IsValidTag(u"a,b"));
  // Line breaks and empty text are refused too, while spaces and parentheses are allowed.
  EXPECT_FALSE(IsValidTag(u"a\nb"));
  EXPECT_FALSE(IsValidTag(u""));
  EXPECT_TRUE(IsValidTag(u"x (y)"));
  EXPECT_FALSE(carries(*BuildTagString({u"ab"}), u"a"));
}

// Splitting unescapes each piece, trims spaces and drops empty pieces, so building and then
// splitting a list gives it back unchanged.
TEST(TagString, SplitsTrimsAndDropsEmptyPieces) {
  EXPECT_EQ(SplitTagString(u""), Tags{});
  EXPECT_EQ(SplitTagString(u",a,b,"), (Tags{u"a", u"b"}));
  EXPECT_EQ(SplitTagString(u", a , ,,b c,"), (Tags{u"a", u"b c"}));
  EXPECT_EQ(SplitTagString(u",it\\ss,x (y),"), (Tags{u"it's", u"x (y)"}));
  Tags tags{u"one", u"two's", u"x (y)"};
  EXPECT_EQ(SplitTagString(*BuildTagString(tags)), tags);
}

// TagListEntry appends the count in parentheses. StripTagCount removes only that trailing count,
// so parentheses inside a name survive, and "(x)" without a count is kept whole.
TEST(TagListEntry, StripsOnlyTheCount) {
  EXPECT_EQ(TagListEntry(u"x (y)", 2), u"x (y) (2)");
  EXPECT_EQ(StripTagCount(TagListEntry(u"x (y)", 2)), u"x (y)");
  EXPECT_EQ(StripTagCount(TagListEntry(u"plain", 0)), u"plain");
  EXPECT_EQ(StripTagCount(u"no count"), u"no count");
  EXPECT_EQ(StripTagCount(u"(x)"), u"(x)");
  EXPECT_EQ(StripTagCount(u""), u"");
}

const std::u16string kGuidText = u"{0123ABCD-4567-89EF-0123-456789ABCDEF}";

TEST(HeadTags, OneBookmarkLineGivesNoTags) {
  // A line starting with a backtick is a bookmark: a braced GUID followed by its name. With no
  // other line, the tag list stays empty.
  auto parsed = THeadTags::parse(u"`" + kGuidText + u"My mark");
  EXPECT_TRUE(parsed.Tags.empty());
  ASSERT_EQ(parsed.Bookmarks.size(), 1u);
  EXPECT_EQ(parsed.Bookmarks[0].Guid.toU16String(), kGuidText);
  EXPECT_EQ(parsed.Bookmarks[0].Name, u"My mark");
  EXPECT_FALSE(parsed.Bookmarks[0].RaiseEvent);
}

TEST(HeadTags, ClassifiesLinesAfterUnescapingOnce) {
  // Escaped as a whole: "it's" and a backslash survive; "\bs" unescapes to "\s", not to "'".
  std::u16string stored = u"work\r\n\r\nit\\ss\nC:\\bs\r`" + kGuidText + u"Bob\\ss page\r\nlast";
  // Lines break at "\r\n", "\n" or "\r", and empty lines become no tag. The text is unescaped
  // before lines are classed, so "it\ss" becomes the tag "it's".
  auto parsed = THeadTags::parse(stored);
  EXPECT_EQ(parsed.Tags, (Tags{u"work", u"it's", u"C:\\s", u"last"}));
  ASSERT_EQ(parsed.Bookmarks.size(), 1u);
  EXPECT_EQ(parsed.Bookmarks[0].Name, u"Bob's page");
  // A trailing "\r\n" adds no line, but "\n\r" is two breaks with an empty line between them.
  EXPECT_EQ(SplitHeadTagLines(u"a\r\n"), (Tags{u"a"}));
  EXPECT_EQ(SplitHeadTagLines(u"a\n\rb"), (Tags{u"a", u"", u"b"}));
}

TEST(HeadTags, DropsBookmarksWithoutReadableGuid) {
  // Bookmark lines without a readable GUID are dropped: no brace, a short GUID, or a GUID cut
  // before its closing brace. They do not become tags either.
  auto parsed = THeadTags::parse(u"`no brace\r\n`{0123}x\r\n`" + kGuidText.substr(0, 37) + u"\r\ntag");
  EXPECT_EQ(parsed.Tags, (Tags{u"tag"}));
  EXPECT_TRUE(parsed.Bookmarks.empty());
}

TEST(HeadTags, WriterOutputReadsBack) {
  TQVBookmark mark{*TGuid::parse(kGuidText), u"it's here", false};
  // The writer escapes its output, so no raw quote appears, and parsing gives back the tags and
  // the bookmark's GUID and name.
  auto stored = bookbuilder::FormatHeadTags({u"a", u"b'c"}, {mark});
  EXPECT_EQ(stored.find(u'\''), stored.npos);
  auto parsed = THeadTags::parse(stored);
  EXPECT_EQ(parsed.Tags, (Tags{u"a", u"b'c"}));
  ASSERT_EQ(parsed.Bookmarks.size(), 1u);
  EXPECT_EQ(parsed.Bookmarks[0].Guid, mark.Guid);
  EXPECT_EQ(parsed.Bookmarks[0].Name, mark.Name);
}

}  // namespace
}  // namespace notesdata
