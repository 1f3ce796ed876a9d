// Header fields, tags, paragraph placement, checkpoints and the document records.
#include <gtest/gtest.h>

#include "richdoc/model/TRVBreakItemInfo.h"
#include "richdoc/model/TRVMarkerItemInfo.h"
#include "rvfwriter/RvfWriter.h"
#include "tests/richdoc/rvf/RvfTestSupport.h"

namespace richdoc {
namespace {

using testing::load;
using enum TRVItemOption;

// "-8 1 3 1" is the version record most streams here begin with. The text record after it has
// style 0, one line, paragraph 0 and a bare 0 tag, which reads as no tag.
TEST(RvfRecords, VersionAndOneTextLine) {
  auto l = load("-8 1 3 1\r\n0 1 0 0 0 0\r\nHello\r\n");
  ASSERT_TRUE(l.result.ok);
  ASSERT_EQ(l.count(), 1u);
  EXPECT_EQ(l.item(0).StyleNo, 0);
  EXPECT_EQ(l.item(0).ParaNo, 0);
  EXPECT_EQ(l.item(0).Tag(), "");
  EXPECT_EQ(l.item(0).ItemText, u"Hello");
}

TEST(RvfRecords, ParaNoMinusOneContinuesOtherwiseEachLineIsAParagraph) {
  // With ParaNo -1, only the first line starts a paragraph, numbered 0. Each later line is marked
  // rvioSameAsPrev and continues that paragraph.
  auto cont = load("0 2 -1 0 0 0\r\nfirst\r\nsecond\r\n");
  ASSERT_TRUE(cont.result.ok);
  ASSERT_EQ(cont.count(), 2u);
  EXPECT_TRUE(cont.item(0).startsParagraph());
  EXPECT_EQ(cont.item(0).ParaNo, 0);
  EXPECT_TRUE(cont.item(1).ItemOptions.has(rvioSameAsPrev));

  // With a non-negative ParaNo, every line starts its own paragraph with that number, so the plain
  // text joins the two lines with a CR.
  auto paras = load("0 2 1 0 0 0\r\nfirst\r\nsecond\r\n");
  ASSERT_EQ(paras.count(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(paras.item(i).startsParagraph());
    EXPECT_EQ(paras.item(i).ParaNo, 1);
  }
  EXPECT_EQ(paras.text(), u"first\rsecond");
}

TEST(RvfRecords, Tags) {
  struct Case {
    const char* header;
    const char* tag;
  } cases[] = {
      {"0 1 0 0 0 0", ""},               // bare 0: no tag
      {"0 1 0 0 0 \"0\"", "0"},          // quoted 0 in version 1.3
      {"0 1 0 0 0 \"a\"\"b\"", "a\"b"},  // doubled quote
      {"0 1 0 0 0 \"two words\"", "two words"},
      {"0 1 0 0 0 \"unclosed", "unclosed"},    // runs to the end of the line
      {"0 1 0 0 0 link\x01\x02", "link\r\n"},  // escaped CR and LF
  };
  // Each header follows a version 1.3 record that also declares UTF-8, and each record has the
  // single line "x".
  for (const auto& c : cases) {
    auto l = load(std::string("-8 1 3 1\r\n") + c.header + "\r\nx\r\n");
    ASSERT_TRUE(l.result.ok) << c.header;
    ASSERT_EQ(l.count(), 1u);
    EXPECT_EQ(l.item(0).Tag(), c.tag) << c.header;
  }
  // Before version 1.3 a quote is part of a bare tag.
  auto old = load("-8 1 2\r\n0 1 0 0 0 \"q\"\r\nx\r\n");
  EXPECT_EQ(old.item(0).Tag(), "\"q\"");
}

TEST(RvfRecords, StyleGivenByName) {
  // The first and third fields may be quoted style names. "Heading" resolves to text style 1 and
  // "Centered" to paragraph style 1 in the reader's initial sheet, and an unknown name falls back
  // to style 0.
  auto heading = load("-8 1 3 1\r\n\"Heading\" 1 \"Centered\" 0 0 0\r\nx\r\n");
  ASSERT_TRUE(heading.result.ok);
  EXPECT_EQ(heading.item(0).StyleNo, 1);
  EXPECT_EQ(heading.item(0).ParaNo, 1);
  auto missing = load("-8 1 3 1\r\n\"Nope\" 1 0 0 0 0\r\nx\r\n");
  EXPECT_EQ(missing.item(0).StyleNo, 0);
}

TEST(RvfRecords, UnknownStyleNumbersBecomeZeroWithAWarning) {
  // The second record names text style 9 and paragraph style 5, neither of which is in the initial
  // sheet. With the default options both become 0, and the load succeeds with a warning.
  auto l = load("0 1 0 0 0 0\r\na\r\n9 1 5 0 0 0\r\nb\r\n");
  ASSERT_TRUE(l.result.ok);
  EXPECT_EQ(l.item(1).StyleNo, 0);
  EXPECT_EQ(l.item(1).ParaNo, 0);
  EXPECT_TRUE(l.warned(TRVFWarning::rvfwConvUnknownStyles));

  RVFReadSettings strict;
  strict.Options.remove(TRVFOption::rvfoConvUnknownStylesToZero);
  // Without rvfoConvUnknownStylesToZero the unknown style fails the load, and the item read before
  // it stays in the document.
  auto rejected = load("0 1 0 0 0 0\r\na\r\n9 1 0 0 0 0\r\nb\r\n", strict);
  EXPECT_FALSE(rejected.result.ok);
  EXPECT_EQ(rejected.count(), 1u);
}

TEST(RvfRecords, MalformedHeadersStopTheLoad) {
  // Each header follows a good record, and a bad one must stop the load with only "kept" loaded.
  // The bad cases are a missing field, a non-number, a doubled space, a trailing space, an empty
  // line and a number too large.
  for (const char* header : {"0 1 0 0 0", "0 x 0 0 0 0", "0  1 0 0 0 0", "0 1 0 0 0 ", "",
                             "99999999999 1 0 0 0 0", "0 1 0 0 0 0 garbage-before-hint"}) {
    auto l = load(std::string("-8 1 3 1\r\n0 1 0 0 0 0\r\nkept\r\n") + header + "\r\nx\r\n");
    // Text after the tag that is not a quoted hint is ignored, and the load goes on.
    if (std::string_view(header) == "0 1 0 0 0 0 garbage-before-hint") {
      EXPECT_TRUE(l.result.ok) << "a text header ignores what is not a quoted hint";
      continue;
    }
    EXPECT_EQ(l.count(), 1u) << header;
    EXPECT_FALSE(l.result.ok) << header;
  }
  // Version 1.0 headers have no ItemOptions field.
  EXPECT_TRUE(load("0 1 0 0 0\r\nx\r\n").result.ok);
  // A lone "-" reads as 0.
  EXPECT_TRUE(load("0 1 - 0 0 0\r\nx\r\n").result.ok);
}

TEST(RvfRecords, HintComesFromTheQuotedTail) {
  // The quoted text after the tag is the hint, and every line of the record gets it.
  auto l = load("-8 1 3 1\r\n0 2 0 0 0 0 \"tip\"\r\na\r\nb\r\n");
  ASSERT_EQ(l.count(), 2u);
  EXPECT_EQ(l.item(0).Hint(), "tip");
  EXPECT_EQ(l.item(1).Hint(), "tip");
}

TEST(RvfRecords, CheckpointsAttachToTheNextItemAndTheEnd) {
  // Two checkpoint records come before "x", and the test expects the first one to be attached to
  // x: it is named "first", has tag t1 and has both trailing flags set. A checkpoint with no item
  // after it becomes the document's EndCheckpoint.
  auto l = load(
      "-8 1 3 1\r\n-2 1 0 0 0 \"t1\" 1 1\r\nfirst\r\n-2 1 0 0 0 0\r\nsecond\r\n0 1 0 0 0 0\r\nx\r\n"
      "-2 1 0 0 0 0\r\nend\r\n");
  ASSERT_TRUE(l.result.ok);
  ASSERT_EQ(l.count(), 1u);
  ASSERT_NE(l.item(0).Checkpoint, nullptr);
  EXPECT_EQ(l.item(0).Checkpoint->Name, "first");
  EXPECT_EQ(l.item(0).Checkpoint->Tag, "t1");
  EXPECT_TRUE(l.item(0).Checkpoint->RaiseEvent);
  EXPECT_TRUE(l.item(0).Checkpoint->Persistent);
  ASSERT_NE(l.doc->EndCheckpoint, nullptr);
  EXPECT_EQ(l.doc->EndCheckpoint->Name, "end");

  // A failed load drops the pending checkpoint.
  auto failed = load("0 1 0 0 0 0\r\nx\r\n-2 1 0 0 0 0\r\nend\r\nbad\r\n");
  EXPECT_FALSE(failed.result.ok);
  EXPECT_EQ(failed.doc->EndCheckpoint, nullptr);
}

TEST(RvfRecords, DocumentPropertiesPageParametersBackgroundAndUnits) {
  rvfwriter::RvfWriter w;
  w.version();
  w.background(TBackgroundStyle::bsTiled, 0x00FF00);
  w.docProperties({"author=Me", "two\nlines"});
  TRVDocParameters params;
  params.PageWidth = 21.5;
  params.Units = TRVUnits::rvuCentimeters;
  params.Title = "Title \"x\"";
  params.FacingPages = true;
  w.pageParameters(params);
  w.units(TRVStyleUnits::rvstuPixels);
  // A break record with colour 255 and style 1, which reads as rvbsRectangle, and width 2 in the
  // stream's pixel units.
  w.line("-1 0 0 0 0 0 255 1 2");
  w.line("-9 2 0 0 0 0 3");  // layout: ignored
  // The empty line and "whatever" are the two lines of the layout record above, so they add no
  // items.
  w.line("");
  w.line("whatever");
  auto l = load(w.bytes());
  ASSERT_TRUE(l.result.ok);
  EXPECT_EQ(l.doc->Color, 0x00FF00u);
  EXPECT_EQ(l.doc->Background.Style, TBackgroundStyle::bsTiled);
  EXPECT_EQ(l.doc->DocProperties, (std::vector<std::string>{"author=Me", "two\nlines"}));
  EXPECT_DOUBLE_EQ(l.doc->DocParameters.PageWidth, 21.5);
  EXPECT_EQ(l.doc->DocParameters.Units, TRVUnits::rvuCentimeters);
  EXPECT_EQ(l.doc->DocParameters.Title, "Title \"x\"");
  EXPECT_TRUE(l.doc->DocParameters.FacingPages);
  ASSERT_EQ(l.count(), 1u);
  // Item 0 is the break record's item, so this cast holds.
  auto& line = static_cast<TRVBreakItemInfo&>(l.item(0));
  EXPECT_EQ(line.Color, 255u);
  EXPECT_EQ(line.Style, TRVBreakStyle::rvbsRectangle);
  EXPECT_EQ(line.LineWidth, 30);  // 2 pixels in the twips style sheet
  EXPECT_TRUE(l.warned(TRVFWarning::rvfwConvUnits));

  // Without rvfoLoadBack and rvfoLoadDocProperties those records change nothing.
  RVFReadSettings settings;
  // Without these two options, the background colour stays kClNone and the page width keeps its
  // default of 8.5.
  settings.Options.remove(TRVFOption::rvfoLoadBack);
  settings.Options.remove(TRVFOption::rvfoLoadDocProperties);
  auto ignored = load(w.bytes(), settings);
  EXPECT_EQ(ignored.doc->Color, kClNone);
  EXPECT_TRUE(ignored.doc->DocProperties.empty());
  EXPECT_DOUBLE_EQ(ignored.doc->DocParameters.PageWidth, 8.5);
}

TEST(RvfRecords, ListMarkerAtTheEndGetsAnEmptyTextItem) {
  TRVListInfo list;
  list.Levels.resize(1);
  rvfwriter::RvfWriter w;
  w.version();
  w.listStyles({list});
  // The marker record is the last record in the stream, so the reader appends an empty text item
  // that continues its paragraph.
  w.line("-11 0 0 0 0 0 0 0 1 0");
  auto l = load(w.bytes());
  ASSERT_TRUE(l.result.ok);
  ASSERT_EQ(l.count(), 2u);
  EXPECT_EQ(l.item(0).StyleNo, kind::kListMarker);
  EXPECT_EQ(l.item(1).StyleNo, 0);
  EXPECT_TRUE(l.item(1).ItemOptions.has(rvioSameAsPrev));
  EXPECT_EQ(l.item(1).ItemText, u"");

  // A marker referring to a list style that does not exist points to none.
  auto none = load("-11 0 0 0 0 0 3 0 1 0\r\n0 1 -1 0 0 0\r\ntext\r\n");
  ASSERT_EQ(none.count(), 2u);
  EXPECT_EQ(static_cast<TRVMarkerItemInfo&>(none.item(0)).ListNo, -1);
  EXPECT_TRUE(none.warned(TRVFWarning::rvfwConvUnknownStyles));
}

TEST(RvfRecords, UnknownKindsAreSkippedWithTheirLines) {
  // The -77 kind is unknown. Its header declares two lines, both are skipped, and "a" and "b" are
  // the only text left.
  auto l = load("0 1 0 0 0 0\r\na\r\n-77 2 0 0 0 0\r\nskip 1\r\nskip 2\r\n0 1 0 0 0 0\r\nb\r\n");
  ASSERT_TRUE(l.result.ok);
  EXPECT_EQ(l.text(), u"a\rb");
  // The binary last line of a skipped record is read as a chunk.
  std::string chunk = "-8 1 3 1\r\n-77 2 0 0 2 0\r\nname\r\n";
  // The last line of the skipped record contains CR LF pairs of its own, so reading it line by
  // line would lose step. The load must still succeed and reach "c". The explicit length 9 keeps
  // the zero bytes in the string.
  chunk += std::string(
               "\x05\x00\x00\x00"
               "\r\n\x00\r\n",
               9) +
           "0 1 0 0 0 0\r\nc\r\n";
  auto binary = load(chunk);
  EXPECT_TRUE(binary.result.ok);
  EXPECT_EQ(binary.text(), u"c");
}

TEST(RvfRecords, BulletsWithoutImageListsAreDropped) {
  // The -6 and -4 records are read with their lines, but with no image list they add no items,
  // which leaves only "after".
  auto l =
      load("-6 2 0 0 0 0 7 1\r\nname\r\nvalign=1\r\n-4 1 0 0 0 0 7 1 2\r\nhot\r\n0 1 0 0 0 0\r\nafter\r\n");
  ASSERT_TRUE(l.result.ok);
  EXPECT_EQ(l.text(), u"after");
}

}  // namespace
}  // namespace richdoc
