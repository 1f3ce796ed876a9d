// `qvt search` end to end over a written book: scopes, fields and options, the JSON rows, the
// readable listing and the exit codes of a bad pattern, a pattern limit and bad usage.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "bookbuilder/NotesBookWriter.h"
#include "dbwriter/DatabaseBuilder.h"
#include "richdoc/model/TRVStyle.h"
#include "rvfwriter/RvfWriter.h"
#include "tests/support/QvtRunner.h"

namespace {

using qvtest::CommandRun;

// Builds one book once for the whole suite and runs `qvt search` against it, checking exit status,
// JSON rows, the readable listing and error reports. The book holds notebook 5 with items 1 and 4
// at the top, item 2 under 1 and item 3 under 2, plus attachment 9 on item 4. document() wraps a
// text in a one-item rich document stream, and item() adds the caption and ids. SetUpTestSuite
// writes book.qvt into a directory named after the process id and TearDownTestSuite removes it, so
// every test reads the same unchanged file.
std::vector<uint8_t> document(const std::u16string& text) {
  richdoc::TRVStyle style = richdoc::TRVStyle::readerInitialStyle();
  richdoc::TRVRootData doc(&style);
  auto item = std::make_unique<richdoc::TRVTextItemInfo>(0);
  item->ItemText = text;
  doc.addItem(std::move(item));
  return rvfwriter::writeDocumentStream(doc, style);
}

bookbuilder::BookItem item(int32_t id, int32_t parent, std::u16string caption, std::u16string text) {
  bookbuilder::BookItem it;
  it.ID = id;
  it.ParentID = parent;
  // ItemOrder follows the id, and the tests expect result rows in the order 1, 2, 3, 4.
  it.ItemOrder = id;
  it.Caption = std::move(caption);
  it.RVFData = document(text);
  // Only D1 of the Guid is set, offset by the id so that each item's value differs.
  it.Guid.D1 = 0xB0000000u + static_cast<uint32_t>(id);
  return it;
}

class SearchCommand : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                     ("qvt-search-test-" + std::to_string(::getpid())));
    std::filesystem::create_directories(*dir_);
    bookbuilder::NotesBook book;
    bookbuilder::BookNotebook work;
    work.ID = 5;
    work.Caption = u"Work";
    // With case and accents ignored, the pattern cafe hits these texts 6 times in 4 items: once in
    // item 1's text, twice in item 2 (caption and text), once in item 3's CAFÉ, and in item 4 once
    // in its text and once in the attachment comment.
    work.Items = {item(1, 0, u"Plan", u"the café budget for this year"),
                  item(2, 1, u"Child café", u"child text cafe"), item(3, 2, u"Grandchild", u"deep CAFÉ"),
                  item(4, 0, u"Other \"one\"", u"cafe \"again\"\tand\\ \rmore")};
    book.Notebooks = {work};
    // PID and NID tie the attachment to notebook 5 and item 4, where its hit is expected after
    // item 4's document hit.
    bookbuilder::BookAttachment sheet;
    sheet.AID = 9;
    sheet.PID = 5;
    sheet.NID = 4;
    sheet.Name = u"menu.txt";
    sheet.Cmt = u"from the cafe";
    sheet.File = {'x'};
    book.Attachments = {sheet};
    dbwriter::DatabaseBuilder builder;
    bookbuilder::NotesBookWriter().write(book, builder);
    const auto bytes = builder.build();
    std::ofstream(path("book.qvt"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  static void TearDownTestSuite() {
    std::filesystem::remove_all(*dir_);
    delete dir_;
  }

  static std::string path(const std::string& name) { return (*dir_ / name).string(); }

  static CommandRun qvt(const std::string& arguments) {
    return qvtest::qvt("search " + path("book.qvt") + " " + arguments);
  }
  static std::filesystem::path* dir_;
};

std::filesystem::path* SearchCommand::dir_ = nullptr;

TEST_F(SearchCommand, WholeBookAllFieldsAsJson) {
  const CommandRun run = qvt("cafe --content --titles --attachments --json");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto out = nlohmann::json::parse(run.out);
  EXPECT_EQ(out["label"], "Search \"cafe\" (6 hits in 4 items)");
  ASSERT_EQ(out["results"].size(), 4u);
  const auto& plan = out["results"][0];
  EXPECT_EQ(plan["noteId"], 5);
  EXPECT_EQ(plan["itemId"], 1);
  EXPECT_EQ(plan["caption"], "Plan");
  ASSERT_EQ(plan["hits"].size(), 1u);
  EXPECT_EQ(plan["hits"][0]["middle"], "café");
  // matchPos counts from 1: four characters come before café, so the match is at 5.
  EXPECT_EQ(plan["hits"][0]["matchPos"], 5);
  EXPECT_EQ(plan["hits"][0]["after"], " budget for this ");  // up to the last white space
  const auto& other = out["results"][3];
  ASSERT_EQ(other["hits"].size(), 2u);
  // Quotes, tabs, backslashes and line breaks survive the JSON text.
  EXPECT_EQ(other["caption"], "Other \"one\"");
  EXPECT_EQ(other["hits"][0]["after"], " \"again\"\tand\\ \r");
  EXPECT_EQ(other["hits"][1]["kind"], "attachment");
  EXPECT_EQ(other["hits"][1]["before"], "from the cafe");
  EXPECT_EQ(other["hits"][1]["attachId"], 9);
  EXPECT_FALSE(out.contains("error"));
}

TEST_F(SearchCommand, ScopesFollowTheNotebookAndFocusedItem) {
  const auto items = [](const CommandRun& run) {
    std::vector<int> ids;
    const auto out = nlohmann::json::parse(run.out);
    for (const auto& row : out["results"]) ids.push_back(row["itemId"]);
    return ids;
  };
  // subtree from item 2 reaches its child 3, item keeps only 2, item scope without --item finds
  // nothing, and an absent notebook 7 gives an empty list.
  EXPECT_EQ(items(qvt("cafe --json --scope subtree --note 5 --item 2")), (std::vector<int>{2, 3}));
  EXPECT_EQ(items(qvt("cafe --json --scope item --note 5 --item 2")), (std::vector<int>{2}));
  EXPECT_EQ(items(qvt("cafe --json --scope item --note 5")), std::vector<int>{});
  EXPECT_EQ(items(qvt("cafe --json --scope notebook --note 7")), std::vector<int>{});
  // match-case drops item 3 with its CAFÉ, while item 1's café still counts, so accents stay
  // ignored.
  EXPECT_EQ(items(qvt("cafe --json --scope notebook --note 5 --whole-word --match-case")),
            (std::vector<int>{1, 2, 4}));
}

TEST_F(SearchCommand, ReadableListing) {
  const CommandRun run = qvt("deep --scope file");
  ASSERT_EQ(run.status, 0) << run.err;
  // Each item line is notebook/item and caption; each hit line gives its number, kind, 1-based
  // position + match length, the match in brackets and the text after it, here only the space
  // before CAFÉ.
  EXPECT_EQ(run.out, "5/3 Grandchild\n  #1 document @1+4: [deep] \nSearch \"deep\" (1 hits in 1 items)\n");
  // Tabs and line breaks in the texts are shown as spaces, to keep one hit per line.
  EXPECT_EQ(
      qvt("again").out,
      "5/4 Other \"one\"\n  #1 document @7+5: [again]\" and\\  \nSearch \"again\" (1 hits in 1 items)\n");
}

TEST_F(SearchCommand, PatternErrorsAndUsage) {
  const CommandRun bad = qvt("'caf(' --regex");
  EXPECT_EQ(bad.status, 1);
  // A regex that fails to compile exits with 1 and puts the engine's message on stderr after the
  // qvt: prefix.
  EXPECT_EQ(bad.err, "qvt: TPerlRegEx.Compile() - Error in regex at offset 4: missing closing parenthesis\n");
  // Nested repetition before a \d that never matches makes the matcher backtrack until its limit;
  // the JSON error names the first item searched, and the status is 1.
  const CommandRun hostile = qvt("'(\\w+\\s?)+\\d' --regex --json");
  EXPECT_EQ(hostile.status, 1);
  EXPECT_EQ(nlohmann::json::parse(hostile.out)["error"],
            "The search stopped at item 1 of notebook 5: match limit exceeded");
  // An unknown scope value is a usage error with status 2.
  EXPECT_EQ(qvt("cafe --scope everywhere").status, 2);
}

}  // namespace
