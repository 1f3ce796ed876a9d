// qvt's password sources: the first line of a password file, and the prompt fed from a pipe.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "cli/PasswordSource.h"

namespace {

// Writes password files to one path per process under the test temp folder and removes that path
// after each test, which also removes the FIFO that one test creates there.
class PasswordFile : public testing::Test {
 protected:
  void TearDown() override { std::filesystem::remove(path_); }
  std::string write(const std::string& content) {
    std::ofstream(path_, std::ios::binary) << content;
    return path_;
  }
  std::string path_ = testing::TempDir() + "qvt_password_" + std::to_string(getpid());
};

TEST_F(PasswordFile, TakesTheFirstLineWithoutItsLineEnd) {
  const struct {
    std::string content;
    std::string expected;
  } cases[] = {
      {"secret\n", "secret"},
      {"secret\r\nsecond line\n", "secret"},
      {"no line end", "no line end"},
      {"", ""},
      {"\nsecond\n", ""},
      {" spaced pass \n", " spaced pass "},
      {"caf\xc3\xa9\n", "caf\xc3\xa9"},
  };
  for (const auto& c : cases) {
    // A CR LF pair is stripped like a lone LF, a file without a line end is taken whole, a leading
    // empty line gives an empty password rather than the second line, and inner spaces and UTF-8
    // bytes are kept.
    EXPECT_EQ(qvt::readPasswordFile(write(c.content)).view(), c.expected) << c.content;
  }
}

TEST_F(PasswordFile, MissingOrOverlongFileIsAnErrorNamingOnlyThePath) {
  EXPECT_THROW(qvt::readPasswordFile(path_ + ".missing"), std::runtime_error);
  try {
    // 5000 bytes is over the accepted length; the message must name the path but carry none of the
    // content.
    qvt::readPasswordFile(write(std::string(5000, 'x')));
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(path_), std::string::npos);
    EXPECT_EQ(std::string(e.what()).find("xxxx"), std::string::npos);
  }
}

TEST_F(PasswordFile, ErrorsGiveTheReasonAndNeverBlockOnAFifo) {
  // Opening a FIFO with no writer for reading blocks forever, so this test hangs instead of
  // failing if the file type is not checked before the read.
  ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
  const struct {
    std::string path;
    std::string reason;
  } cases[] = {
      {path_, "not a regular file"},
      {"/", "not a regular file"},
      {path_ + ".missing", "No such file or directory"},
  };
  for (const auto& c : cases) {
    try {
      qvt::readPasswordFile(c.path);
      ADD_FAILURE() << c.path;
    } catch (const std::runtime_error& e) {
      // The message format is exact: the path in single quotes, then the reason, which for a
      // missing file is the system's error text.
      EXPECT_EQ(std::string(e.what()), "cannot read password file '" + c.path + "': " + c.reason);
    }
  }
}

TEST(SecretText, WipesOnMoveAndReset) {
  qvt::SecretText a;
  a.buffer() = "hunter2";
  qvt::SecretText b(std::move(a));
  EXPECT_EQ(b.view(), "hunter2");
  // The moved-from SecretText is left empty rather than still holding the text.
  EXPECT_TRUE(a.view().empty());
  b.wipe();
  EXPECT_TRUE(b.view().empty());
}

// Without a terminal the prompt still reads a line (echo control is skipped); end of input
// gives no password at all rather than an empty one.
TEST(PasswordPrompt, ReadsOneLineFromAPipe) {
  const int savedStdin = dup(STDIN_FILENO);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // 12 bytes: "typed", CR LF, "rest", LF; closing the write end lets the third read reach end of
  // input.
  ASSERT_EQ(write(fds[1], "typed\r\nrest\n", 12), 12);
  close(fds[1]);
  dup2(fds[0], STDIN_FILENO);
  close(fds[0]);
  // A pipe is not a terminal, so prompting is reported as unavailable even though a line can still
  // be read.
  EXPECT_FALSE(qvt::canPromptForPassword());
  auto first = qvt::promptForPassword("Password: ");
  auto second = qvt::promptForPassword("Password: ");
  auto third = qvt::promptForPassword("Password: ");
  // Stdin is restored before any ASSERT, so a failure cannot leave the rest of the test binary
  // reading from the pipe.
  dup2(savedStdin, STDIN_FILENO);
  close(savedStdin);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->view(), "typed");
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->view(), "rest");
  EXPECT_FALSE(third.has_value());
}

}  // namespace
