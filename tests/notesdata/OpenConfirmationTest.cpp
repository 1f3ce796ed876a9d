// The confirmation rule before opening link targets.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "notesdata/links/OpenConfirmation.h"

namespace notesdata {
namespace {

// Replaces the disk check: only these two paths count as executable. "/tmp/a b.sh" is the decoded
// path of the escaped file URL case, so that case only asks if the %20 is decoded before the
// check.
bool fakeExecutable(const std::string& path) { return path == "/usr/bin/tool" || path == "/tmp/a b.sh"; }

struct ConfirmCase {
  const char* name;
  const char* target;
  bool confirm;
};

const ConfirmCase kTargets[] = {
    {"Web", "https://example.org/x.exe", false},
    {"PlainWeb", "HTTP://example.org", false},
    {"Mail", "mailto:ann@example.org", false},
    {"Document", "/home/ann/report.pdf", false},
    {"Program", "/usr/bin/tool", true},
    {"FileUrlDocument", "file:///home/ann/report.pdf", false},
    {"FileUrlEscapedScript", "file:///tmp/a%20b.sh", true},
    {"FileUrlWithHost", "file://localhost/usr/bin/tool", true},
    {"FileUrlNoPath", "file:", true},
    {"OtherScheme", "ftp://example.org/file", true},
    {"SmbScheme", "smb://server/share", true},
    {"CustomHandler", "steam://run/1", true},
};

class OpenConfirmationTest : public testing::TestWithParam<ConfirmCase> {};

TEST_P(OpenConfirmationTest, AsksBeforeProgramsAndUnknownSchemes) {
  EXPECT_EQ(NeedsOpenConfirmation(GetParam().target, fakeExecutable), GetParam().confirm);
}

INSTANTIATE_TEST_SUITE_P(Targets, OpenConfirmationTest, testing::ValuesIn(kTargets),
                         [](const testing::TestParamInfo<ConfirmCase>& param) { return param.param.name; });

// The %20 and %23 escapes are decoded, and the fragment after the unescaped '#' is dropped. The
// scheme matches in any case, and a single slash is accepted. Text without the file scheme yields
// an empty path.
TEST(OpenConfirmation, FileUrlPath) {
  EXPECT_EQ(FileUrlPath("file:///a%20b/c%23d#frag"), "/a b/c#d");
  EXPECT_EQ(FileUrlPath("FILE:/x"), "/x");
  EXPECT_EQ(FileUrlPath("/x"), "");
}

// Real files in a temporary folder. Only "tool" gets a mode change, yet "run-me" and "setup.EXE"
// also count as executable, so the check looks beyond permission bits. A missing file is not
// executable.
TEST(OpenConfirmation, ExecutablesOnDisk) {
  auto dir = std::filesystem::temp_directory_path() / "qvt-open-confirmation-test";
  std::filesystem::create_directories(dir);
  auto write = [&](const char* name, const char* content) {
    std::ofstream((dir / name).string()) << content;
    return (dir / name).string();
  };
  std::string text = write("notes.txt", "plain");
  std::string script = write("run-me", "#!/bin/sh\necho hi\n");
  std::string program = write("tool",
                              "\x7f"
                              "ELF");
  ::chmod(program.c_str(), 0700);
  std::string named = write("setup.EXE", "MZ");
  EXPECT_FALSE(IsExecutableOnDisk(text));
  EXPECT_TRUE(IsExecutableOnDisk(script));
  EXPECT_TRUE(IsExecutableOnDisk(program));
  EXPECT_TRUE(IsExecutableOnDisk(named));
  EXPECT_FALSE(IsExecutableOnDisk((dir / "missing.txt").string()));
  // The one-argument form checks the real disk: the script reached through a file URL asks, and
  // the plain text file does not.
  EXPECT_TRUE(NeedsOpenConfirmation("file://" + script));
  EXPECT_FALSE(NeedsOpenConfirmation(text));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace notesdata
