// Attachment rows, their data streams, and the path from an encrypted item's attachment to
// the unpacked file; item passwords against the book.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "notesdata/attach/AttachmentUnpacker.h"
#include "notesdata/cipher/ContentCipher.h"
#include "notesdata/cipher/ItemPasswordPrompt.h"
#include "notesdata/dm/BlobByteSource.h"
#include "notesdata/records/NotesError.h"
#include "tests/notesdata_dm/BookFixture.h"

namespace dmtest {
namespace {

namespace fs = std::filesystem;

// Deterministic varied content: byte i is (i * 31) % 251, so for i = 9 it is 279 - 251 = 28.
std::vector<uint8_t> fileBytes(size_t size) {
  std::vector<uint8_t> data(size);
  for (size_t i = 0; i < size; ++i) data[i] = static_cast<uint8_t>((i * 31) % 251);
  return data;
}

// Notebook 2 holds a plain item 1 and an encrypted item 2; PID names the notebook and NID the
// item, so attachments 1, 2 and 4 sit on the plain item and 3 on the encrypted one.
NotesBook attachmentBook() {
  NotesBook book;
  book.ItemPassword = "s\xC3\xA9same";
  book.ItemPasswordHint = u"open it";
  BookNotebook note = notebook(2, 1, u"Files");
  note.Items = {item(1, 0, 1, u"plain"), item(2, 0, 2, u"secret")};
  note.Items[1].Encrypt = true;
  note.Items[1].RVFData = fileBytes(1000);
  book.Notebooks = {note};

  BookAttachment packed;
  packed.AID = 1, packed.PID = 2, packed.NID = 1;
  packed.Name = u"Bob's.txt", packed.Cmt = u"C:\\notes", packed.T = u"C:\\in\\Bob's.txt";
  packed.File = fileBytes(40000);
  packed.CDate = 45000.5;
  BookAttachment link;
  // Flag 1 marks a link: it carries a target path in T and no file data.
  link.AID = 2, link.PID = 2, link.NID = 1, link.Name = u"link", link.T = u"/tmp/x", link.Flag = 1;
  link.S = int64_t{3} << 31;  // larger than 32 bits
  BookAttachment hidden;
  hidden.AID = 3, hidden.PID = 2, hidden.NID = 2, hidden.Name = u"hidden.bin", hidden.File = fileBytes(5000);
  BookAttachment broken;
  broken.AID = 4, broken.PID = 2, broken.NID = 1, broken.Name = u"broken";
  // Stored bytes are given as they are instead of being packed by the writer; they are expected to
  // fail to unpack.
  broken.StoredData = std::vector<uint8_t>{0x78, 0x9C, 0xFF, 0xFF, 0xFF};
  book.Attachments = {packed, link, hidden, broken};
  return book;
}

class TdmAttachmentsTest : public BookFixture {
 protected:
  void SetUp() override {
    open(attachmentBook());
    std::string pattern = (fs::temp_directory_path() / "qv-dm-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the buffer in place and returns it, giving a fresh folder per
    // test that TearDown removes.
    folder_ = ::mkdtemp(pattern.data());
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Opens attachment `aid` the way a link does: decipher when the item is encrypted, then unpack.
  uint64_t unpack(int32_t aid, std::string_view password, const std::string& name) {
    // The encryption flag is read before the stream is taken, because the stream holds the shared
    // query until freed and, as the next check shows, any query call then throws.
    const bool encrypted = dm->AttachIsEncrypt(aid);
    auto stream = dm->GetAttachData(aid);
    EXPECT_THROW(dm->AttachIsEncrypt(aid), std::logic_error) << "shared query used while the stream is out";
    // Returns the stream on every exit, including the exceptions the damaged-data test expects, so
    // later queries in the same test are not blocked.
    struct Release {
      notesdata::Tdm& dm;
      notesdata::BlobStream& stream;
      ~Release() { dm.FreeBLOBStream(std::move(stream)); }
    } release{*dm, stream};
    notesdata::BlobByteSource source(*stream);
    // Returns the unpacked size, 40000 for attachment 1.
    if (!encrypted) return notesdata::UnpackAttachment(source, folder_, name);
    // Encrypted data is deciphered fully into memory first and then unpacked from that copy.
    notesdata::VectorSink plain;
    notesdata::DecryptContent(source, password, plain);
    notesdata::MemorySource packed(plain.bytes());
    return notesdata::UnpackAttachment(packed, folder_, name);
  }

  std::vector<uint8_t> read(const std::string& name) {
    std::ifstream in(folder_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path folder_;
};

TEST_F(TdmAttachmentsTest, RecordsOfAnItem) {
  EXPECT_EQ(dm->GetAttachCount(2, 1), 3);
  EXPECT_EQ(dm->GetAttachCount(2, 9), 0);
  auto records = dm->GetAttachRecords(2, 1);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].AID, 1);
  EXPECT_EQ(records[0].Name, u"Bob's.txt");
  EXPECT_EQ(records[0].Cmt, u"C:\\notes");
  EXPECT_EQ(records[0].T, u"C:\\in\\Bob's.txt");
  EXPECT_EQ(records[0].S, 40000);
  // PS is the packed size, expected to be below the 40000 bytes of the file.
  EXPECT_GT(records[0].PS, 0);
  EXPECT_LT(records[0].PS, 40000);
  EXPECT_DOUBLE_EQ(records[0].CDate, 45000.5);
  EXPECT_FALSE(records[0].isLink());
  EXPECT_TRUE(records[1].isLink());
  EXPECT_EQ(records[1].S, int64_t{3} << 31);
  EXPECT_EQ(records[1].Cmt, u"");

  // Look-up by AID alone finds attachment 3 although it belongs to another item.
  EXPECT_EQ(dm->GetAttachRecord(3).Name, u"hidden.bin");
  EXPECT_FALSE(dm->GetAttachRecord(77).found());
  EXPECT_FALSE(dm->AttachIsEncrypt(1));
  EXPECT_TRUE(dm->AttachIsEncrypt(3));
  // An unknown AID reads as not encrypted instead of throwing.
  EXPECT_FALSE(dm->AttachIsEncrypt(77));
}

TEST_F(TdmAttachmentsTest, PlainAndEncryptedAttachmentsUnpack) {
  EXPECT_EQ(unpack(1, "", "a.txt"), 40000u);
  EXPECT_EQ(read("a.txt"), fileBytes(40000));
  EXPECT_EQ(unpack(3, "s\xC3\xA9same", "b.bin"), 5000u);
  EXPECT_EQ(read("b.bin"), fileBytes(5000));
}

TEST_F(TdmAttachmentsTest, WrongKeyOrDamagedDataSurfacesAsZlibError) {
  // A wrong password is not reported as such: the deciphered bytes fail to inflate, which gives
  // the same error kind as attachment 4's damaged data; attachment 4 is not encrypted, so its
  // empty password is never used.
  for (auto [aid, password] : {std::pair{3, "wrong"}, std::pair{4, ""}}) {
    try {
      unpack(aid, password, "x");
      ADD_FAILURE() << aid;
    } catch (const notesdata::ENotesError& e) {
      EXPECT_EQ(e.kind(), notesdata::ENotesError::Kind::kDecompression);
    }
  }
}

// The item's document stream, not an attachment, is enciphered with the same item password and
// deciphers to the 1000 bytes written.
TEST_F(TdmAttachmentsTest, EncryptedDocumentDeciphers) {
  auto stream = dm->GetRVFData(2, 2);
  notesdata::BlobByteSource source(*stream);
  notesdata::VectorSink plain;
  notesdata::DecryptContent(source, "s\xC3\xA9same", plain);
  dm->FreeBLOBStream(std::move(stream));
  EXPECT_EQ(plain.bytes(), fileBytes(1000));
}

// Each execute takes the next scripted answer and returns false, as a cancel, once none are left;
// answers_ refers to the test's vector, so the test can see how many were used.
class OneAnswerDialog : public notesdata::ItemPasswordProvider {
 public:
  explicit OneAnswerDialog(std::vector<std::string>& answers) : answers_(answers) {}
  void clearPassword() override {}
  bool execute() override {
    if (answers_.empty()) return false;
    text_ = answers_.front();
    answers_.erase(answers_.begin());
    return true;
  }
  std::string passwordUtf8() const override { return text_; }

 private:
  std::vector<std::string>& answers_;
  std::string text_;
};

TEST_F(TdmAttachmentsTest, ItemPasswordCheckedAgainstTheBook) {
  EXPECT_TRUE(dm->PassIsRight("s\xC3\xA9same"));
  EXPECT_FALSE(dm->PassIsRight(""));
  EXPECT_FALSE(dm->PassIsRight("s\xE9same"));
  EXPECT_EQ(dm->GetItemPassHint(), u"open it");

  // The first answer is wrong and the second right; the empty vector afterwards shows that
  // GetItemPassword asked again after the wrong one and stopped at the right one.
  std::vector<std::string> answers{"nope", "s\xC3\xA9same"};
  notesdata::ItemPassword remembered;
  EXPECT_TRUE(notesdata::GetItemPassword(remembered, *dm,
                                         [&] { return std::make_unique<OneAnswerDialog>(answers); }));
  EXPECT_EQ(remembered.bytes(), "s\xC3\xA9same");
  EXPECT_TRUE(answers.empty());
}

TEST_F(BookFixture, FilePasswordAskedThroughPrompts) {
  NotesBook book;
  book.Notebooks = {notebook(1, 1, u"n")};
  // askFilePassword hands these out in turn; the first is wrong, so the engine is expected to ask
  // twice before the open succeeds.
  prompts.passwords = {"wrong", "file pw"};
  open(book, [](dbwriter::DatabaseBuilder& db) { db.setEncryption(1, "file pw"); });
  EXPECT_EQ(prompts.passwordAsks, 2);
  EXPECT_EQ(dm->GetNoteRecords().size(), 1u);
}

TEST_F(BookFixture, CancelledFilePasswordEndsTheOpen) {
  NotesBook book;
  prompts.passwords = {};
  try {
    // With no scripted password the first ask returns false, and the open throws the engine's
    // exception instead of asking again.
    open(book, [](dbwriter::DatabaseBuilder& db) { db.setEncryption(1, "file pw"); });
    FAIL();
  } catch (const dbengine::EABSException& e) {
    EXPECT_EQ(e.code(), 30445);
  }
  EXPECT_EQ(prompts.passwordAsks, 1);
}

}  // namespace
}  // namespace dmtest
