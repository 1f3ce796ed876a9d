// Walks an RVF buffer line by line in the five read modes the records ask for.
//
//   MODE  LINE FORM                                         AFTER THE LINE
//   0     text: bytes up to 0x00, LF or CR (or the end)     skip one CR if present, then one LF
//   1     text, as mode 0                                   exactly CR LF required; mode 2
//   2     binary chunk: u32 LE count N, then N bytes        nothing; mode 0
//   3     text, as mode 0                                   exactly CR LF required; mode 4
//   4     raw UTF-16LE: units up to 0x2029 or 0x0000        skip one 0x2029 if present; stays 4
//   5     raw UTF-16LE, as mode 4                           skip one 0x2029 if present; mode 0
//
// A 0x00 byte or unit ends a line without being consumed, so every following line is empty:
// the reader counts such stalled lines so a hostile line count cannot spin it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace richdoc::rvf {

enum class ReadMode {
  kText = 0,
  kTextThenBinary = 1,
  kBinary = 2,
  kTextThenUnicode = 3,
  kUnicode = 4,
  kLastUnicode = 5
};

class RVFLineReader {
 public:
  explicit RVFLineReader(std::span<const uint8_t> buffer) : buffer_(buffer) {}

  bool hasMore() const { return pos_ < buffer_.size(); }
  size_t position() const { return pos_; }

  ReadMode mode() const { return mode_; }
  void setMode(ReadMode mode) { mode_ = mode; }

  // Reads the next line in the current mode. For raw UTF-16 lines the view holds the units'
  // bytes (even length). Returns false for a binary chunk whose count is cut off or exceeds the
  // rest of the buffer.
  bool readLine(std::span<const uint8_t>& line);

  // Consumes what follows a line in the current mode (which a record may have changed since
  // the line was read). Returns false where CR LF is required and missing.
  bool consumeLineEnd();

  // True when the last line and its end consumed nothing (the position rests on a zero).
  bool lastLineStalled() const { return pos_ == lineStart_; }

 private:
  std::span<const uint8_t> buffer_;
  size_t pos_ = 0;
  size_t lineStart_ = 0;
  ReadMode mode_ = ReadMode::kText;
};

}  // namespace richdoc::rvf
