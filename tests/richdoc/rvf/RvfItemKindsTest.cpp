// The simple item kinds with their header tails and data lines, notes with their documents,
// extra-property lines, tables, and whole documents written by the writer and read back.
#include <gtest/gtest.h>

#include "richdoc/model/TCustomRVNoteItemInfo.h"
#include "richdoc/model/TRVBreakItemInfo.h"
#include "richdoc/model/TRVGraphicItemInfo.h"
#include "richdoc/model/TRVLabelItemInfo.h"
#include "richdoc/model/TRVMarkerItemInfo.h"
#include "richdoc/model/TRVTableItemInfo.h"
#include "rvfwriter/RvfWriter.h"
#include "tests/richdoc/rvf/RvfTestSupport.h"

namespace richdoc {
namespace {

using testing::load;

// Loads hand-written streams, and documents built in memory and written by writeDocumentStream,
// through the load helper. It then checks item kinds, their fields, warnings and the text the
// loaded document yields. Hand-written streams share one opening line and give each item a header
// line followed by the data lines of its kind. Round trips build a TRVRootData on the
// reader-initial style and compare what is read back with what was built.
TEST(RvfItemKinds, BreakWithoutTailIsOnePixelLine) {
  // A break header with only its six fixed numbers takes the defaults checked below.
  auto l = load("-8 1 3 1\r\n-1 0 0 0 0 0\r\n");
  ASSERT_EQ(l.count(), 1u);
  auto& line = static_cast<TRVBreakItemInfo&>(l.item(0));
  EXPECT_EQ(line.Color, kClNone);
  EXPECT_EQ(line.Style, TRVBreakStyle::rvbsLine);
  EXPECT_EQ(line.LineWidth, 15);
  EXPECT_FALSE(load("-8 1 3 1\r\n-1 0 0 0 0 0 1 9 1\r\n").result.ok);  // no such break style
}

TEST(RvfItemKinds, TabsByNumberOrName) {
  // There are four tabs: the first names its style by text, and the others give a number in their
  // tail, either none, 4, or the unknown 17.
  auto l = load(
      "-8 1 3 1\r\n-12 0 0 0 0 0 \"Keywords\"\r\n-12 0 -1 0 0 0\r\n-12 0 -1 0 0 0 4\r\n-12 0 -1 0 0 0 "
      "17\r\n");
  ASSERT_TRUE(l.result.ok);
  ASSERT_EQ(l.count(), 4u);
  EXPECT_EQ(l.item(0).associatedTextStyleNo(), 3);
  EXPECT_EQ(l.item(1).associatedTextStyleNo(), 0);
  EXPECT_EQ(l.item(2).associatedTextStyleNo(), 4);
  EXPECT_EQ(l.item(3).associatedTextStyleNo(), 0);  // unknown number: style 0
  // The unknown number becomes style 0 with a warning instead of failing the load.
  EXPECT_TRUE(l.warned(TRVFWarning::rvfwConvUnknownStyles));
  // Each tab contributes one tab character to the text.
  EXPECT_EQ(l.text(), u"\t\t\t\t");
}

TEST(RvfItemKinds, LabelSequenceAndNoteReference) {
  // Each of the three records is a header followed by the lines its kind expects, read in a fixed
  // order.
  auto l = load(
      "-8 1 3 1\r\n"
      "-200 7 0 0 0 0 1\r\nLabel text\r\n5\r\n20\r\n2\r\nprotect\r\nlbl\r\nspacing=-4\r\n"
      "-202 10 -1 0 0 0\r\nfig\r\n3\r\n0\r\n7\r\n\"Heading\"\r\n0\r\n0\r\nno-protect\r\nseq\r\n({n})\r\n"
      "-205 5 -1 0 0 0\r\n0\r\n0\r\n0\r\nno-protect\r\nref\r\n");
  ASSERT_TRUE(l.result.ok);
  ASSERT_EQ(l.count(), 3u);
  auto& label = static_cast<TRVLabelItemInfo&>(l.item(0));
  EXPECT_EQ(label.FText, u"Label text");
  EXPECT_EQ(label.FTextStyleNo, 5);
  EXPECT_EQ(label.FMinWidth, 20);
  EXPECT_EQ(label.FAlignment, TAlignment::taCenter);
  EXPECT_TRUE(label.ProtectTextStyleNo);
  EXPECT_EQ(label.ItemText, u"lbl");
  EXPECT_EQ(label.VAlign, TRVVAlign::rvvaMiddle);
  // Spacing stays 0 even though the stream gives spacing=-4.
  EXPECT_EQ(label.Spacing, 0);
  EXPECT_TRUE(label.GetBoolValueEx(TRVItemBoolProperty::rvbpJump, *l.style));
  auto& seq = static_cast<TRVSeqItemInfo&>(l.item(1));
  EXPECT_EQ(seq.SeqName, "fig");
  EXPECT_EQ(seq.NumberType, TRVSeqType::rvseqLowerRoman);
  EXPECT_FALSE(seq.Reset);
  EXPECT_EQ(seq.StartFrom, 7);
  EXPECT_EQ(seq.FTextStyleNo, 1);
  EXPECT_EQ(seq.FormatString, "({n})");
  EXPECT_EQ(l.item(2).StyleNo, kind::kNoteReference);
  // The label, the sequence and the note reference each show as one space in the text.
  EXPECT_EQ(l.text(), u"   ");
}

TEST(RvfItemKinds, FootnoteWithItsDocument) {
  TRVStyle style = TRVStyle::readerInitialStyle();
  TRVRootData doc(&style);
  auto note = std::make_unique<TRVFootnoteItemInfo>(&style);
  note->FTextStyleNo = 2;
  note->StartFrom = 3;
  auto inner = std::make_unique<TRVTextItemInfo>(1);
  inner->ItemText = u"note text";
  note->FDocument->addItem(std::move(inner));
  doc.addItem(std::move(note));

  // The note's own document is written inside its record and read back into FDocument.
  auto l = load(rvfwriter::writeDocumentStream(doc, style));
  ASSERT_TRUE(l.result.ok);
  ASSERT_EQ(l.count(), 1u);
  auto& read = static_cast<TRVFootnoteItemInfo&>(l.item(0));
  EXPECT_EQ(read.FTextStyleNo, 2);
  EXPECT_EQ(read.StartFrom, 3);
  ASSERT_EQ(read.FDocument->ItemCount(), 1u);
  EXPECT_EQ(read.FDocument->GetItem(0).ItemText, u"note text");
  EXPECT_EQ(read.FDocument->GetItem(0).StyleNo, 1);
}

TEST(RvfItemKinds, ExtraPropertyLinesGoWhereTheKindHasThem) {
  auto l = load(
      "-8 1 3 1\r\n-1 4 0 0 0 0 0 0 1\r\nhint=over\x01\x02there\r\ntag=t\r\nvalign=2\r\nno equals\r\n"
      "-11 3 0 0 0 0 0 0 1 1\r\nnohtmlsize=1\r\nvshift=x\r\nborderwidth=-3\r\n");
  ASSERT_TRUE(l.result.ok);
  ASSERT_EQ(l.count(), 3u);  // the marker gets its empty text item
  // The \x01\x02 pair in a hint is turned back into CR LF.
  EXPECT_EQ(l.item(0).Hint(), "over\r\nthere");
  EXPECT_EQ(l.item(0).Tag(), "t");
  auto& marker = static_cast<TRVMarkerItemInfo&>(l.item(1));
  EXPECT_TRUE(marker.NoHTMLImageSize);
  // vshift=x is not a number and borderwidth=-3 is negative; both leave their field at 0 without
  // failing the load, and "no equals" above is also passed over.
  EXPECT_EQ(marker.VShift, 0);
  EXPECT_EQ(marker.BorderWidth, 0);
  EXPECT_TRUE(marker.Reset);
}

TEST(RvfItemKinds, TablesRoundTripWithPlainText) {
  TRVStyle style = TRVStyle::readerInitialStyle();
  TRVRootData doc(&style);
  auto before = std::make_unique<TRVTextItemInfo>(0);
  before->ItemText = u"before";
  doc.addItem(std::move(before));
  auto table = std::make_unique<TRVTableItemInfo>(&style);
  table->reset(2, 2);
  // The merge makes cell (0,0) span two columns, so Cells(0,1) is null and the loop below fills
  // only three cells.
  table->mergeCell(0, 0, 2, 1);
  const char16_t* texts[] = {u"top", u"left", u"right"};
  size_t k = 0;
  for (size_t r = 0; r < 2; ++r) {
    for (size_t c = 0; c < 2; ++c) {
      // Cells returns null for a position covered by a merged cell.
      if (auto* cell = table->Cells(r, c)) {
        cell->GetItem(0).ItemText = texts[k++];
        cell->GetItem(0).ItemOptions.add(TRVItemOption::rvioUnicode);
      }
    }
  }
  table->BorderWidth = 1;
  doc.addItem(std::move(table));
  auto after = std::make_unique<TRVTextItemInfo>(4);
  after->ItemText = u"after";
  after->setTag("link");
  doc.addItem(std::move(after));

  auto l = load(rvfwriter::writeDocumentStream(doc, style));
  ASSERT_TRUE(l.result.ok);
  ASSERT_EQ(l.count(), 3u);
  auto& read = static_cast<TRVTableItemInfo&>(l.item(1));
  ASSERT_EQ(read.RowCount(), 2u);
  EXPECT_EQ(read.Cells(0, 1), nullptr);
  EXPECT_EQ(read.Cells(0, 0)->ColSpan, 2);
  EXPECT_EQ(read.BorderWidth, 1);
  // The cell texts appear in row order between the surrounding items' texts, separated by CR.
  EXPECT_EQ(l.text(), u"before\r\rtop\rleft\rright\r\rafter");
  EXPECT_EQ(l.item(2).Tag(), "link");
}

TEST(RvfItemKinds, PicturesOfUnknownClassAreDropped) {
  // The picture's class name is not one the loader knows, and the text record after it must still
  // load.
  auto l = load("-8 1 3 1\r\n-3 3 0 0 0 0\r\npic\r\nTFooImage\r\n0011\r\n0 1 0 0 0 0\r\nafter\r\n");
  // Dropping the picture only raises a warning; the load still succeeds.
  ASSERT_TRUE(l.result.ok);
  EXPECT_EQ(l.text(), u"after");
  EXPECT_TRUE(l.warned(TRVFWarning::rvfwUnknownPicFmt));
}

}  // namespace
}  // namespace richdoc
