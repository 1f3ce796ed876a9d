// ParseLink: every link form of documents, the conversion errors, and the file test of qvt://.
#include <gtest/gtest.h>

#include "notesdata/links/ParseLink.h"

namespace {

using notesdata::LinkParts;
using notesdata::ParseLink;

struct LinkCase {
  const char* name;
  const char* link;
  bool recognised;
  int32_t note, item, attach;
  const char* guid;  // "" for none
  const char* anchor;
  const char* file;
};

class ParseLinkCases : public ::testing::TestWithParam<LinkCase> {};

bool existsOnlyReader(std::string_view name) { return name == "C:\\Apps\\reader.exe"; }

TEST_P(ParseLinkCases, SplitsTheLink) {
  const LinkCase& c = GetParam();
  const LinkParts parts = ParseLink(c.link, existsOnlyReader);
  EXPECT_EQ(parts.recognised, c.recognised);
  EXPECT_EQ(parts.NoteID, c.note);
  EXPECT_EQ(parts.ItemID, c.item);
  EXPECT_EQ(parts.AttachID, c.attach);
  EXPECT_EQ(parts.GUID ? parts.GUID->toString() : std::string(), c.guid);
  EXPECT_EQ(parts.Anchor, c.anchor);
  EXPECT_EQ(parts.File, c.file);
}

constexpr char kGuid[] = "{D3A0C001-0001-4000-8000-000000000001}";

INSTANTIATE_TEST_SUITE_P(
    Forms, ParseLinkCases,
    ::testing::Values(LinkCase{"Empty", "", false, -1, -1, -1, "", "", ""},
                      LinkCase{"Anchor", "#Intro", true, -1, -1, -1, "", "Intro", ""},
                      LinkCase{"Qvb", "qvb://7/42", true, 7, 42, -1, "", "", ""},
                      LinkCase{"QvbUpperCase", "QVB://7/42", true, 7, 42, -1, "", "", ""},
                      LinkCase{"Segments", "qvt://P7/N42/BxIntrox", true, 7, 42, -1, "", "Intro", ""},
                      LinkCase{"EmptyAnchorSegment", "qvt://P7/N42/Bx", true, 7, 42, -1, "", "", ""},
                      LinkCase{"Attachment", "qvt://A15", true, -1, -1, 15, "", "", ""},
                      LinkCase{"GuidWithAnchor", "qvt://{d3a0c001-0001-4000-8000-000000000001}#Intro", true,
                               -1, -1, -1, kGuid, "Intro", ""},
                      LinkCase{"SpacesAndEmptySegments", "qvt:// P3 //N4/", true, 3, 4, -1, "", "", ""},
                      LinkCase{"ReaderFile",
                               "qvt://C:\\Apps\\reader.exe/{D3A0C001-0001-4000-8000-000000000001}", true, -1,
                               -1, -1, kGuid, "", "C:\\Apps\\reader.exe"},
                      LinkCase{"UnknownSegmentIgnored", "qvt://X1/N2", true, -1, 2, -1, "", "", ""},
                      LinkCase{"Web", "https://example.com/", false, -1, -1, -1, "", "", ""},
                      LinkCase{"FilePath", "C:\\notes\\list.txt", false, -1, -1, -1, "", "", ""}),
    [](const ::testing::TestParamInfo<LinkCase>& p) { return std::string(p.param.name); });

TEST(ParseLink, MalformedNumbersAndGuidsAreConversionErrors) {
  for (const char* link : {"qvb://7", "qvb://x/1", "qvt://Pseven", "qvt://{not-a-guid}", "qvt://A"}) {
    EXPECT_THROW(ParseLink(link, nullptr), std::invalid_argument) << link;
  }
}

TEST(ParseLink, FirstSegmentIsAFileOnlyWhenItExists) {
  // Without the file the segment is read by its first letter: "C" is no part, so it is ignored.
  const LinkParts parts = ParseLink("qvt://C:\\gone.exe/N5", [](std::string_view) { return false; });
  EXPECT_TRUE(parts.File.empty());
  EXPECT_EQ(parts.ItemID, 5);
}

}  // namespace
