// qvt links and qvt check on a writer-built book with every kind of damage they look for:
// broken item, GUID and attachment links, missing anchors, a malformed link, a picture that
// does not decode, a truncated attachment, a tree cycle and an orphan, and an encrypted item.
#include <gtest/gtest.h>
#include <zlib.h>

#include <nlohmann/json.hpp>

#include "bookbuilder/DocumentContent.h"
#include "tests/cli/notes/QvtRunner.h"

namespace {

using bookbuilder::BookAttachment;
using bookbuilder::BookItem;
using bookbuilder::BookNotebook;
using bookbuilder::NotesBook;
using clinotes::QvtRun;
using clinotes::TempFolder;
using nlohmann::json;

// Builds one damaged book with the bookbuilder, writes it to a temporary folder and runs qvt links
// and qvt check on it. brokenBook puts the links in item 1 of notebook 1, their targets in items 2
// and 3, tree faults in notebook 2, and three attachments, one truncated and one owned by the
// encrypted item 3. SetUp first writes the undecodable picture and the password file, which
// content and the commands read from the scratch folder. Tests compare every reported link and
// problem with and without the item password, and check that a clean book passes.
constexpr char kTargetGuid[] = "{11111111-2222-3333-4444-555555555555}";
constexpr char kUnknownGuid[] = "{99999999-2222-3333-4444-555555555555}";
// Used both as the book's item password and as the content of password.txt.
constexpr char kPassword[] = "open sesame";

// Compresses into a buffer sized by compressBound, the worst case, then shrinks it to the length
// compress2 writes back into size.
std::vector<uint8_t> deflate(const std::string& text) {
  uLongf size = compressBound(text.size());
  std::vector<uint8_t> out(size);
  compress2(out.data(), &size, reinterpret_cast<const Bytef*>(text.data()), text.size(),
            Z_DEFAULT_COMPRESSION);
  out.resize(size);
  return out;
}

class LinksCheckCommands : public testing::Test {
 protected:
  void SetUp() override {
    // Starts with the PNG signature but holds no image after it, so the picture in item 2 fails to
    // decode.
    clinotes::writeFile(scratch_.file("bad.png"), "\x89PNG\r\n\x1a\n this is no picture at all");
    // The file ends in a newline, yet the commands that read it still accept the password.
    clinotes::writeFile(scratch_.file("password.txt"), std::string(kPassword) + "\n");
  }

  std::vector<uint8_t> content(const char* blocks) {
    // Uses an empty JSON pointer. Picture paths resolve in the scratch folder, where bad.png was
    // written.
    return bookbuilder::BuildDocumentContent(json::parse(blocks), "", scratch_.path());
  }

  static BookItem item(int32_t id, int32_t parent, const char* caption) {
    BookItem it;
    it.ID = id;
    it.ParentID = parent;
    // ItemOrder follows the ID, so siblings keep ID order.
    it.ItemOrder = id;
    it.Caption = std::u16string(caption, caption + std::char_traits<char>::length(caption));
    // Only D1 varies, so each item's GUID differs from the others and from the two GUID constants.
    it.Guid.D1 = 0xC0000000u + static_cast<uint32_t>(id);
    return it;
  }

  // Notebook 1: the linking item 1, its targets 2 and 3 (encrypted). Notebook 2: a cycle
  // (10 <-> 11) and an orphan (12).
  NotesBook brokenBook() {
    NotesBook book;
    book.ItemPassword = kPassword;
    BookNotebook main;
    main.ID = 1;
    main.Caption = u"Main";
    BookItem start = item(1, 0, "Start");
    start.RVFData = content(R"([
      {"anchor": "Intro"},
      {"p": [{"text": "here", "link": "#Intro"}, {"text": "nowhere", "link": "#Nowhere"}]},
      {"p": [{"text": "target", "link": "qvb://1/2"}, {"text": "gone", "link": "qvb://1/99"}]},
      {"p": [{"text": "by guid", "link": "qvt://{11111111-2222-3333-4444-555555555555}#Part"},
             {"text": "lost guid", "link": "qvt://{99999999-2222-3333-4444-555555555555}"}]},
      {"p": [{"text": "file", "link": "qvt://A1"}, {"text": "no file", "link": "qvt://A77"}]},
      {"p": [{"text": "web", "link": "https://example.org"}, {"text": "bad", "link": "qvt://{12"}]},
      {"table": [[[{"text": "cell", "link": "qvt://P1/N2/BxNoSuchx"}]]]}
    ])");
    BookItem target = item(2, 1, "Target");
    notesdata::TGuid guid = *notesdata::TGuid::parse(std::string_view(kTargetGuid));
    // Replacing the generated GUID lets the guid link in item 1 find item 2 through kTargetGuid.
    target.Guid = guid;
    target.RVFData = content(R"([{"anchor": "Part"}, "text", {"picture": "bad.png"}])");
    BookItem secret = item(3, 1, "Secret");
    secret.Encrypt = true;
    // Item 98 does not exist, so this link counts as a problem only when the password lets check
    // read item 3.
    secret.RVFData = content(R"([{"p": [{"text": "back", "link": "qvb://1/98"}]}])");
    main.Items = {start, target, secret};

    BookNotebook loops;
    loops.ID = 2;
    loops.NoteOrder = 1;
    loops.Caption = u"Loops";
    // 10 and 11 are each other's parents, 12 points at a missing parent 99, and 13 is its own
    // parent.
    loops.Items = {item(10, 11, "A"), item(11, 10, "B"), item(12, 99, "Orphan"), item(13, 13, "Self")};
    book.Notebooks = {main, loops};

    BookAttachment good;
    // The comma operator keeps each attachment on one line. NID names the owning item: good goes
    // to item 1, cut to item 2 and hidden to the encrypted item 3.
    good.AID = 1, good.PID = 1, good.NID = 1, good.Name = u"good.txt";
    good.File = {'h', 'i'};
    const std::string text(5000, 'x');
    std::vector<uint8_t> packed = deflate(text + "tail");
    // Halving the deflated bytes cuts the stream short, while S still claims the full 5004 bytes
    // (5000 x's plus "tail").
    packed.resize(packed.size() / 2);
    BookAttachment cut;
    cut.AID = 2, cut.PID = 1, cut.NID = 2, cut.Name = u"cut.txt";
    cut.StoredData = packed;
    cut.S = static_cast<int64_t>(text.size() + 4);
    BookAttachment hidden;
    hidden.AID = 3, hidden.PID = 1, hidden.NID = 3, hidden.Name = u"secret.txt";
    hidden.File = {'s', 'h'};
    book.Attachments = {good, cut, hidden};
    return book;
  }

  QvtRun run(const std::string& arguments) { return clinotes::qvt(arguments, scratch_); }
  // Writes the book under name in the scratch folder and returns its path; reusing a name
  // overwrites the earlier file.
  std::string bookPath(const NotesBook& book, const char* name = "book.qvt") {
    clinotes::writeBook(book, scratch_.file(name));
    return scratch_.file(name);
  }

  TempFolder scratch_;
};

TEST_F(LinksCheckCommands, LinksListsEveryLinkInJumpOrderWithItsResolution) {
  const std::string book = bookPath(brokenBook());
  // links takes a notebook ID and an item ID: here item 1 of notebook 1.
  const QvtRun result = run("links " + book + " 1 1 --json");
  ASSERT_EQ(result.status, 0) << result.err;
  const json links = json::parse(result.out);
  // Eleven links in the order they appear, including the one inside the table cell.
  ASSERT_EQ(links.size(), 11u) << links.dump(1);

  struct Expected {
    const char* target;
    const char* kind;
    json resolved;
  };
  const Expected expected[] = {{"#Intro", "anchor", true},
                               {"#Nowhere", "anchor", false},
                               {"qvb://1/2", "item", true},
                               {"qvb://1/99", "item", false},
                               {"qvt://{11111111-2222-3333-4444-555555555555}#Part", "guid", true},
                               {"qvt://{99999999-2222-3333-4444-555555555555}", "guid", false},
                               {"qvt://A1", "attachment", true},
                               {"qvt://A77", "attachment", false},
                               {"https://example.org", "url", nullptr},
                               {"qvt://{12", "guid", false},
                               {"qvt://P1/N2/BxNoSuchx", "item", false}};
  for (size_t i = 0; i < links.size(); ++i) {
    SCOPED_TRACE(i);
    // The jump number equals the link's position in the list.
    EXPECT_EQ(links[i]["jump"], i);
    EXPECT_EQ(links[i]["target"], expected[i].target);
    EXPECT_EQ(links[i]["kind"], expected[i].kind);
    EXPECT_EQ(links[i]["resolved"], expected[i].resolved);
  }
  EXPECT_EQ(links[0]["text"], "here");
  EXPECT_EQ(links[0]["anchor"], "Intro");
  EXPECT_EQ(links[0]["noteId"], 1);
  EXPECT_EQ(links[0]["itemId"], 1);  // the anchor is in the linking item itself
  EXPECT_EQ(links[4]["noteId"], 1);
  EXPECT_EQ(links[4]["itemId"], 2);  // the GUID's item
  EXPECT_EQ(links[6]["attachId"], 1);
  // The web link names nothing in the book, so its location fields are null.
  EXPECT_TRUE(links[8]["noteId"].is_null());
  EXPECT_TRUE(links[8]["anchor"].is_null());

  const QvtRun text = run("links " + book + " 1 1");
  EXPECT_EQ(text.status, 0);
  // The text form is tab-separated: jump, kind, BROKEN, target, link text, then the reason in
  // parentheses.
  EXPECT_NE(
      text.out.find("1\tanchor\tBROKEN\t#Nowhere\tnowhere\t(no anchor 'Nowhere' in item 1 of notebook 1)"),
      std::string::npos)
      << text.out;
}

TEST_F(LinksCheckCommands, LinksOfAnEncryptedItemNeedThePassword) {
  const std::string book = bookPath(brokenBook());
  // Without the password, reading the encrypted item's links fails with status 1.
  EXPECT_EQ(run("links " + book + " 1 3 --json").status, 1);
  const QvtRun result =
      run("links " + book + " 1 3 --json --item-password-file " + scratch_.file("password.txt"));
  ASSERT_EQ(result.status, 0) << result.err;
  const json links = json::parse(result.out);
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0]["target"], "qvb://1/98");
  EXPECT_EQ(links[0]["resolved"], false);
  EXPECT_EQ(run("links " + book + " 1 42").status, 1);         // no such item
  // Item 10 has no document, which yields an empty list with status 0 and nothing on stderr.
  const QvtRun empty = run("links " + book + " 2 10 --json");  // no document at all
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(json::parse(empty.out), json::array());
  EXPECT_EQ(empty.err, "");
}

TEST_F(LinksCheckCommands, CheckReportsEveryProblemAndFails) {
  const std::string book = bookPath(brokenBook());
  const QvtRun result = run("check " + book + " --json");
  // Any problem makes check exit 1, and the report is still printed.
  EXPECT_EQ(result.status, 1) << result.err;
  const json report = json::parse(result.out);
  EXPECT_FALSE(report["ok"]);
  std::multiset<std::string> found;
  // Each problem is keyed as notebook/item plus its kind, with "-" when no item is given. A
  // multiset keeps duplicate keys such as the repeated link problems.
  for (const json& p : report["problems"])
    found.insert(std::to_string(p["notebookId"].get<int>()) + "/" +
                 (p["itemId"].is_null() ? std::string("-") : std::to_string(p["itemId"].get<int>())) + " " +
                 p["what"].get<std::string>());
  // Item 1's six broken links show up as two anchor and four link problems. Item 2 has the
  // undecodable picture and the truncated attachment. Tree problems land on 11, 12 and 13.
  const std::multiset<std::string> expected = {
      "1/1 anchor",  "1/1 link",       "1/1 link", "1/1 link", "1/1 link", "1/1 anchor",  // from item 1
      "1/2 picture", "1/2 attachment",                                                    // item 2
      "2/11 tree",   "2/12 tree",      "2/13 tree"};  // 10 hangs under 11, which closes the cycle
  EXPECT_EQ(found, expected) << report.dump(1);
  EXPECT_EQ(report["skipped"].size(), 2u);  // item 3's document and attachment
  EXPECT_EQ(report["summary"]["notebooks"], 2);
  // Seven items: three in notebook 1 and four in notebook 2.
  EXPECT_EQ(report["summary"]["items"], 7);
  EXPECT_EQ(report["summary"]["documents"], 2 + 4);  // empty documents count as read
  EXPECT_EQ(report["summary"]["attachments"], 2);    // unpacked: the good one and the cut one

  const QvtRun text = run("check " + book);
  EXPECT_EQ(text.status, 1);
  // Text lines are tab-separated: notebook, item, kind and message. Skipped entries use the kind
  // skipped, and a closing line counts problems and skipped entries.
  EXPECT_NE(text.out.find("1\t2\tattachment\tattachment 2 unpacks to "), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("2\t12\ttree\torphan: parent item 99 does not exist"), std::string::npos);
  EXPECT_NE(text.out.find("1\t3\tskipped\t"), std::string::npos);
  EXPECT_NE(text.out.find(": 11 problems, 2 skipped\n"), std::string::npos) << text.out;
}

TEST_F(LinksCheckCommands, CheckWithThePasswordReadsEncryptedItems) {
  const std::string book = bookPath(brokenBook());
  const json report =
      json::parse(run("check " + book + " --json --item-password-file " + scratch_.file("password.txt")).out);
  EXPECT_EQ(report["skipped"].size(), 0u);
  EXPECT_EQ(report["problems"].size(), 12u);  // plus item 3's link to the missing item 98
  // The password also lets attachment 3 be unpacked.
  EXPECT_EQ(report["summary"]["attachments"], 3);
}

TEST_F(LinksCheckCommands, CheckOfACleanBookPasses) {
  NotesBook book;
  BookNotebook note;
  note.ID = 5;
  note.Caption = u"Clean";
  BookItem a = item(1, 0, "A");
  // The qvb link resolves to item 2 and mailto is not a book target, so neither counts as a
  // problem.
  a.RVFData =
      content(R"([{"p": [{"text": "b", "link": "qvb://5/2"}, {"text": "web", "link": "mailto:x@y"}]}])");
  note.Items = {a, item(2, 1, "B")};
  book.Notebooks = {note};
  BookAttachment file;
  file.AID = 1, file.PID = 5, file.NID = 2, file.Name = u"f.txt";
  file.File = std::vector<uint8_t>(100000, 'z');
  book.Attachments = {file};
  const QvtRun result = run("check " + bookPath(book, "clean.qvt"));
  EXPECT_EQ(result.status, 0) << result.out << result.err;
  // A passing check prints a single summary line and exits 0.
  EXPECT_EQ(result.out,
            "checked 1 notebooks, 2 items, 2 documents, 0 pictures, 2 links, 1 attachments: 0 problems\n");
}

}  // namespace
