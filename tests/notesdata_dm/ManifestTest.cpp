// Book manifests: a manifest read, written as a book and read back through the data module;
// mistakes named by their place.
#include <gtest/gtest.h>

#include "bookbuilder/BookManifest.h"
#include "notesdata/records/ItemTree.h"
#include "tests/notesdata_dm/BookFixture.h"
#include "tests/support/CaseName.h"

namespace dmtest {
namespace {

using bookbuilder::ManifestError;
using bookbuilder::ReadManifest;

// Exercises notebook and item ids given or left out, nested children, colours, tags, a bookmark by
// GUID, dates, inline, linked and encrypted attachments, and a text document.
constexpr char kManifest[] = R"json({
  "activeNotebook": 7,
  "description": "Demo 'book'",
  "disablePrint": true,
  "tags": ["work", "x (y)"],
  "bookmarks": [{"item": "{00000002-0007-4000-8000-5156424F4F4B}", "name": "Second"}],
  "itemPassword": "pw",
  "notebooks": [
    {"caption": "First", "color": "#FF8000", "items": [{"caption": "Only"}]},
    {"id": 7, "caption": "Bob's", "treeWidth": 0, "items": [
      {"caption": "Top", "bold": true, "underline": true, "textColor": "none", "tags": ["work"],
       "document": {"text": ["Hello", "World"]},
       "children": [
         {"caption": "Second", "image": 22, "created": "2024-02-29T12:00",
          "attachments": [{"name": "note.txt", "content": "hello", "comment": "inline", "created": "2024-02-29T12:00"},
                          {"name": "elsewhere", "link": "/srv/file.pdf"}]},
         {"id": 10, "caption": "Locked", "encrypt": true, "attachments": [{"name": "s.txt", "content": "secret"}]}
       ]},
      {"caption": "After", "tags": ["work", "x (y)"]}
    ]}
  ]
})json";

TEST_F(BookFixture, ManifestBuildsTheBookItDescribes) {
  // ReadManifest takes the JSON text and a base folder; relative file names are resolved against
  // that folder, as the missing.rvf case below shows.
  open(ReadManifest(kManifest, "."));
  auto head = dm->GetHeadRecord();
  EXPECT_EQ(head.ActiveNoteIndex, 7);
  EXPECT_EQ(head.FileProp, u"Demo 'book'");
  EXPECT_TRUE(head.printDisabled());
  EXPECT_FALSE(head.copyDisabled());
  EXPECT_TRUE(dm->PassIsRight("pw"));

  auto notes = dm->GetNoteRecords();
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].ID, 1);
  // The "#FF8000" text is expected with its first pair in the low byte: 0x0080FF.
  EXPECT_EQ(notes[0].Color, 0x0080FF);
  EXPECT_EQ(notes[1].Caption, u"Bob's");

  auto rows = dm->GetItemTreeRows(7);
  // The four items of notebook 7 come back as Top, Second, Locked and After, in that order.
  ASSERT_EQ(rows.size(), 4u);
  std::vector<notesdata::ItemLink> links;
  for (const auto& row : rows) links.push_back(row.link());
  auto forest = notesdata::BuildItemTree(links);
  ASSERT_EQ(forest.roots.size(), 2u);
  EXPECT_EQ(forest.children(forest.roots[0]).size(), 2u);
  // Top has bold and underline set, expected to read back as style 10.
  EXPECT_EQ(rows[0].TextFontStyle, 10);
  // Items without an id are numbered on from the item before: Second gets 2 after Top, and After
  // gets 11 after Locked's explicit 10.
  EXPECT_EQ(rows[1].ID, 2);
  EXPECT_EQ(rows[1].ImageIndex, 100001);
  EXPECT_EQ(rows[2].ID, 10);
  EXPECT_TRUE(rows[2].Encrypt);
  EXPECT_EQ(rows[3].ID, 11);

  int32_t image = 0;
  // The bookmark's GUID resolves through the item table to the caption of Second.
  EXPECT_EQ(dm->GetCaptionByGuid(dm->GetHeadTags().Bookmarks.at(0).Guid, image), u"Second");
  // "work" is on Top and After, "x (y)" on After only, so the counts are 2 and 1.
  EXPECT_EQ(dm->GetTagCount({u"work", u"x (y)"}), (std::vector<int64_t>{2, 1}));

  auto attachments = dm->GetAttachRecords(7, 2);
  ASSERT_EQ(attachments.size(), 2u);
  EXPECT_EQ(attachments[0].Cmt, u"inline");
  // S is the size of the inline content "hello", 5 bytes; CDate 45351.5 is 2024-02-29 at noon as a
  // day number.
  EXPECT_EQ(attachments[0].S, 5);
  EXPECT_DOUBLE_EQ(attachments[0].CDate, 45351.5);
  EXPECT_TRUE(attachments[1].isLink());
  EXPECT_EQ(attachments[1].T, u"/srv/file.pdf");
  // Attachments are numbered through the book, so AID 3 is s.txt under the encrypted Locked item.
  EXPECT_TRUE(dm->AttachIsEncrypt(3));

  // Top's document stream has to go back through FreeBLOBStream so the shared query is released.
  auto doc = dm->GetRVFData(7, 1);
  EXPECT_GT(doc->Size(), 0);
  dm->FreeBLOBStream(std::move(doc));
}

TEST(ManifestDates, ConvertToDayNumbers) {
  // Dates count days from 1899-12-30 as day 0, with the time of day as the fraction.
  EXPECT_DOUBLE_EQ(bookbuilder::ParseManifestDate("1899-12-30"), 0);
  EXPECT_DOUBLE_EQ(bookbuilder::ParseManifestDate("2000-01-01"), 36526);
  // The whole day -1 and the 0.75 of 18:00 combine as -1.75, the fraction taking the day's sign.
  EXPECT_DOUBLE_EQ(bookbuilder::ParseManifestDate("1899-12-29T18:00"),
                   -1.75);  // days before 1899-12-30 count down
  EXPECT_DOUBLE_EQ(bookbuilder::ParseManifestDate("2024-02-29T12:00:36"), 45351.5 + 36 / 86400.0);
  // Each is rejected: 29 February outside a leap year, month 13, hour 24, a space instead of T,
  // and free text.
  for (const char* bad : {"2023-02-29", "2024-13-01", "2024-01-01T24:00", "2024-01-01 12:00", "yesterday"}) {
    EXPECT_THROW(bookbuilder::ParseManifestDate(bad), ManifestError) << bad;
  }
}

// One rejected manifest and the exact message, which starts with the JSON path of the bad value.
struct BadManifest {
  const char* json;
  const char* message;
};

class BadManifestTest : public ::testing::TestWithParam<BadManifest> {};

TEST_P(BadManifestTest, NamesThePlace) {
  // FAIL returns from the test body, so an accepted manifest never reaches the catch; any other
  // exception type fails the test through gtest.
  try {
    ReadManifest(GetParam().json, ".");
    FAIL() << "accepted";
  } catch (const ManifestError& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().message);
  }
}

// The last case has the root as its path, which is empty, so its message starts with a colon.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadManifestTest,
    ::testing::Values(
        BadManifest{R"({"version": 5})", "/version: structure versions 0 to 4 can be written"},
        BadManifest{R"({"notebooks": [{"caption": 3}]})", "/notebooks/0/caption: expected a string"},
        BadManifest{R"({"notebooks": {}})", "/notebooks: expected an array"},
        BadManifest{R"({"notebooks": [{"items": [{"children": [{"textColor": "#12345"}]}]}]})",
                    "/notebooks/0/items/0/children/0/textColor: expected a colour: a number, \"#RRGGBB\" or "
                    "\"none\""},
        BadManifest{R"({"notebooks": [{"items": [{"encrypt": true}]}]})",
                    "/notebooks/0/items/0/encrypt: an encrypted item needs the book's \"itemPassword\""},
        BadManifest{R"({"notebooks": [{"items": [{"attachments": [{"name": "a"}]}]}]})",
                    "/notebooks/0/items/0/attachments/0: expected \"file\", \"content\" or \"link\""},
        BadManifest{
            R"({"notebooks": [{"items": [{"document": {"rvfFile": "missing.rvf"}}]}]})",
            "/notebooks/0/items/0/document/rvfFile: cannot read ./missing.rvf: No such file or directory"},
        BadManifest{R"({"bookmarks": [{"item": "{1}"}]})",
                    "/bookmarks/0/item: expected a GUID \"{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}\""},
        BadManifest{R"({"notebooks": [{"created": "soon"}]})",
                    "/notebooks/0/created: expected a date \"YYYY-MM-DD[THH:MM[:SS]]\""},
        BadManifest{R"([1])", ": expected an object"}),
    [](const auto& testCase) { return qvtest::CaseName(testCase.param.json); });

}  // namespace
}  // namespace dmtest
