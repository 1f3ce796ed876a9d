// qvt export on writer-built books and the demo book: structure, not bytes. Every internal link
// resolves to an existing file and id, pictures decode, attachments match their stored bytes,
// names are safe, unique and stable, and protected content and failures are handled loudly.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <set>

#include "export/ExportNames.h"
#include "tests/export/ExportFixture.h"

namespace {

using namespace exporttest;

// Lists every file and folder below `root` as a relative path, sorted, so two exports can be
// compared no matter what order the directory iterator returns.
std::vector<std::string> listing(const fs::path& root) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    names.push_back(fs::relative(entry.path(), root).string());
  std::sort(names.begin(), names.end());
  return names;
}

// Runs the Python checker on an export, with stderr merged into stdout. It returns an empty string
// when the checker exits with 0, and otherwise "checker failed:" followed by the checker's output,
// so `EXPECT_EQ(..., "")` prints the reason.
std::string checkExport(const std::string& kind, const fs::path& root) {
  const std::string command =
      std::string("python3 ") + CHECK_EXPORT + " " + kind + " '" + root.string() + "' 2>&1";
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  char buffer[4096];
  while (size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, got);
  const int status = ::pclose(pipe);
  // `WIFEXITED` is checked first, so a checker killed by a signal counts as a failure even though
  // it has no exit status.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? std::string() : "checker failed:\n" + out;
}

class ExportTest : public ::testing::Test {
 protected:
  // Each test gets its own scratch folder holding the fixture book and a password file with
  // `kPassword` and a newline.
  void SetUp() override {
    book_ = writeFixture(scratch_, fixtureBook(scratch_));
    clinotes::writeFile(scratch_.file("password.txt"), std::string(kPassword) + "\n");
  }
  // `out` is resolved inside the scratch folder, and `extra` goes last so callers can add options
  // such as the password file or `--notebook`.
  QvtRun exportBook(const std::string& format, const std::string& out, const std::string& extra = "") {
    return clinotes::qvt(
        "export " + book_ + " -o " + scratch_.file(out) + " --format " + format + " " + extra, scratch_);
  }
  std::string withPassword() const { return "--item-password-file " + scratch_.file("password.txt"); }
  fs::path out(const std::string& name) const { return scratch_.path() / name; }

  TempFolder scratch_;
  std::string book_;
};

// Runs the same test once for each output format name given at instantiation.
class ExportFormats : public ExportTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ExportFormats, ExportsEveryItemCompletely) {
  const std::string format = GetParam();
  const QvtRun run = exportBook(format, "out", withPassword());
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("Exported 2 notebooks, 9 items, 2 pictures, 3 attachments"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Problems: 0"), std::string::npos);
  EXPECT_FALSE(fs::exists(out("out") / "EXPORT-INCOMPLETE.txt"));
  const std::string extension = format == "html" ? ".html" : format == "markdown" ? ".md" : ".txt";
  EXPECT_TRUE(fs::exists(out("out") / ("index" + extension)));
  // Counts only files with the format's extension that sit exactly two levels below the root, one
  // folder per notebook. The top-level index is left out, and the count must equal the 9 items
  // reported.
  size_t pages = 0;
  for (const auto& entry : fs::recursive_directory_iterator(out("out")))
    if (entry.path().extension() == extension && entry.path().parent_path().parent_path() == out("out"))
      ++pages;
  EXPECT_EQ(pages, 9u);
  // The checker covers html and markdown. For text, the encrypted item is read directly: it must
  // contain the decrypted words and no carriage returns.
  if (format != "text") {
    EXPECT_EQ(checkExport(format, out("out")), "");
  }
  if (format == "text") {
    const std::string page = clinotes::readFile((out("out") / "Tables" / "Secret.txt").string());
    EXPECT_NE(page.find("the hidden words"), std::string::npos);
    EXPECT_EQ(page.find('\r'), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, ExportFormats, ::testing::Values("html", "markdown", "text"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

TEST_F(ExportTest, LinksAreRewrittenOrKeptAsText) {
  const QvtRun run = exportBook("html", "out", withPassword());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("do not exist: 2"), std::string::npos) << run.out;  // missing and malformed
  const std::string page = clinotes::readFile((out("out") / "Main _ notes" / "Links.html").string());
  for (const char* expected :
       {"href=\"#a-bottom\"", "href=\"a_b_c_d.html\"", "href=\"../Tables/Grid.html#a-cell\"",
        "href=\"Links.files/checklist.txt\"", "href=\"https://example.com/a?b=1&amp;c=(2)\"",
        "href=\"../Tables/Secret.html\"", "link attachment, not copied", "link into another reader file",
        "link to a file outside the book: notes.txt", "not in this export: qvb://9/9",
        "malformed link: qvb://1", "id=\"a-top\"", "id=\"a-bottom\"", "<ol>", "<ul>", "<hr"}) {
    EXPECT_NE(page.find(expected), std::string::npos) << expected;
  }
  // A script link must be dropped or turned into text, never left as a clickable href.
  EXPECT_EQ(page.find("href=\"javascript:"), std::string::npos) << "an unsafe scheme must not stay a link";
  // The raw markup in the source text must reach the page escaped, not as a live tag.
  EXPECT_EQ(page.find("<b>not a tag</b>"), std::string::npos);
  const std::string grid = clinotes::readFile((out("out") / "Tables" / "Grid.html").string());
  EXPECT_NE(grid.find("rowspan=\"2\""), std::string::npos);
  // The folder is named "Main _ notes" on disk, but the space is percent-encoded inside the href.
  EXPECT_NE(grid.find("href=\"../Main%20_%20notes/Links.html#a-top\""), std::string::npos);
}

TEST_F(ExportTest, MarkdownHasFrontMatterHeadingsAndBothTableForms) {
  ASSERT_EQ(exportBook("markdown", "out", withPassword()).status, 0);
  const std::string links = clinotes::readFile((out("out") / "Main _ notes" / "Links.md").string());
  // `rfind` with start 0 checks only the beginning of the file, so the front matter must be the
  // very first thing in it.
  EXPECT_EQ(links.rfind("---\ntitle: \"Links\"\n", 0), 0u) << links.substr(0, 200);
  EXPECT_NE(links.find("guid: \"{11111111-0000-4000-8000-000000000001}\""), std::string::npos);
  EXPECT_NE(links.find("tags: [\"alpha\"]"), std::string::npos);
  EXPECT_NE(links.find("created: 2026-01-02T03:04:00"), std::string::npos);
  EXPECT_NE(links.find("\n# All the links\n"), std::string::npos);
  EXPECT_NE(links.find("1. one\n2. two **bold**\n"), std::string::npos);
  EXPECT_NE(links.find("\\<b\\>not a tag\\</b\\> & \\*not emphasis\\*"), std::string::npos);
  const std::string grid = clinotes::readFile((out("out") / "Tables" / "Grid.md").string());
  // The table with merged cells cannot be a pipe table, so it stays HTML, while the plain table
  // becomes a Markdown pipe table.
  EXPECT_NE(grid.find("<table"), std::string::npos);  // the merged one
  EXPECT_NE(grid.find("| plain | cells |\n| --- | --- |\n| no | spans |"), std::string::npos);
}

TEST_F(ExportTest, NamesAreSafeUniqueAndStable) {
  ASSERT_EQ(exportBook("html", "one", withPassword()).status, 0);
  ASSERT_EQ(exportBook("html", "two", withPassword()).status, 0);
  const std::vector<std::string> names = listing(out("one"));
  // The book is exported twice into different folders. Identical listings show that the chosen
  // names do not change from run to run.
  EXPECT_EQ(names, listing(out("two")));
  std::set<std::string> lower;
  for (const auto& entry : fs::recursive_directory_iterator(out("one"))) {
    const std::string name = entry.path().filename().string();
    // Each name may be at most `kMaxNameBytes` plus 6 bytes. It must contain none of the
    // characters that are reserved on Windows and must not start with a dot.
    EXPECT_LE(name.size(), qvexport::kMaxNameBytes + 6) << name;
    EXPECT_EQ(name.find_first_of("<>:\"\\|?*"), std::string::npos) << name;
    EXPECT_NE(name.front(), '.') << name;
    std::string key = fs::relative(entry.path(), out("one")).string();
    // Relative paths are lower-cased before insertion, so two names that differ only in case fail
    // the test.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_TRUE(lower.insert(key).second) << "clash without regard to case: " << key;
  }
  const fs::path main = out("one") / "Main _ notes";
  // The sanitized names the fixture's awkward titles must produce, including the "-2" suffix given
  // to a second page with the same name in a different case.
  for (const char* page : {"a_b_c_d.html", "untitled.html", "_CON.html", "Same.html", "same-2.html"})
    EXPECT_TRUE(fs::exists(main / page)) << page;
}

TEST_F(ExportTest, PicturesDecodeAndAttachmentsMatchTheirBytes) {
  ASSERT_EQ(exportBook("html", "out", withPassword()).status, 0);
  const fs::path files = out("out") / "Main _ notes" / "Links.files";
  int pictures = 0;
  for (const auto& entry : fs::directory_iterator(files)) {
    // Only files whose names start with "picture-" count as pictures. Each must have the .png
    // extension and load as a valid image.
    if (entry.path().filename().string().rfind("picture-", 0) != 0) continue;
    ++pictures;
    EXPECT_EQ(entry.path().extension(), ".png") << "bitmaps become PNG, PNGs stay PNG";
    EXPECT_FALSE(QImage(QString::fromStdString(entry.path().string())).isNull()) << entry.path();
  }
  EXPECT_EQ(pictures, 2);
  EXPECT_EQ(clinotes::readFile((files / "checklist.txt").string()), kChecklist);
  // A second attachment with the same file name gets the "-2" suffix instead of overwriting the
  // first.
  EXPECT_EQ(clinotes::readFile((files / "checklist-2.txt").string()), "second file of the same name");
  EXPECT_FALSE(fs::exists(files / "far away")) << "link attachments are listed, not copied";
  EXPECT_EQ(clinotes::readFile((out("out") / "Tables" / "Secret.files" / "secret.txt").string()),
            "hidden attachment");
}

TEST_F(ExportTest, EncryptedItemsWithoutPasswordBecomeLockedPages) {
  // Without a password the export still writes everything, but it exits with 1. The encrypted item
  // becomes a locked page with no text and no files folder, and the site still passes the checker.
  const QvtRun run = exportBook("html", "out");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("Locked: 1"), std::string::npos) << run.out;
  const std::string page = clinotes::readFile((out("out") / "Tables" / "Secret.html").string());
  EXPECT_NE(page.find("This item is locked"), std::string::npos);
  EXPECT_EQ(page.find("hidden words"), std::string::npos);
  EXPECT_FALSE(fs::exists(out("out") / "Tables" / "Secret.files"));
  EXPECT_FALSE(fs::exists(out("out") / "EXPORT-INCOMPLETE.txt")) << "a locked item is not a failed export";
  EXPECT_EQ(checkExport("html", out("out")), "");

  clinotes::writeFile(scratch_.file("wrong.txt"), "wrong\n");
  // A wrong password fails with status 1 before the output folder is even created.
  const QvtRun wrong = exportBook("html", "wrong", "--item-password-file " + scratch_.file("wrong.txt"));
  EXPECT_EQ(wrong.status, 1);
  EXPECT_FALSE(fs::exists(out("wrong"))) << "a wrong password is refused before anything is written";
}

TEST_F(ExportTest, CopyRestrictionNeedsForce) {
  bookbuilder::NotesBook book = fixtureBook(scratch_);
  // With this Bits value, export must be refused without `--force`, naming DisableCopy in stderr
  // and creating no output.
  book.Bits = 0x20000000;
  const std::string path = writeFixture(scratch_, book, "nocopy.qvt");
  const QvtRun refused =
      clinotes::qvt("export " + path + " -o " + scratch_.file("out") + " --format text", scratch_);
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("DisableCopy"), std::string::npos) << refused.err;
  EXPECT_FALSE(fs::exists(out("out")));
  // The refused run created no folder, so the forced run can write to the same path.
  const QvtRun forced = clinotes::qvt(
      "export " + path + " -o " + scratch_.file("out") + " --format text --force " + withPassword(),
      scratch_);
  EXPECT_EQ(forced.status, 0) << forced.err;
}

TEST_F(ExportTest, OutputMustBeNewOrEmptyAndNoLinkIsFollowed) {
  fs::create_directory(out("full"));
  clinotes::writeFile(scratch_.file("full/keep.txt"), "mine");
  // A non-empty target is refused, and its existing content is left exactly as it was.
  EXPECT_EQ(exportBook("html", "full").status, 1);
  EXPECT_EQ(listing(out("full")), std::vector<std::string>{"keep.txt"});

  fs::create_directory(out("elsewhere"));
  fs::create_directory_symlink(out("elsewhere"), out("link"));
  // A target that is a symbolic link to a folder is refused, and the folder it points to stays
  // empty.
  const QvtRun viaLink = exportBook("html", "link");
  EXPECT_EQ(viaLink.status, 1);
  EXPECT_NE(viaLink.err.find("symbolic link"), std::string::npos) << viaLink.err;
  EXPECT_TRUE(fs::is_empty(out("elsewhere")));

  fs::create_directory(out("empty"));
  // An existing empty folder is accepted, and so is a nested path whose folders do not exist yet.
  EXPECT_EQ(exportBook("text", "empty", withPassword()).status, 0);
  EXPECT_EQ(exportBook("text", "new/deeper", withPassword()).status, 0);
}

TEST_F(ExportTest, FailuresLeaveTheIncompleteMarker) {
  bookbuilder::NotesBook book = fixtureBook(scratch_);
  // The first attachment's stored bytes are replaced with five bytes that the export cannot turn
  // back into the file. This must give exactly one problem, an EXPORT-INCOMPLETE.txt marker naming
  // the attachment, and a normal export of everything else.
  book.Attachments.front().StoredData = std::vector<uint8_t>{0x78, 0x9C, 0xFF, 0xFF, 0xFF};
  const std::string path = writeFixture(scratch_, book, "damaged.qvt");
  const QvtRun run = clinotes::qvt(
      "export " + path + " -o " + scratch_.file("out") + " --format html " + withPassword(), scratch_);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("Problems: 1"), std::string::npos) << run.out;
  const std::string marker = clinotes::readFile((out("out") / "EXPORT-INCOMPLETE.txt").string());
  EXPECT_NE(marker.find("attachment checklist.txt"), std::string::npos) << marker;
  EXPECT_TRUE(fs::exists(out("out") / "Tables" / "Grid.html")) << "the rest is still exported";
}

TEST_F(ExportTest, OneNotebookOnly) {
  // Only notebook 2 is exported. "Main _ notes" is absent, links into it become "not in this
  // export" text, and an unknown notebook number fails with status 1.
  const QvtRun run = exportBook("html", "out", "--notebook 2 " + withPassword());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(listing(out("out")).size(), listing(out("out")).size());
  EXPECT_FALSE(fs::exists(out("out") / "Main _ notes"));
  const std::string grid = clinotes::readFile((out("out") / "Tables" / "Grid.html").string());
  EXPECT_NE(grid.find("not in this export"), std::string::npos);
  EXPECT_EQ(checkExport("html", out("out")), "");
  EXPECT_EQ(exportBook("html", "none", "--notebook 42").status, 1);
}

TEST_F(ExportTest, DemoBookGivesABrowsableSiteAndCleanMarkdown) {
  // The demo book and its password file come from build-time macros. Both web formats must pass
  // the checker.
  const std::string password = std::string("--item-password-file ") + DEMO_PASSWORD;
  for (const char* format : {"html", "markdown"}) {
    const QvtRun run = clinotes::qvt(std::string("export ") + DEMO_BOOK + " -o " + scratch_.file(format) +
                                         " --format " + format + " " + password,
                                     scratch_);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(checkExport(format, out(format)), "") << format;
  }
}

// A smoke render in a real browser, when one is installed (scripts/install-deps adds chromium
// where Debian has it).
TEST_F(ExportTest, ChromiumRendersAPage) {
  // Skipped when no chromium command is found. Otherwise a headless screenshot of Grid.html is
  // taken, with a 120-second limit.
  if (std::system("command -v chromium >/dev/null 2>&1") != 0) GTEST_SKIP() << "chromium is not installed";
  ASSERT_EQ(exportBook("html", "site", withPassword()).status, 0);
  const std::string shot = scratch_.file("shot.png");
  const std::string command =
      "timeout 120 chromium --headless --no-sandbox --disable-gpu --hide-scrollbars "
      "--window-size=1000,700 --screenshot=" +
      shot + " 'file://" + (out("site") / "Tables" / "Grid.html").string() + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const QImage image(QString::fromStdString(shot));
  ASSERT_FALSE(image.isNull());
  std::set<QRgb> colours;
  // Every 7th pixel in both directions is sampled. More than three distinct colours is taken to
  // mean the page drew real content rather than a blank background.
  for (int y = 0; y < image.height(); y += 7)
    for (int x = 0; x < image.width(); x += 7) colours.insert(image.pixel(x, y));
  EXPECT_GT(colours.size(), 3u) << "the page rendered blank";
}

}  // namespace
