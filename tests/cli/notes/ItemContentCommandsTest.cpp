// qvt text, attachments, extract and render: documents and attachment data, encrypted items and the
// item password, and the safe creation of extracted files.
#include <gtest/gtest.h>
#include <unistd.h>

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
namespace fs = std::filesystem;

// Shares one sample book and two password files across the whole suite, while each test gets its
// own output folder.
class ItemContentCommands : public testing::Test {
 protected:
  // The book and both password files are written once before any test runs and only read
  // afterwards; both password files end in a newline, yet the right one must still match
  // kItemPassword.
  static void SetUpTestSuite() {
    scratch_ = new TempFolder;
    writeBook(sampleBook(), book());
    writeFile(rightPassword(), std::string(kItemPassword) + "\n");
    // Holds the password without its accented letter, so EncryptedTextNeedsTheRightItemPassword
    // can check that the rejected text never reaches stderr.
    writeFile(wrongPassword(), "sesame\n");
  }
  static void TearDownTestSuite() { delete scratch_; }

  // A new output folder per test keeps one test's files out of another's;
  // ExtractOfADamagedAttachmentLeavesAnExistingFileAlone counts the folder's entries and relies on
  // this.
  void SetUp() override { out_ = std::make_unique<TempFolder>(); }

  static std::string book() { return scratch_->file("sample.qvt"); }
  static std::string rightPassword() { return scratch_->file("right.txt"); }
  static std::string wrongPassword() { return scratch_->file("wrong.txt"); }
  static CommandRun run(const std::string& arguments) { return qvtest::qvt(arguments); }
  std::string output(const std::string& name) const { return out_->file(name); }

  // Raw pointer created in SetUpTestSuite and deleted in TearDownTestSuite, because the suite-wide
  // folder must outlive every test object.
  static TempFolder* scratch_;
  std::unique_ptr<TempFolder> out_;
};

TempFolder* ItemContentCommands::scratch_ = nullptr;

TEST_F(ItemContentCommands, TextIsThePlainTextForm) {
  // Notebook 7, item 2 is "Child A", whose document holds the paragraphs "first" and "second été";
  // plain output joins them with a carriage return and adds none at the end.
  CommandRun result = run("text " + book() + " 7 2");
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "first\rsecond \xC3\xA9t\xC3\xA9");
  // With --lines every paragraph ends with a newline, the last one included.
  result = run("text " + book() + " 7 2 --lines");
  EXPECT_EQ(result.out, "first\nsecond \xC3\xA9t\xC3\xA9\n");
  // A missing document is not an error: exit status 0 and nothing on stdout.
  result = run("text " + book() + " 7 1");  // no document at all
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "");
}

TEST_F(ItemContentCommands, EncryptedTextNeedsTheRightItemPassword) {
  // Item 6 ("Secret") is encrypted, so without a password file the run fails, prints nothing on
  // stdout and names the item on stderr.
  CommandRun result = run("text " + book() + " 7 6");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("item 6 is encrypted"), std::string::npos) << result.err;

  result = run("text " + book() + " 7 6 --item-password-file " + wrongPassword());
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("is not the book's item password"), std::string::npos) << result.err;
  // The wrong file holds "sesame"; searching stderr for it checks that the rejected password is
  // not echoed back.
  EXPECT_EQ(result.err.find("sesame"), std::string::npos) << "the password must never be printed";

  result = run("text " + book() + " 7 6 --item-password-file " + rightPassword());
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "hidden text");
}

TEST_F(ItemContentCommands, TextOfMissingItemsFails) {
  // Each case misses at a different level: notebook 7 has no item 99, there is no notebook 9, and
  // notebook 3 ("Home") holds only item 1.
  for (const std::string arguments : {" 7 99", " 9 1", " 3 2"}) {
    const CommandRun result = run("text " + book() + arguments);
    EXPECT_EQ(result.status, 1) << arguments;
    // Only the "no " prefix is checked, so the three cases may word the missing notebook or item
    // differently.
    EXPECT_NE(result.err.find("no "), std::string::npos) << result.err;
  }
}

TEST_F(ItemContentCommands, ADamagedDocumentShowsWhatWasReadWithAWarning) {
  NotesBook damaged;
  BookNotebook note = notebook(1, 1, u"N");
  note.Items = {item(1, 0, 1, u"damaged")};
  // The document holds the single paragraph "kept"; the line appended after it is not a valid
  // record header, so reading stops there.
  note.Items[0].RVFData = document({u"kept"});
  const std::string tail = "not a record header\r\n";
  note.Items[0].RVFData.insert(note.Items[0].RVFData.end(), tail.begin(), tail.end());
  damaged.Notebooks = {note};
  writeBook(damaged, scratch_->file("damaged.qvt"));

  const CommandRun result = run("text " + scratch_->file("damaged.qvt") + " 1 1");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "kept");
  // The exit status stays 0: the readable part goes to stdout and the damage is reported on stderr
  // only.
  EXPECT_NE(result.err.find("warning: the document is damaged"), std::string::npos) << result.err;
}

TEST_F(ItemContentCommands, AttachmentsListEveryField) {
  // Notebook 7, item 2 owns attachments 1, 2 and 4; attachment 3 belongs to item 6 and must not
  // appear here.
  const CommandRun result = run("attachments " + book() + " 7 2 --json");
  ASSERT_EQ(result.status, 0) << result.err;
  const json list = json::parse(result.out);
  ASSERT_EQ(list.size(), 3u) << list;
  EXPECT_EQ(list[0]["aid"], 1);
  EXPECT_EQ(list[0]["name"], "hello.txt");
  EXPECT_EQ(list[0]["comment"], "greeting");
  // helloFile() is 52,890 bytes of near-identical lines, so its packed size is expected to be
  // smaller than its unpacked size.
  EXPECT_EQ(list[0]["size"], helloFile().size());
  EXPECT_GT(list[0]["packSize"], 0);
  EXPECT_LT(list[0]["packSize"], list[0]["size"]);
  // The sample stores CDate 45000.5 and MDate 45001.75; the fractional part of the day count shows
  // up as the time of day, 12:00 and 18:00.
  EXPECT_EQ(list[0]["created"], "2023-03-15T12:00:00.000");
  EXPECT_EQ(list[0]["modified"], "2023-03-16T18:00:00.000");
  // hello.txt does carry a T value, yet the list reports an empty target for it.
  EXPECT_EQ(list[0]["target"], "");  // only links have a target
  EXPECT_EQ(list[0]["isLink"], false);
  EXPECT_EQ(list[1]["aid"], 2);
  EXPECT_EQ(list[1]["isLink"], true);
  // 3 << 31 is 6,442,450,944, so the size has to pass through as a 64-bit value all the way to the
  // JSON.
  EXPECT_EQ(list[1]["size"], int64_t{3} << 31);  // beyond 32 bits
  EXPECT_EQ(list[1]["target"], "/srv/big.iso");
  EXPECT_EQ(list[2]["aid"], 4);

  // Notebook 3, item 1 exists but has no attachments, which gives an empty array; item 42 does not
  // exist, which gives status 1.
  EXPECT_EQ(json::parse(run("attachments " + book() + " 3 1 --json").out), json::array());
  EXPECT_EQ(run("attachments " + book() + " 7 42 --json").status, 1);
}

// The sample book forbids printing: a PDF needs --force, a PNG of the view does not.
TEST_F(ItemContentCommands, RenderToPdfNeedsForceWhenTheBookForbidsPrinting) {
  // Without --force the refusal names both DisablePrint and --force, and no PDF file is created at
  // all.
  CommandRun result = run("render " + book() + " 7 2 -o " + output("child.pdf"));
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("DisablePrint"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("--force"), std::string::npos) << result.err;
  EXPECT_FALSE(fs::exists(output("child.pdf")));

  // A PNG of the same item needs no --force.
  result = run("render " + book() + " 7 2 -o " + output("child.png"));
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(fs::exists(output("child.png")));

  result = run("render " + book() + " 7 2 --force -o " + output("child.pdf"));
  ASSERT_EQ(result.status, 0) << result.err;
  // Only the PDF header is checked, not the rendered content.
  EXPECT_EQ(readFile(output("child.pdf")).substr(0, 5), "%PDF-");

  result = run("render --help");
  EXPECT_NE(result.out.find("--force"), std::string::npos);
  EXPECT_NE(result.out.find("DisablePrint"), std::string::npos);
}

TEST_F(ItemContentCommands, ExtractUnpacksIntoANewFile) {
  // extract takes an attachment ID alone, with no notebook or item number; attachment 1 is
  // hello.txt.
  const CommandRun result = run("extract " + book() + " 1 -o " + output("hello.txt"));
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(readFile(output("hello.txt")), helloFile());
  // A successful extraction writes nothing to stderr.
  EXPECT_EQ(result.err, "");
}

TEST_F(ItemContentCommands, ExtractReplacesAnExistingFileOnlyWithForce) {
  writeFile(output("exists.txt"), "keep me");
  // Without --force the existing target keeps its bytes, and the error points the user at --force.
  CommandRun result = run("extract " + book() + " 1 -o " + output("exists.txt"));
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("--force"), std::string::npos) << result.err;
  EXPECT_EQ(readFile(output("exists.txt")), "keep me");

  result = run("extract " + book() + " 1 --force -o " + output("exists.txt"));
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(readFile(output("exists.txt")), helloFile());
}

TEST_F(ItemContentCommands, ExtractOfADamagedAttachmentLeavesAnExistingFileAlone) {
  writeFile(output("keep.txt"), "precious\n");
  // Attachment 4 cannot be inflated; even with --force the existing file keeps its content.
  const CommandRun result = run("extract " + book() + " 4 --force -o " + output("keep.txt"));
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("not a valid zlib stream"), std::string::npos) << result.err;
  EXPECT_EQ(readFile(output("keep.txt")), "precious\n");
  // Exactly one entry, keep.txt, means the failed run left no other file in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(out_->path()), fs::directory_iterator()), 1)
      << "no temporary file is left behind";
}

TEST_F(ItemContentCommands, ExtractSaysTheSameWithAndWithoutForce) {
  // The target is an existing folder: the message must be identical with and without --force, and
  // the folder must survive both runs.
  fs::create_directory(output("folder"));
  for (const std::string force : {"", " --force"}) {
    const CommandRun result = run("extract " + book() + " 1" + force + " -o " + output("folder"));
    EXPECT_EQ(result.status, 1) << force;
    EXPECT_EQ(result.err, "qvt: \"" + output("folder") + "\" is a folder; name a file\n") << force;
  }
  EXPECT_TRUE(fs::is_directory(output("folder")));
}

TEST_F(ItemContentCommands, ExtractNeverFollowsASymbolicLink) {
  // planted points at an existing file and dangling at a missing one; following either link would
  // overwrite victim.txt or create nowhere.txt.
  writeFile(output("victim.txt"), "untouched");
  fs::create_symlink(output("victim.txt"), output("planted"));
  fs::create_symlink(output("nowhere.txt"), output("dangling"));
  for (const std::string force : {"", " --force"}) {
    for (const std::string name : {"planted", "dangling"}) {
      const CommandRun result = run("extract " + book() + " 1" + force + " -o " + output(name));
      EXPECT_EQ(result.status, 1) << name << force;
      EXPECT_NE(result.err.find("symbolic link"), std::string::npos) << result.err;
    }
  }
  EXPECT_EQ(readFile(output("victim.txt")), "untouched");
  // If nowhere.txt existed, the dangling link would have been followed.
  EXPECT_FALSE(fs::exists(output("nowhere.txt")));
}

TEST_F(ItemContentCommands, ExtractOfAnEncryptedItemsAttachmentChecksThePasswordFirst) {
  // Attachment 3 belongs to the encrypted item 6, so it needs the item password just as that
  // item's text does.
  CommandRun result = run("extract " + book() + " 3 -o " + output("a.bin"));
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("attachment 3 is encrypted"), std::string::npos) << result.err;
  result = run("extract " + book() + " 3 -o " + output("a.bin") + " --item-password-file " + wrongPassword());
  EXPECT_EQ(result.status, 1);
  // The wrong password must be rejected before the output file is opened, so no empty a.bin is
  // left behind.
  EXPECT_FALSE(fs::exists(output("a.bin"))) << "nothing is created before the password is known to be right";

  result = run("extract " + book() + " 3 -o " + output("a.bin") + " --item-password-file " + rightPassword());
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(readFile(output("a.bin")), "the secret attachment");
}

TEST_F(ItemContentCommands, ExtractRefusesWhatCannotBeUnpacked) {
  // A link (attachment 2), an unknown ID, the undecodable attachment 4 and an -o ending in a slash
  // each fail with status 1 and their own message.
  struct Case {
    std::string arguments;
    std::string message;
  } cases[] = {
      {" 2 -o " + output("link"), "is a link to /srv/big.iso"},
      {" 42 -o " + output("none"), "no attachment 42"},
      {" 4 -o " + output("broken"), "not a valid zlib stream"},
      {" 1 -o " + out_->path().string() + "/", "-o must name a file"},
  };
  for (const Case& c : cases) {
    const CommandRun result = run("extract " + book() + c.arguments);
    EXPECT_EQ(result.status, 1) << c.arguments;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  }
  // The link case must not create even an empty output file.
  EXPECT_FALSE(fs::exists(output("link")));
  // Leaving out -o is a usage error with status 2, distinct from the status 1 of the failures
  // above.
  EXPECT_EQ(run("extract " + book() + " 1").status, 2) << "-o is required";
}

}  // namespace
}  // namespace clinotes
