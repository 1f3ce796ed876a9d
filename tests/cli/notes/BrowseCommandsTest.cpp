// qvt head, notebooks, tree and tags over a writer-built book: the JSON forms, the readable
// forms, the structure versions and the errors.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/cli/notes/SampleBook.h"
#include "tests/support/BookParts.h"
#include "tests/support/QvtRunner.h"

namespace clinotes {
namespace {

using nlohmann::json;
using qvtest::CommandRun;
using qvtest::readFile;
using qvtest::TempFolder;
using qvtest::writeBook;
using qvtest::writeFile;

// Runs qvt head, notebooks, tree and tags against the shared sample book and against small books
// built per test, comparing JSON output, readable output and exit status. The sample book is
// written once for the suite. runJson appends --json, records a failure unless the command exits
// 0, and returns the parsed output; run returns the raw result. Per-test books go into the same
// scratch folder. The last tests check that bad arguments fail and that a 20000-deep chain keeps
// its output bounded.
class BrowseCommands : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch_ = new TempFolder;
    writeBook(sampleBook(), book());
  }
  static void TearDownTestSuite() { delete scratch_; }

  static std::string book() { return scratch_->file("sample.qvt"); }
  static CommandRun run(const std::string& arguments) { return qvtest::qvt(arguments); }
  static json runJson(const std::string& arguments) {
    const CommandRun result = run(arguments + " --json");
    // EXPECT is used because ASSERT cannot appear in a function that returns a value. A failed run
    // still reaches json::parse, which throws on output that is not JSON.
    EXPECT_EQ(result.status, 0) << result.err;
    return json::parse(result.out);
  }

  static TempFolder* scratch_;
};

TempFolder* BrowseCommands::scratch_ = nullptr;

TEST_F(BrowseCommands, HeadShowsRestrictionsTagsAndBookmarks) {
  // bits 0x30000000 sets exactly bits 29 and 28, so both disableCopy and disablePrint are true.
  EXPECT_EQ(
      runJson("head " + book()),
      json({{"structVersion", 4},
            {"activeNoteIndex", 7},
            {"bits", 0x30000000},
            {"fileProp", "About 'this' book in C:\\notes"},
            {"disableCopy", true},
            {"disablePrint", true},
            {"tags", {"work", "Alpha", "zeta", "beta", "Zulu"}},
            {"bookmarks", {{{"guid", "{A0000002-0000-0000-0000-000000000002}"}, {"name", "Start here"}}}}}));
}

TEST_F(BrowseCommands, RestrictionBitsAreReadOneByOne) {
  // Only bits 29 (copy) and 28 (print) mean anything.
  struct Case {
    int32_t bits;
    bool copy, print;
  } cases[] = {{0, false, false},
               {static_cast<int32_t>(0xC0000000), false, false},
               {0x20000000, true, false},
               {0x10000000, false, true}};
  for (const Case& c : cases) {
    NotesBook book;
    book.Bits = c.bits;
    // Each case overwrites the same file before reading its head back.
    const std::string path = scratch_->file("bits.qvt");
    writeBook(book, path);
    const json head = runJson("head " + path);
    EXPECT_EQ(head["disableCopy"], c.copy) << c.bits;
    EXPECT_EQ(head["disablePrint"], c.print) << c.bits;
  }
}

TEST_F(BrowseCommands, VersionZeroHasDefaultsAndVersionFiveIsRefused) {
  NotesBook old;
  old.Version = 0;
  BookNotebook note = notebook(1, 1, u"Old");
  note.TreeWidth = 300;  // not stored before version 1
  old.Notebooks = {note};
  writeBook(old, scratch_->file("v0.qvt"));
  // A version-0 head gives defaults: active index -1, no bits, an empty fileProp and no tags.
  const json head = runJson("head " + scratch_->file("v0.qvt"));
  EXPECT_EQ(head["structVersion"], 0);
  EXPECT_EQ(head["activeNoteIndex"], -1);
  EXPECT_EQ(head["bits"], 0);
  EXPECT_EQ(head["fileProp"], "");
  EXPECT_EQ(head["tags"], json::array());
  // treeWidth falls back to 150 because the 300 set above was not written.
  EXPECT_EQ(runJson("notebooks " + scratch_->file("v0.qvt"))[0]["treeWidth"], 150);

  NotesBook later;
  later.Version = 5;
  writeBook(later, scratch_->file("v5.qvt"));
  // Every command refuses a version-5 book with status 1 and the same message. tree also gets a
  // notebook ID, since without one it would fail earlier as a usage error.
  for (const std::string command : {"head", "notebooks", "tags", "tree"}) {
    const CommandRun refused =
        run(command + " " + scratch_->file("v5.qvt") + (command == "tree" ? " 1" : ""));
    EXPECT_EQ(refused.status, 1) << command;
    EXPECT_NE(refused.err.find("This File was created by the higher version of Quillvault."),
              std::string::npos)
        << refused.err;
  }
}

TEST_F(BrowseCommands, NotebooksComeInTabOrderWithoutTheSpecialTables) {
  const json notes = runJson("notebooks " + book());
  // Only two entries come back, Home (ID 3) first and ID 7 second.
  ASSERT_EQ(notes.size(), 2u) << notes;
  EXPECT_EQ(notes[0], json({{"id", 3},
                            {"caption", "Home"},
                            {"imageIndex", 0},
                            {"treeVisible", false},
                            {"selectedItemId", 0},
                            {"treeBgColor", 0x1FFFFFFF},
                            {"editorBgColor", 0x1FFFFFFF},
                            {"treeWidth", 200},
                            {"color", 255},
                            {"tplId", 0},
                            {"hide", false}}));
  EXPECT_EQ(notes[1], json({{"id", 7},
                            {"caption", "Bob's \\work"},
                            {"imageIndex", 21},
                            {"treeVisible", true},
                            {"selectedItemId", 2},
                            {"treeBgColor", 0x00FFEEDD},
                            {"editorBgColor", 0x1FFFFFFF},
                            {"treeWidth", 150},
                            {"color", 0x1FFFFFFF},
                            {"tplId", 3},
                            {"hide", true}}));

  const CommandRun text = run("notebooks " + book());
  // The caption with an apostrophe and a backslash comes back unchanged in the text form too.
  EXPECT_NE(text.out.find("Bob's \\work"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("(2 notebooks)"), std::string::npos) << text.out;
}

// id -> children ids, flattened for comparison.
json shape(const json& nodes) {
  json out = json::array();
  // Each node becomes a pair of its id and its children's shape, so a leaf 4 becomes [4, []].
  for (const auto& node : nodes) out.push_back({node["id"], shape(node["children"])});
  return out;
}

TEST_F(BrowseCommands, TreeLinksItemsAsTheReaderDoes) {
  const json tree = runJson("tree " + book() + " 7");
  // 1 holds 2 (holding 4) and 3; the self-parented 5, 6 and 8 stay at the top.
  EXPECT_EQ(shape(tree), json::parse(R"([[1, [[2, [[4, []]]], [3, []]]], [5, []], [6, []], [8, []]])"));
  const json& childA = tree[0]["children"][0];
  // children is copied from the actual node, so only the other fields are compared here.
  EXPECT_EQ(childA, json({{"id", 2},
                          {"caption", "Child A"},
                          {"imageIndex", 22},
                          {"selectedIndex", 5},
                          {"guid", "{A0000002-0000-0000-0000-000000000002}"},
                          {"encrypt", false},
                          {"textColor", 255},
                          {"textBgColor", 0x1FFFFFFF},
                          {"textFontStyle", 10},
                          {"children", childA["children"]}}));
  EXPECT_EQ(tree[2]["encrypt"], true);
  // A 100-character caption comes back in full.
  EXPECT_EQ(tree[3]["caption"], std::string(100, 'x'));
}

TEST_F(BrowseCommands, TreeOutlineIndentsByDepth) {
  // Each depth level adds two spaces of indent, the ID follows in brackets, and encrypted items
  // get a marker.
  const CommandRun outline = run("tree " + book() + " 7");
  ASSERT_EQ(outline.status, 0) << outline.err;
  EXPECT_EQ(outline.out,
            "Root  [1]\n"
            "  Child A  [2]\n"
            "    Deep  [4]\n"
            "  Child B  [3]\n"
            "Self  [5]\n"
            "Secret  [6] (encrypted)\n" +
                std::string(100, 'x') + "  [8]\n");
}

TEST_F(BrowseCommands, UnknownNotebooksAndBadArgumentsFail) {
  struct Case {
    std::string arguments;
    int status;
  } cases[] = {
      {"tree " + book() + " 9", 1},               // no such notebook
      {"tree " + book() + " 65535", 1},           // the templates are not a notebook
      {"tree " + book() + " seven", 2},           // not a number
      {"tree " + book(), 2},                      // missing argument
      {"head " + scratch_->file("none.qvt"), 1},  // no such file
  };
  // Status 1 means a lookup failed; status 2 means an argument did not parse or is missing.
  for (const Case& c : cases) EXPECT_EQ(run(c.arguments).status, c.status) << c.arguments;
  EXPECT_NE(run("tree " + book() + " 9").err.find("no notebook with ID 9"), std::string::npos);
}

TEST_F(BrowseCommands, TagsAreCountedOverNotebooksAndSortedLikeThePanel) {
  // Tags sort without regard to case, so beta falls between Alpha and work and Zulu comes after
  // zeta. Tags used in no notebook count 0.
  EXPECT_EQ(runJson("tags " + book()),
            json::parse(R"([{"tag": "Alpha", "count": 2}, {"tag": "beta", "count": 0},
      {"tag": "work", "count": 2}, {"tag": "zeta", "count": 1}, {"tag": "Zulu", "count": 0}])"));
  EXPECT_EQ(run("tags " + book()).out, "Alpha (2)\nbeta (0)\nwork (2)\nzeta (1)\nZulu (0)\n");
}

TEST_F(BrowseCommands, DeepChainsNeitherRecurseNorGrowTheOutputQuadratically) {
  constexpr int kDepth = 20000;
  NotesBook deep;
  BookNotebook note = notebook(1, 1, u"Chain");
  // Item i hangs under item i-1, so the items form one chain 20000 deep that starts at item 1.
  for (int i = 1; i <= kDepth; ++i) note.Items.push_back(item(i, i - 1, i, u"n"));
  deep.Notebooks = {note};
  writeBook(deep, scratch_->file("deep.qvt"));

  const CommandRun result = run("tree " + scratch_->file("deep.qvt") + " 1 --json");
  ASSERT_EQ(result.status, 0) << result.err;
  // The bound allows 2500 bytes a node, 50,000,000 bytes in all.
  EXPECT_LT(result.out.size(), size_t{kDepth} * 2500);  // uncapped indentation would need ~400 KB a node
  // Walk the parsed chain without recursion.
  const json parsed = json::parse(result.out, nullptr, true, false);
  const json* node = &parsed;
  int depth = 0;
  // Each level must hold exactly one node whose id is depth + 1; the loop stops at the empty
  // children of item 20000.
  while (!node->empty()) {
    ASSERT_EQ(node->size(), 1u);
    EXPECT_EQ((*node)[0]["id"], depth + 1);
    node = &(*node)[0]["children"];
    ++depth;
  }
  EXPECT_EQ(depth, kDepth);

  const CommandRun outline = run("tree " + scratch_->file("deep.qvt") + " 1");
  ASSERT_EQ(outline.status, 0);
  // The outline may use at most 200 bytes a node, 4,000,000 bytes in all.
  EXPECT_LT(outline.out.size(), size_t{kDepth} * 200);
}

}  // namespace
}  // namespace clinotes
