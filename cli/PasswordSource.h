// Where qvt gets a database password: the first line of a password file, or a prompt without
// echo when a person sits at the terminal. The password lives only in a SecretText, which
// wipes its bytes when it goes away; it is never printed or logged.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qvt {

// A string that overwrites its bytes on destruction and on reassignment.
class SecretText {
 public:
  // Reserves room up front so that filling the text in place never reallocates (which would
  // leave a copy behind in freed memory) for any password of reasonable length.
  SecretText() { text_.reserve(kReserved); }
  SecretText(SecretText&& other) noexcept : text_(std::move(other.text_)) { other.wipe(); }
  SecretText& operator=(SecretText&& other) noexcept;
  SecretText(const SecretText&) = delete;
  SecretText& operator=(const SecretText&) = delete;
  ~SecretText() { wipe(); }

  std::string_view view() const { return text_; }
  // For filling in place (getline into it); do not copy it out.
  std::string& buffer() { return text_; }
  void wipe();

 private:
  static constexpr size_t kReserved = 256;

  std::string text_;
};

// Overwrites the bytes of `text` and empties it; for the copies a library insists on holding.
void wipeText(std::string& text);

// The first line of `path` without its line end (LF or CR LF); an empty file gives an empty
// password. Throws std::runtime_error (naming the path, never the content) when it cannot be read
// or its first line is longer than any password (4,096 bytes).
SecretText readPasswordFile(const std::string& path);

// True when stdin is a terminal, i.e. a prompt can be answered.
bool canPromptForPassword();

// Writes `prompt` to stderr, reads one line from stdin with echo off (restored even when the
// read fails), and ends the line on stderr. Returns nothing at end of input.
std::optional<SecretText> promptForPassword(std::string_view prompt);

// The file access password typed at the terminal after "Password: "; nothing when stdin is no
// terminal or the input ended.
std::optional<SecretText> askPasswordAtTerminal();

}  // namespace qvt
