// The content form through the RVF reader: the plain text the search and `qvt text` see, and
// the links, anchors, lists, tables and pictures the reader works with.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "bookbuilder/BookManifest.h"
#include "bookbuilder/DocumentContent.h"
#include "richdoc/model/DocumentText.h"
#include "richdoc/model/TMyShockwaveFlash.h"
#include "richdoc/model/TOleContainer.h"
#include "richdoc/model/TRVControlItemInfo.h"
#include "richdoc/model/TRVGraphicItemInfo.h"
#include "richdoc/model/TRVMarkerItemInfo.h"
#include "richdoc/model/TRVRootData.h"
#include "richdoc/model/TRVStyle.h"
#include "richdoc/model/TRVTableItemInfo.h"
#include "richdoc/ole/OleObject.h"
#include "richdoc/rvf/RVFReader.h"
#include "tests/support/CaseName.h"

namespace {

using nlohmann::json;
using namespace richdoc;

// Builds document content from JSON block lists, loads the resulting RVF stream into a reader-side
// document and checks both its plain text and its items. The fixture pairs a reader style with a
// root document that points at it, so tests read text and list styles back from that style by the
// StyleNo or ListNo an item carries. Content paths resolve against the demo example folder.
// ContentErrors checks that each rejected input names the JSON pointer of the part at fault.
class ContentRoundTrip : public ::testing::Test {
 protected:
  void load(const std::string& contentJson) {
    // The second argument is the JSON pointer that error messages start with, as ContentErrors
    // shows. The third is the folder that picture, object and movie paths are resolved from.
    auto stream = bookbuilder::BuildDocumentContent(json::parse(contentJson), "/content",
                                                    QV_SOURCE_DIR "/examples/demo");
    // ASSERT in a void helper only returns from load, so a failed read leaves the calling test
    // running on whatever was read, with the failure already recorded.
    ASSERT_TRUE(rvf::LoadRVFFromStream(doc, stream).ok);
  }
  std::u16string text() const { return documentPlainText(doc); }

  TRVStyle style = TRVStyle::readerInitialStyle();
  // doc keeps a pointer to style, so style must be declared first; members are built in
  // declaration order.
  TRVRootData doc{&style};
};

TEST_F(ContentRoundTrip, ParagraphsRunsHeadingsTabsAndBreaks) {
  load(R"([{"heading": "Title"}, "plain",
           {"p": ["a ", {"text": "bold", "bold": true, "color": "#FF0000", "size": 14, "font": "Courier New"},
                  {"tab": true}, "b", {"lineBreak": true}, "c"]},
           {"line": true}, "end"])");
  // Paragraphs are separated by \r, the tab stays a tab, the lineBreak also reads as \r, and the
  // line block reads as a single space between the breaks around it.
  EXPECT_EQ(text(), u"Title\rplain\ra bold\tb\rc\r \rend");
  // Items are 0 Title, 1 plain, 2 "a " and 3 bold, so the bold run is item 3.
  const TCustomRVItemInfo& bold = doc.GetItem(3);
  ASSERT_EQ(bold.ItemText, u"bold");
  const TFontInfo& font = style.TextStyles.at(static_cast<size_t>(bold.StyleNo));
  EXPECT_TRUE(font.Style.has(TFontStyle::fsBold));
  // The colour #FF0000 is stored as 0x0000FF, with red in the low byte. Size 14 comes back as
  // SizeDouble 28, twice the point size.
  EXPECT_EQ(font.Color, 0x0000FFu);
  EXPECT_EQ(font.SizeDouble, 28);
  EXPECT_EQ(font.FontName, "Courier New");
  // Item 0 is the heading, which gets a bold style even though its JSON has no bold key.
  EXPECT_TRUE(style.TextStyles.at(static_cast<size_t>(doc.GetItem(0).StyleNo)).Style.has(TFontStyle::fsBold));
}

TEST_F(ContentRoundTrip, LinksKeepTheirTargetsAndAnchorsTheirNames) {
  // One target of each form: a local anchor, the qvb and qvt item forms, a GUID with an anchor, an
  // attachment, a web address and a relative file.
  const std::vector<std::string> targets = {"#intro",
                                            "qvb://7/42",
                                            "qvt://P7/N42/B'intro'",
                                            "qvt://{D3A0C001-0001-4000-8000-000000000001}#intro",
                                            "qvt://A15",
                                            "https://www.example.com/",
                                            "notes/readme.txt"};
  json runs = json::array();
  for (const auto& t : targets) runs.push_back({{"text", "go"}, {"link", t}});
  // The leading anchor has no item of its own and lands on "first" as item 0's checkpoint. The
  // trailing anchor has nothing after it and becomes the document's end checkpoint.
  json content =
      json::array({json{{"anchor", "intro"}}, "first", json{{"p", runs}}, json{{"anchor", "end"}}});
  load(content.dump());
  ASSERT_NE(doc.GetItem(0).Checkpoint, nullptr);
  EXPECT_EQ(doc.GetItem(0).Checkpoint->Name, "intro");
  ASSERT_NE(doc.EndCheckpoint, nullptr);
  EXPECT_EQ(doc.EndCheckpoint->Name, "end");
  for (size_t i = 0; i < targets.size(); ++i) {
    // Items 1 to 7 are the links, one per target in order, each keeping its target as the tag.
    const TCustomRVItemInfo& link = doc.GetItem(i + 1);
    EXPECT_EQ(link.Tag(), targets[i]);
    EXPECT_TRUE(link.GetBoolValueEx(TRVItemBoolProperty::rvbpJump, style)) << targets[i];
  }
  // The anchored paragraph is not a jump, so the jump flag comes from the link run and not from
  // the checkpoint.
  EXPECT_FALSE(doc.GetItem(0).GetBoolValueEx(TRVItemBoolProperty::rvbpJump, style));
}

TEST_F(ContentRoundTrip, ListsGetMarkersOfTheirKind) {
  load(
      R"([{"list": ["one", "two"]}, {"list": ["first", ["second ", {"text": "item", "italic": true}]], "numbered": true}])");
  // Each marker reads as a leading space before its item's text. A nested array of runs forms one
  // item, here "second item".
  EXPECT_EQ(text(), u" one\r two\r first\r second item");
  std::vector<const TRVMarkerItemInfo*> markers;
  // Markers are collected in document order: 0 and 1 belong to the bullet list, 2 and 3 to the
  // numbered one.
  doc.forEachItem([&](const TCustomRVItemInfo& item) {
    if (auto* m = dynamic_cast<const TRVMarkerItemInfo*>(&item)) markers.push_back(m);
  });
  ASSERT_EQ(markers.size(), 4u);
  EXPECT_EQ(style.ListStyles.at(static_cast<size_t>(markers[0]->ListNo)).Levels.at(0).ListType,
            TRVListType::rvlstBullet);
  EXPECT_EQ(style.ListStyles.at(static_cast<size_t>(markers[2]->ListNo)).Levels.at(0).ListType,
            TRVListType::rvlstDecimal);
  // The first numbered marker restarts numbering and the next one continues it.
  EXPECT_TRUE(markers[2]->Reset);
  EXPECT_FALSE(markers[3]->Reset);
}

TEST_F(ContentRoundTrip, TablesKeepCellsAndMerges) {
  load(R"([{"anchor": "t"}, {"table": [["a", [{"text": "b", "bold": true}]], ["wide", "hidden"],
                                       [{"content": ["x", {"p": [{"text": "y", "link": "#t"}]}]}, "z"]],
            "merge": [{"row": 1, "col": 0, "cols": 2}]}, "after"])");
  // Cell texts are joined with \r in row order, after a leading break and before a doubled break
  // ahead of "after". "hidden" is missing because the merge covers its cell.
  EXPECT_EQ(text(), u"\ra\rb\rwide\rx\ry\rz\r\rafter");
  // The anchor before the table lands on the table item itself, which is item 0.
  auto* table = dynamic_cast<TRVTableItemInfo*>(&doc.GetItem(0));
  ASSERT_NE(table, nullptr);
  ASSERT_NE(table->Checkpoint, nullptr);
  EXPECT_EQ(table->Checkpoint->Name, "t");
  ASSERT_NE(table->Cells(1, 0), nullptr);
  // Merging row 1 from column 0 over two columns makes the left cell span both, and the covered
  // cell becomes null.
  EXPECT_EQ(table->Cells(1, 0)->ColSpan, 2);
  EXPECT_EQ(table->Cells(1, 1), nullptr);
  // Cell (2,0) holds "x" as item 0 and the linked "y" as item 1, so a link inside a cell keeps its
  // target.
  EXPECT_EQ(table->Cells(2, 0)->GetItem(1).Tag(), "#t");
}

TEST_F(ContentRoundTrip, PicturesCarryTheFileAndItsSize) {
  load(R"([{"p": ["see ", {"picture": "pictures/palette.png"}]}, {"picture": "pictures/guide.bmp"}])");
  // Each picture reads as one space: "see " plus the inline picture, then the break, then the
  // block picture.
  EXPECT_EQ(text(), u"see  \r ");
  auto* png = dynamic_cast<TRVGraphicItemInfo*>(&doc.GetItem(1));
  auto* bmp = dynamic_cast<TRVGraphicItemInfo*>(&doc.GetItem(2));
  ASSERT_TRUE(png && png->Image && bmp && bmp->Image);
  // The image class follows the file type. The PNG width of 200 comes from the file, because the
  // JSON gives no width.
  EXPECT_EQ(png->Image->ClassName, "TPngImage");
  EXPECT_EQ(png->Image->Width, 200);
  EXPECT_EQ(bmp->Image->ClassName, "TBitmap");
  std::ifstream file(QV_SOURCE_DIR "/examples/demo/pictures/palette.png", std::ios::binary);
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  // The stored image data must equal the file's bytes exactly.
  EXPECT_EQ(png->Image->Data, bytes);
}

TEST_F(ContentRoundTrip, ObjectsAndMoviesBecomeTheirControls) {
  load(R"([{"object": "objects/chart-data.csv", "userType": "Sales chart", "picture": "objects/chart.bmp"},
           {"object": "objects/chart-data.csv", "class": "Excel.Sheet.8", "icon": true, "width": 90},
           {"flash": "objects/intro.swf", "width": 240, "height": 120},
           {"flash": "", "url": "http://example.invalid/m.swf"}])");
  // Each of the four blocks becomes exactly one control item.
  ASSERT_EQ(doc.ItemCount(), 4u);
  // Casting a reference throws std::bad_cast if item i is not a TRVControlItemInfo.
  auto control = [&](size_t i) { return dynamic_cast<TRVControlItemInfo&>(doc.GetItem(i)).Control; };
  auto content = std::dynamic_pointer_cast<TOleContainer>(control(0));
  ASSERT_TRUE(content);
  EXPECT_EQ(content->Width, 120);  // the picture's size
  // The object is read back from its storage, so the stored form is checked and not just the
  // container's fields.
  const ole::OleObject object = ole::OleObject::load(content->Storage, content->DrawAspect);
  ASSERT_TRUE(object.valid) << object.error;
  // A plain file with no class given becomes a Package. It carries the file's bytes as save data
  // and the bmp picture as a DIB presentation.
  EXPECT_EQ(object.className, "Package");
  EXPECT_EQ(object.userType, "Sales chart");
  ASSERT_TRUE(object.presentation.has_value());
  EXPECT_EQ(object.presentation->format, ole::PresentationFormat::kDib);
  const std::string data(object.saveData.begin(), object.saveData.end());
  // rfind at position 0 tests only for a prefix.
  EXPECT_EQ(data.rfind("quarter,books\n", 0), 0u);

  auto icon = std::dynamic_pointer_cast<TOleContainer>(control(1));
  ASSERT_TRUE(icon);
  // icon: true selects the icon draw aspect, and the explicit class and width are kept.
  EXPECT_EQ(icon->DrawAspect, TOleContainer::kIconAspect);
  EXPECT_EQ(icon->Width, 90);
  EXPECT_EQ(ole::OleObject::load(icon->Storage, icon->DrawAspect).className, "Excel.Sheet.8");

  auto movie = std::dynamic_pointer_cast<TMyShockwaveFlash>(control(2));
  ASSERT_TRUE(movie);
  // The local movie file's 21 bytes become the stream, and the given height is kept.
  EXPECT_EQ(movie->FStream.size(), 21u);
  EXPECT_EQ(movie->Height, 120);
  auto remote = std::dynamic_pointer_cast<TMyShockwaveFlash>(control(3));
  ASSERT_TRUE(remote);
  // An empty flash path with a url gives a movie loaded from the address, with no embedded bytes.
  EXPECT_EQ(remote->FSrcType, TMyShockwaveFlash::kFromUrl);
  EXPECT_TRUE(remote->FStream.empty());
}

// One rejected input, paired with the JSON pointer that its error message must begin with.
struct BadContent {
  const char* content;
  const char* pointer;
};

class ContentErrors : public ::testing::TestWithParam<BadContent> {};

// FAIL returns from the test body, so reaching it means nothing was thrown. An exception of
// another type fails the test as uncaught.
TEST_P(ContentErrors, NameTheCulprit) {
  try {
    bookbuilder::BuildDocumentContent(json::parse(GetParam().content), "/doc/content", QV_SOURCE_DIR);
    FAIL() << "accepted " << GetParam().content;
  } catch (const bookbuilder::ManifestError& e) {
    // The pointer must be followed by ": ", so an error naming a deeper pointer that merely starts
    // with this one does not pass.
    EXPECT_EQ(std::string(e.what()).rfind(std::string(GetParam().pointer) + ": ", 0), 0u) << e.what();
  }
}

// Pointers run from the whole content down to the field at fault. The cases cover an object
// instead of an array, a bad entry, bad run fields, missing or non-picture files, a zero width, a
// short row, a merge out of range and a merge overlapping an earlier one. Case names are built
// from the content text.
INSTANTIATE_TEST_SUITE_P(
    Table, ContentErrors,
    ::testing::Values(
        BadContent{R"({"p": []})", "/doc/content"}, BadContent{R"([3])", "/doc/content/0"},
        BadContent{R"([{"shout": "x"}])", "/doc/content/0"},
        BadContent{R"([{"p": [{"text": "x", "color": "red"}]}])", "/doc/content/0/p/0/color"},
        BadContent{R"([{"p": [{"text": "x", "bold": 1}]}])", "/doc/content/0/p/0/bold"},
        BadContent{R"([{"p": [{"text": "x", "link": ""}]}])", "/doc/content/0/p/0/link"},
        BadContent{R"([{"heading": "x", "level": 9}])", "/doc/content/0/level"},
        BadContent{R"([{"picture": "no/such.png"}])", "/doc/content/0/picture"},
        BadContent{R"([{"picture": "README.md"}])", "/doc/content/0/picture"},
        BadContent{R"([{"object": "no/such.bin"}])", "/doc/content/0/object"},
        BadContent{R"([{"object": "README.md", "picture": "README.md"}])", "/doc/content/0/picture"},
        BadContent{R"([{"flash": "README.md", "width": 0}])", "/doc/content/0/width"},
        BadContent{R"([{"table": [["a", "b"], ["c"]]}])", "/doc/content/0/table/1"},
        BadContent{R"([{"table": [["a", "b"]], "merge": [{"row": 0, "col": 5}]}])",
                   "/doc/content/0/merge/0/col"},
        BadContent{
            R"([{"table": [["a", "b"]], "merge": [{"row": 0, "col": 0, "cols": 2}, {"row": 0, "col": 1}]}])",
            "/doc/content/0/merge/1"}),
    [](const auto& testCase) { return qvtest::CaseName(testCase.param.content); });

}  // namespace
