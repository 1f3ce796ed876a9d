// Link texts: every recognised form, the malformed ones and the classing by kind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "notesdata/links/LinkKind.h"
#include "notesdata/links/ParseLink.h"

namespace notesdata {
namespace {

// Every GUID case expects toString to give exactly this upper-case text, even when the link
// spelled it in lower case (GuidLowerHex).
constexpr char kGuidText[] = "{0B6C4F2A-1D3E-4A5B-8C7D-9E0F1A2B3C4D}";

// Files that "exist" for these cases; nothing touches the disk.
bool fakeFileExists(const std::string& path) {
  // The lookup is an exact string match, so "gone.exe" and "/srv/x" count as missing.
  static const std::set<std::string> files = {"other.exe", "notes.txt", "/home/ann/books/old.qvt"};
  return files.count(path) > 0;
}

// One table row holds the link text, whether ParseLink recognises it and whether it reports an
// error. It also holds the parts it fills (-1, empty or a null GUID when absent) and the kind
// ClassifyLink returns.
struct LinkCase {
  const char* name;
  std::string link;
  bool recognised;
  bool malformed;
  std::string file;
  int32_t attachId;
  int32_t noteId;
  int32_t itemId;
  bool hasGuid;
  std::string anchor;
  LinkKind kind;
};

// A std::string copy, so rows can build links with operator+.
const std::string g = kGuidText;

const LinkCase kCases[] = {
    {"Empty", "", false, false, "", -1, -1, -1, false, "", LinkKind::File},
    {"Anchor", "#Intro", true, false, "", -1, -1, -1, false, "Intro", LinkKind::Anchor},
    {"LoneHash", "#", true, false, "", -1, -1, -1, false, "", LinkKind::Anchor},
    {"AnchorKeepsCaseAndHashes", "#A#b", true, false, "", -1, -1, -1, false, "A#b", LinkKind::Anchor},
    {"ItemLink", "qvb://7/42", true, false, "", -1, 7, 42, false, "", LinkKind::Item},
    {"ItemLinkUpperScheme", "QVB://7/42", true, false, "", -1, 7, 42, false, "", LinkKind::Item},
    {"ItemLinkNoSlash", "qvb://7", true, true, "", -1, -1, -1, false, "", LinkKind::Item},
    {"ItemLinkNotNumber", "qvb://7/x", true, true, "", -1, 7, -1, false, "", LinkKind::Item},
    {"ItemLinkTrailingSlash", "qvb://7/42/", true, true, "", -1, 7, -1, false, "", LinkKind::Item},
    {"ItemLinkOverflow", "qvb://7/99999999999", true, true, "", -1, 7, -1, false, "", LinkKind::Item},
    {"ItemLinkSchemeNotFirst", "see qvb://7/42", true, true, "", -1, -1, -1, false, "", LinkKind::Item},
    {"PartsItemAndAnchor", "qvt://P7/N42/BxIntrox", true, false, "", -1, 7, 42, false, "Intro",
     LinkKind::Item},
    {"PartsLowerLetters", "qvt://p7/n42", true, false, "", -1, 7, 42, false, "", LinkKind::Item},
    {"PartsTrimmedAndEmptyDropped", "qvt:// P7 //N42/", true, false, "", -1, 7, 42, false, "",
     LinkKind::Item},
    {"PartsNoteOnly", "qvt://P7", true, false, "", -1, 7, -1, false, "", LinkKind::Anchor},
    {"PartsEmptyDelimitedAnchor", "qvt://P7/N42/Bx", true, false, "", -1, 7, 42, false, "", LinkKind::Item},
    {"PartsLoneB", "qvt://B", true, false, "", -1, -1, -1, false, "", LinkKind::Anchor},
    {"PartsMultiByteDelimiter", "qvt://B\xC2\xABName\xC2\xBB", true, false, "", -1, -1, -1, false, "Name",
     LinkKind::Anchor},
    {"Attachment", "qvt://A15", true, false, "", 15, -1, -1, false, "", LinkKind::Attachment},
    {"AttachmentWinsOverItem", "qvt://P7/N42/A15", true, false, "", 15, 7, 42, false, "",
     LinkKind::Attachment},
    {"AttachmentNotNumber", "qvt://Ax", true, true, "", -1, -1, -1, false, "", LinkKind::Attachment},
    {"AttachmentNoNumber", "qvt://A", true, true, "", -1, -1, -1, false, "", LinkKind::Attachment},
    {"Guid", "qvt://" + g, true, false, "", -1, -1, -1, true, "", LinkKind::Guid},
    {"GuidAndAnchor", "qvt://" + g + "#Intro", true, false, "", -1, -1, -1, true, "Intro", LinkKind::Guid},
    {"GuidLoneHash", "qvt://" + g + "#", true, false, "", -1, -1, -1, true, "", LinkKind::Guid},
    {"GuidStrayTextNoHash", "qvt://" + g + "x#Intro", true, false, "", -1, -1, -1, true, "", LinkKind::Guid},
    {"GuidLowerHex", "qvt://{0b6c4f2a-1d3e-4a5b-8c7d-9e0f1a2b3c4d}", true, false, "", -1, -1, -1, true, "",
     LinkKind::Guid},
    {"GuidTooShort", "qvt://{0B6C4F2A-1D3E}", true, true, "", -1, -1, -1, false, "", LinkKind::Guid},
    {"GuidBadDigit", "qvt://{0B6C4F2A-1D3E-4A5B-8C7D-9E0F1A2B3C4G}", true, true, "", -1, -1, -1, false, "",
     LinkKind::Guid},
    {"GuidHashInside", "qvt://{0B6C4F2A-1D3E-4A5B-8C7D-9E0F1A2B#Intro}", true, true, "", -1, -1, -1, false,
     "", LinkKind::Guid},
    {"UnknownSegmentIgnored", "qvt://zzz/A3", true, false, "", 3, -1, -1, false, "", LinkKind::Attachment},
    {"ReaderFileWithGuid", "qvt://other.exe/" + g + "#Top", true, false, "other.exe", -1, -1, -1, true, "Top",
     LinkKind::ReaderFile},
    {"OtherFile", "qvt://notes.txt", true, false, "notes.txt", -1, -1, -1, false, "", LinkKind::File},
    {"FileOnlyAsFirstSegment", "qvt://A1/other.exe", true, false, "", 1, -1, -1, false, "",
     LinkKind::Attachment},
    {"MissingFileIsASegment", "qvt://gone.exe/" + g, true, false, "", -1, -1, -1, true, "", LinkKind::Guid},
    {"AbsoluteReaderFile", "qvt:///home/ann/books/old.qvt/" + g + "#Top", true, false,
     "/home/ann/books/old.qvt", -1, -1, -1, true, "Top", LinkKind::ReaderFile},
    {"AbsoluteMissingReaderFile", "qvt:///home/ann/none.qvt/A4", true, false, "/home/ann/none.qvt", 4, -1, -1,
     false, "", LinkKind::ReaderFile},
    {"AbsoluteMissingOtherFile", "qvt:///srv/x/" + g, true, false, "", -1, -1, -1, true, "", LinkKind::Guid},
    {"WebAddress", "https://example.org/a#b", false, false, "", -1, -1, -1, false, "", LinkKind::Url},
    {"MailAddress", "mailto:ann@example.org", false, false, "", -1, -1, -1, false, "", LinkKind::Url},
    {"FileUrl", "file:///tmp/x.sh", false, false, "", -1, -1, -1, false, "", LinkKind::File},
    {"PlainPath", "/tmp/report.pdf", false, false, "", -1, -1, -1, false, "", LinkKind::File},
    {"DrivePath", "C:\\docs\\a.doc", false, false, "", -1, -1, -1, false, "", LinkKind::File},
};

class ParseLinkTest : public testing::TestWithParam<LinkCase> {};

TEST_P(ParseLinkTest, SplitsIntoParts) {
  const LinkCase& c = GetParam();
  // Passing fakeFileExists keeps the file lookups of the table off the disk.
  TParsedLink parsed = ParseLink(c.link, fakeFileExists);
  EXPECT_EQ(parsed.Recognised, c.recognised);
  EXPECT_EQ(!parsed.Error.empty(), c.malformed) << parsed.Error;
  // ClassifyLink gets both the raw text and the parse result. For unrecognised links the rows show
  // the kind follows the text: https and mailto give Url, while file URLs, paths and the empty
  // link give File.
  EXPECT_EQ(ClassifyLink(c.link, parsed), c.kind);
  if (c.malformed) return;  // parts read before the fault are not part of the contract
  EXPECT_EQ(parsed.Parts.File, c.file);
  EXPECT_EQ(parsed.Parts.AttachID, c.attachId);
  EXPECT_EQ(parsed.Parts.NoteID, c.noteId);
  EXPECT_EQ(parsed.Parts.ItemID, c.itemId);
  // Presence of a GUID is read through isNull, since the field is always there.
  EXPECT_EQ(!parsed.Parts.Guid.isNull(), c.hasGuid);
  if (c.hasGuid) {
    EXPECT_EQ(parsed.Parts.Guid.toString(), kGuidText);
  }
  EXPECT_EQ(parsed.Parts.Anchor, c.anchor);
}

INSTANTIATE_TEST_SUITE_P(Links, ParseLinkTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<LinkCase>& param) { return param.param.name; });

TEST(ParseLink, ErrorsNameTheFaultyText) {
  EXPECT_EQ(ParseLink("qvb://7").Error, "'' is not a valid integer value");
  // The N letter is taken off and the rest, "4x", is what fails.
  EXPECT_EQ(ParseLink("qvt://N4x").Error, "'4x' is not a valid integer value");
  EXPECT_EQ(ParseLink("qvt://{nope}").Error, "'{nope}' is not a valid GUID value");
}

// Without a lookup function, ParseLink checks the current directory. The file is removed right
// after the first parse, so the second parse finds nothing and leaves File empty.
TEST(ParseLink, RelativeFileIsLookedUpInTheCurrentDirectory) {
  const std::string name = "parse-link-test-reader.exe";
  { std::ofstream(name) << "x"; }
  TParsedLink parsed = ParseLink("qvt://" + name + "/" + kGuidText);
  std::filesystem::remove(name);
  EXPECT_EQ(parsed.Parts.File, name);
  // With empty text the kind still comes out ReaderFile, so here it is derived from the parsed
  // parts: a file plus a GUID.
  EXPECT_EQ(ClassifyLink("", parsed), LinkKind::ReaderFile);
  EXPECT_TRUE(ParseLink("qvt://" + name + "/A1").Parts.File.empty());  // gone now
  EXPECT_FALSE(FileExistsOnDisk("."));                                 // a directory is not a file
  EXPECT_FALSE(FileExistsOnDisk(""));
}

TEST(LinkKind, NamesAndSchemes) {
  EXPECT_EQ(LinkKindName(LinkKind::ReaderFile), "reader-file");
  EXPECT_EQ(LinkKindName(LinkKind::Attachment), "attachment");
  // The scheme is returned in lower case. A drive path and text with a space before the colon give
  // no scheme.
  EXPECT_EQ(UrlScheme("HTTPS://x"), "https");
  EXPECT_EQ(UrlScheme("c:\\x"), "");
  EXPECT_EQ(UrlScheme("no scheme: here"), "");
  // The reader file extension matches in any case, as "Book.QVT" shows.
  EXPECT_TRUE(IsReaderFileName("/x/Book.QVT"));
  EXPECT_FALSE(IsReaderFileName("/x/exe"));
}

}  // namespace
}  // namespace notesdata
