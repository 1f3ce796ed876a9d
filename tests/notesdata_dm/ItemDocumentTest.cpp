// The one document pipeline: an item's stream read through the data module, deciphered when
// encrypted, and loaded in full or text-only mode with the same plain text.
#include <gtest/gtest.h>

#include "notesdata/dm/ItemDocument.h"
#include "richdoc/model/DocumentText.h"
#include "richdoc/model/TRVGraphicItemInfo.h"
#include "richdoc/rvf/RVFText.h"
#include "rvfwriter/ObjectRecordWriter.h"
#include "tests/notesdata_dm/BookFixture.h"
#include "tests/richdoc/objects/ObjectTestSupport.h"

namespace dmtest {
namespace {

using notesdata::DocumentLoad;

std::vector<uint8_t> pictureDocument() {
  return objtest::document({objtest::textRecord("before"),
                            rvfwriter::writePictureRecord("pic", "TPngImage", objtest::qtImage("png"), {}),
                            objtest::textRecord("after")});
}

class ItemDocumentTest : public BookFixture {
 protected:
  void SetUp() override {
    NotesBook book;
    book.ItemPassword = "s3cret";
    BookNotebook note = notebook(2, 1, u"Pictures");
    note.Items = {item(5, 0, 1, u"plain"), item(6, 0, 2, u"locked"), item(7, 0, 3, u"empty")};
    note.Items[0].RVFData = pictureDocument();
    note.Items[1].RVFData = pictureDocument();
    note.Items[1].Encrypt = true;
    book.Notebooks = {note};
    open(book);
  }
};

const richdoc::TRVGraphicItemInfo& pictureOf(const notesdata::TItemDocument& loaded) {
  return dynamic_cast<const richdoc::TRVGraphicItemInfo&>(loaded.Document->GetItem(1));
}

TEST_F(ItemDocumentTest, FullAndTextOnlyGiveTheSameText) {
  const notesdata::TItemDocument full = notesdata::ReadItemDocument(*dm, 2, 5);
  const notesdata::TItemDocument text =
      notesdata::ReadItemDocument(*dm, 2, 5, std::nullopt, DocumentLoad::kTextOnly);
  ASSERT_TRUE(full.Complete);
  ASSERT_TRUE(text.Complete);
  EXPECT_EQ(richdoc::documentPlainText(*full.Document), u"before\r \rafter");
  EXPECT_EQ(richdoc::documentPlainText(*text.Document), richdoc::documentPlainText(*full.Document));
  // Only the full load decodes the picture.
  EXPECT_FALSE(pictureOf(full).Image->Data.empty());
  EXPECT_EQ(pictureOf(full).Image->Width, 6);
  EXPECT_TRUE(pictureOf(text).Image->Data.empty());
  // The richdoc text helper reads the same text from the bytes.
  const richdoc::rvf::RVFText helper = richdoc::rvf::ReadRVFText(pictureDocument());
  EXPECT_TRUE(helper.ok);
  EXPECT_EQ(helper.text, u"before\r \rafter");
  // The shared query is free again.
  EXPECT_EQ(dm->GetNoteRecords().size(), 1u);
}

TEST_F(ItemDocumentTest, EncryptedItemNeedsThePassword) {
  const notesdata::TItemDocument opened = notesdata::ReadItemDocument(*dm, 2, 6, "s3cret");
  EXPECT_TRUE(opened.Complete);
  EXPECT_EQ(richdoc::documentPlainText(*opened.Document), u"before\r \rafter");
  // Without it the enciphered bytes do not load as a document.
  EXPECT_FALSE(notesdata::ReadItemDocument(*dm, 2, 6).Complete);
}

TEST_F(ItemDocumentTest, NullDocumentIsEmptyAndEngineErrorsPass) {
  const notesdata::TItemDocument empty = notesdata::ReadItemDocument(*dm, 2, 7);
  EXPECT_EQ(empty.Document->ItemCount(), 0u);
  EXPECT_THROW(notesdata::ReadItemDocument(*dm, 9, 1), dbengine::EABSException);
  EXPECT_EQ(dm->GetNoteRecords().size(), 1u);
}

}  // namespace
}  // namespace dmtest
