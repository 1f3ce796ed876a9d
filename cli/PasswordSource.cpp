// Password file and no-echo terminal prompt.
#include "cli/PasswordSource.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <stdexcept>

#include "dbengine/base/RegularFile.h"

namespace qvt {

namespace {

// Echo off for the lifetime of the object, when stdin is a terminal. TCSANOW, not TCSAFLUSH:
// flushing would throw away a password typed ahead of the prompt.
class EchoOff {
 public:
  EchoOff() {
    if (tcgetattr(STDIN_FILENO, &saved_) != 0) return;
    termios quiet = saved_;
    quiet.c_lflag &= static_cast<tcflag_t>(~(ECHO | ECHONL));
    active_ = tcsetattr(STDIN_FILENO, TCSANOW, &quiet) == 0;
  }
  ~EchoOff() {
    if (active_) tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
  }
  EchoOff(const EchoOff&) = delete;
  EchoOff& operator=(const EchoOff&) = delete;

 private:
  termios saved_{};
  bool active_ = false;
};

// Longest password line accepted; a longer first line is not a password.
constexpr size_t kMaxLine = 4096;

enum class LineRead { kLine, kEnd, kError, kTooLong };

// Reads one line from `fd` byte by byte straight into `line`: no stream buffer keeps a copy.
LineRead readLine(int fd, std::string& line) {
  bool any = false;
  for (;;) {
    char c = 0;
    const ssize_t got = ::read(fd, &c, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return LineRead::kError;
    if (got == 0) return any ? LineRead::kLine : LineRead::kEnd;
    any = true;
    if (c == '\n') break;
    if (line.size() >= kMaxLine) return LineRead::kTooLong;
    line.push_back(c);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return LineRead::kLine;
}

// A password file, opened only when it is a regular file (a FIFO would block the read forever).
class FileHandle {
 public:
  explicit FileHandle(const std::string& path) : fd_(dbengine::OpenRegularFile(path, O_RDONLY, failure_)) {}
  ~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  int fd() const { return fd_; }
  const std::string& failure() const { return failure_.message; }

 private:
  dbengine::OpenFailure failure_;
  int fd_;
};

}  // namespace

SecretText& SecretText::operator=(SecretText&& other) noexcept {
  if (this != &other) {
    wipe();
    text_ = std::move(other.text_);
    other.wipe();
  }
  return *this;
}

void SecretText::wipe() { wipeText(text_); }

void wipeText(std::string& text) {
  // Through a volatile pointer so the stores are not dropped as dead.
  volatile char* bytes = text.data();
  for (size_t i = 0; i < text.size(); ++i) bytes[i] = 0;
  text.clear();
}

SecretText readPasswordFile(const std::string& path) {
  const FileHandle file(path);
  SecretText secret;
  if (file.fd() < 0) throw std::runtime_error("cannot read password file '" + path + "': " + file.failure());
  const LineRead result = readLine(file.fd(), secret.buffer());
  if (result == LineRead::kError) {
    throw std::runtime_error("cannot read password file '" + path + "': " + std::strerror(errno));
  }
  if (result == LineRead::kTooLong)
    throw std::runtime_error("password file '" + path + "' starts with an overlong line");
  return secret;
}

bool canPromptForPassword() { return isatty(STDIN_FILENO) == 1; }

std::optional<SecretText> promptForPassword(std::string_view prompt) {
  std::cerr << prompt << std::flush;
  SecretText secret;
  LineRead result;
  {
    EchoOff quiet;
    result = readLine(STDIN_FILENO, secret.buffer());
  }
  std::cerr << '\n';
  if (result != LineRead::kLine) return std::nullopt;
  return secret;
}

std::optional<SecretText> askPasswordAtTerminal() {
  if (!canPromptForPassword()) return std::nullopt;
  return promptForPassword("Password: ");
}

}  // namespace qvt
