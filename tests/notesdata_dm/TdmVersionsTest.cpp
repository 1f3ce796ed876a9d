// Books of every structure version open through the data module: columns a version lacks read
// as their defaults instead of failing.
#include <gtest/gtest.h>

#include "notesdata/attach/AttachmentUnpacker.h"
#include "notesdata/cipher/ContentCipher.h"
#include "notesdata/cipher/ItemPasswordPrompt.h"
#include "notesdata/dm/BlobByteSource.h"
#include "tests/notesdata_dm/BookFixture.h"
#include "tests/support/CaseName.h"

namespace dmtest {
namespace {

// Parameterised on the structure version the writer uses, 0 to 4.
class TdmVersionsTest : public BookFixture, public ::testing::WithParamInterface<int32_t> {};

TEST_P(TdmVersionsTest, OpensAndReadsEverythingTheReaderAsks) {
  const int32_t version = GetParam();
  NotesBook book;
  book.Version = version;
  // Values differ from the defaults, so each version's missing columns show.
  book.ActiveNoteIndex = 5;
  book.FileProp = u"desc";
  book.Bits = 0x20000000;
  book.Tags = {u"t"};
  BookNotebook note = notebook(5, 1, u"Old's");
  note.TreeWidth = 222;
  note.Color = 0x00FF00;
  note.Hide = true;
  // Listed with ItemOrder 2 then 1, so rows[0] is item 2 and the encrypted item 1 is rows[1].
  note.Items = {item(1, 0, 2, u"second"), item(2, 0, 1, u"first")};
  note.Items[0].Encrypt = true;
  note.Items[0].Tags = {u"t"};
  book.Notebooks = {note};
  BookAttachment att;
  // The attachment sits on notebook 5, item 2.
  att.AID = 1, att.PID = 5, att.NID = 2, att.Name = u"a.txt", att.File = {'a'};
  book.Attachments = {att};
  open(book);

  EXPECT_EQ(dm->GetTableStructVer(), version);
  auto head = dm->GetHeadRecord();
  // Missing columns read as defaults: ActiveNoteIndex -1 and an empty FileProp below version 1,
  // Bits 0 below version 3.
  EXPECT_EQ(head.ActiveNoteIndex, version >= 1 ? 5 : -1);
  EXPECT_EQ(head.FileProp, version >= 1 ? u"desc" : u"");
  EXPECT_EQ(head.Bits, version >= 3 ? 0x20000000 : 0);

  auto notes = dm->GetNoteRecords();
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].Caption, u"Old's");
  // TreeWidth falls back to 150 below version 1, Color to kClNone below 3, and Hide reads false
  // below 4.
  EXPECT_EQ(notes[0].TreeWidth, version >= 1 ? 222 : 150);
  EXPECT_EQ(notes[0].Color, version >= 3 ? 0x00FF00 : notesdata::kClNone);
  EXPECT_EQ(notes[0].Hide, version >= 4);

  auto rows = dm->GetItemTreeRows(5);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].ID, 2);
  EXPECT_EQ(rows[1].Encrypt, version >= 3);
  // Below version 3 there is no Guid or Encrypt column: the GUID is null and Encrypt is false
  // although the writer was asked to encrypt.
  EXPECT_EQ(rows[1].Guid.isNull(), version < 3);

  // The tag list is empty below version 3.
  EXPECT_EQ(dm->GetTagAndBookmarkList().size(), version >= 3 ? 1u : 0u);
  EXPECT_EQ(dm->GetAttachCount(5, 2), 1);
  EXPECT_EQ(dm->GetAttachRecord(1).Name, u"a.txt");
  EXPECT_FALSE(dm->AttachIsEncrypt(1));
  // No item password column or value: only the empty password is right.
  EXPECT_TRUE(dm->PassIsRight(""));
  EXPECT_FALSE(dm->PassIsRight("x"));
  EXPECT_EQ(dm->GetItemPassHint(), u"");
}

// Links and extract ask whether an attachment is enciphered before they unpack it. Items could
// not be enciphered before 3 (no Encrypt column), whatever the writer was asked for.
TEST_P(TdmVersionsTest, AttachmentOfAnEncipheredItemOpensAsTheAnswerSays) {
  const int32_t version = GetParam();
  NotesBook book;
  book.Version = version;
  book.ItemPassword = "pw";
  BookNotebook note = notebook(5, 1, u"n");
  note.Items = {item(1, 0, 1, u"secret")};
  note.Items[0].Encrypt = true;
  book.Notebooks = {note};
  BookAttachment att;
  att.AID = 1, att.PID = 5, att.NID = 1, att.Name = u"a.txt";
  // Varied bytes, so that the packed data spans whole cipher blocks.
  for (int i = 0; i < 200; ++i) att.File.push_back(static_cast<uint8_t>(i * i * 31 + i));
  book.Attachments = {att};
  open(book);

  // The flag follows the item's Encrypt column, so before version 3 the attachment is packed but
  // not enciphered.
  const bool encrypted = dm->AttachIsEncrypt(1);
  EXPECT_EQ(encrypted, version >= 3);
  auto stream = dm->GetAttachData(1);
  notesdata::BlobByteSource source(*stream);
  notesdata::VectorSink file;
  // Enciphered data is deciphered into memory and then inflated; plain data inflates straight from
  // the stream.
  if (encrypted) {
    notesdata::VectorSink packed;
    notesdata::DecryptContent(source, "pw", packed);
    notesdata::MemorySource deciphered(packed.bytes());
    notesdata::InflateAttachment(deciphered, file);
  } else {
    notesdata::InflateAttachment(source, file);
  }
  dm->FreeBLOBStream(std::move(stream));
  EXPECT_EQ(file.bytes(), att.File);
}

INSTANTIATE_TEST_SUITE_P(Versions, TdmVersionsTest, ::testing::Values(0, 1, 2, 3, 4),
                         [](const auto& testCase) { return "version" + std::to_string(testCase.param); });

// Opening does not refuse a later version; the number is only reported.
TEST_F(BookFixture, LaterStructureVersionIsReportedForTheCallerToRefuse) {
  NotesBook book;
  book.Version = 5;
  open(book);
  EXPECT_EQ(dm->GetTableStructVer(), 5);
}

TEST_F(BookFixture, EmptyHeadTableGivesDefaults) {
  NotesBook book;
  // No head row and no attachment table: every reader has to fall back to defaults instead of
  // failing.
  book.HasHeadRow = false;
  book.HasAttachTable = false;
  book.Notebooks = {notebook(1, 1, u"n")};
  open(book);
  EXPECT_EQ(dm->GetTableStructVer(), 0);
  auto head = dm->GetHeadRecord();
  EXPECT_EQ(head.ActiveNoteIndex, -1);
  EXPECT_EQ(head.Bits, 0);
  EXPECT_TRUE(dm->GetTagsInHeadTable().empty());
  // A missing attachment table counts as no attachments.
  EXPECT_EQ(dm->GetAttachCount(1, 1), 0);
  EXPECT_TRUE(dm->PassIsRight(""));
}

TEST_F(BookFixture, ImageTablePicturesInTableOrder) {
  NotesBook book;
  // A 70000-byte picture sits between two small ones, to check that sizes and table order are
  // kept.
  book.Images = {{'B', 'M', 1}, std::vector<uint8_t>(70000, 7), {'B', 'M', 3}};
  open(book);
  auto pictures = dm->GetImageTablePictures();
  ASSERT_EQ(pictures.size(), 3u);
  EXPECT_EQ(pictures[0], (std::vector<uint8_t>{'B', 'M', 1}));
  EXPECT_EQ(pictures[1].size(), 70000u);
  EXPECT_EQ(pictures[2], (std::vector<uint8_t>{'B', 'M', 3}));
}

TEST_F(BookFixture, NoImageTableNoPictures) {
  // Without an image table the list is empty, not an error.
  open(NotesBook{});
  EXPECT_TRUE(dm->GetImageTablePictures().empty());
}

// A Tdm built without prompts or hooks and never opened still returns the head defaults.
TEST(TdmUnconnected, HeadRecordDefaults) {
  notesdata::Tdm dm;
  auto head = dm.GetHeadRecord();
  EXPECT_EQ(head.ActiveNoteIndex, -1);
  EXPECT_EQ(head.Bits, 0);
  EXPECT_TRUE(head.FileProp.empty());
}

}  // namespace
}  // namespace dmtest
