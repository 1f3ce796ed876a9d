// Notebook and head records and GUID text.
#include <gtest/gtest.h>

#include "notesdata/records/AttachRecord.h"
#include "notesdata/records/Guid.h"
#include "notesdata/records/HeadRecord.h"
#include "notesdata/records/NoteRecord.h"
#include "notesdata/records/StructureVersion.h"

namespace notesdata {
namespace {

// The constructor takes id, caption, tree width and image index; every other field gets the
// default checked here. A width of 0 is stored as given, because the 150 fallback lives only in
// EffectiveTreeWidth. The copy keeps a field changed after construction.
TEST(TNoteRecord, CreateSetsDefaultsAndCopyKeepsTree) {
  TNoteRecord note(7, u"Bob's", 0, 23);
  EXPECT_EQ(note.ID, 7);
  EXPECT_EQ(note.Caption, u"Bob's");
  EXPECT_EQ(note.TreeWidth, 0);
  EXPECT_EQ(note.ImageIndex, 23);
  EXPECT_TRUE(note.TreeVisible);
  EXPECT_EQ(note.SelectedItemID, 0);
  EXPECT_EQ(note.TreeBGColor, kClNone);
  EXPECT_EQ(note.EditorBGColor, kClNone);
  EXPECT_EQ(note.Color, kClNone);
  EXPECT_EQ(note.TplID, 0);
  EXPECT_EQ(note.Flag, 0);
  EXPECT_FALSE(note.Hide);

  note.Hide = true;
  TNoteRecord copy(note);
  EXPECT_TRUE(copy.Hide);
  EXPECT_EQ(copy.Caption, note.Caption);
}

// In the stored form a backslash becomes "\b" and a quote becomes "\s", so "a\b's" is stored as
// "a\bb\ss"; setEscCaption reverses this.
TEST(TNoteRecord, EscCaptionReadsAndWritesStoredForm) {
  TNoteRecord note(1, u"a\\b's", 150, 0);
  EXPECT_EQ(note.EscCaption(), u"a\\bb\\ss");
  note.setEscCaption(u"x\\sy\\bz");
  EXPECT_EQ(note.Caption, u"x'y\\z");
}

TEST(NoteTableRules, SpecialIdsAndTreeWidth) {
  // 65535 and 65536 are special ids, while 60000 is not.
  EXPECT_TRUE(IsSpecialNoteID(65535));
  EXPECT_TRUE(IsSpecialNoteID(65536));
  EXPECT_FALSE(IsSpecialNoteID(60000));
  // Widths 0 and -4 fall back to 150, while 1 is kept. Structure versions 0 and 4 are readable,
  // but 5 is not.
  EXPECT_EQ(EffectiveTreeWidth(0), 150);
  EXPECT_EQ(EffectiveTreeWidth(-4), 150);
  EXPECT_EQ(EffectiveTreeWidth(1), 1);
  EXPECT_TRUE(IsStructVersionReadable(0));
  EXPECT_TRUE(IsStructVersionReadable(4));
  EXPECT_FALSE(IsStructVersionReadable(5));
}

// A default head selects no note (-1) and restricts nothing.
TEST(THeadRecord, DefaultsAndRestrictionBits) {
  THeadRecord head;
  EXPECT_EQ(head.ActiveNoteIndex, -1);
  EXPECT_FALSE(head.copyDisabled());
  // The two highest bits, set by casting the unsigned constant to int32_t, leave both restrictions
  // off.
  head.Bits = static_cast<int32_t>(0xC0000000u);
  EXPECT_FALSE(head.copyDisabled());
  EXPECT_FALSE(head.printDisabled());
  // 0x30000000 disables copying and printing, while 0x10000000 alone disables only printing.
  head.Bits = 0x30000000;
  EXPECT_TRUE(head.copyDisabled());
  EXPECT_TRUE(head.printDisabled());
  head.Bits = 0x10000000;
  EXPECT_FALSE(head.copyDisabled());
  EXPECT_TRUE(head.printDisabled());
}

// A default record is not found; Flag 3 marks a link and Flag 2 does not.
TEST(TAttachRecord, NotFoundAndLinkFlag) {
  TAttachRecord rec;
  EXPECT_FALSE(rec.found());
  rec.Flag = 3;
  EXPECT_TRUE(rec.isLink());
  rec.Flag = 2;
  EXPECT_FALSE(rec.isLink());
}

// The braced form with mixed-case hex parses into a 32-bit D1, 16-bit D2 and D3, and eight D4
// bytes; toString writes upper case. toBytes puts D1 first in little-endian order, so byte 0 of
// 0x0123ABCD is 0xCD, and fromBytes gives the same GUID back.
TEST(TGuid, ParsesAndFormatsRegistryForm) {
  auto guid = TGuid::parse(std::string_view("{0123abcd-4567-89EF-0a1B-456789abcdef}"));
  ASSERT_TRUE(guid);
  EXPECT_EQ(guid->D1, 0x0123ABCDu);
  EXPECT_EQ(guid->D2, 0x4567);
  EXPECT_EQ(guid->D3, 0x89EF);
  EXPECT_EQ(guid->D4[0], 0x0A);
  EXPECT_EQ(guid->D4[7], 0xEF);
  EXPECT_EQ(guid->toString(), "{0123ABCD-4567-89EF-0A1B-456789ABCDEF}");
  EXPECT_EQ(TGuid::fromBytes(guid->toBytes()), *guid);
  EXPECT_EQ(guid->toBytes()[0], 0xCD);  // D1 little-endian first
  EXPECT_TRUE(TGuid{}.isNull());
}

TEST(TGuid, RefusesMalformedText) {
  // The rejected texts are: empty, no closing brace, no braces with two extra digits, a '+' for a
  // hyphen, a non-hex 'G', and trailing text after the brace.
  for (std::string_view bad :
       {"", "{0123ABCD-4567-89EF-0A1B-456789ABCDEF", "0123ABCD-4567-89EF-0A1B-456789ABCDEF00",
        "{0123ABCD-4567-89EF-0A1B+456789ABCDEF}", "{0123ABCD-4567-89EF-0A1B-456789ABCDEG}",
        "{0123ABCD-4567-89EF-0A1B-456789ABCDEF}x"}) {
    EXPECT_FALSE(TGuid::parse(bad)) << bad;
  }
}

}  // namespace
}  // namespace notesdata
