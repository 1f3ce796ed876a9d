// Line forms of RVF; see the table in the header.
#include "richdoc/rvf/RVFLineReader.h"

#include <cstring>

namespace richdoc::rvf {

namespace {
constexpr uint8_t kCR = 0x0D;
constexpr uint8_t kLF = 0x0A;
constexpr uint16_t kParagraphSeparator = 0x2029;
}  // namespace

bool RVFLineReader::readLine(std::span<const uint8_t>& line) {
  lineStart_ = pos_;
  const size_t size = buffer_.size();
  switch (mode_) {
    case ReadMode::kText:
    case ReadMode::kTextThenBinary:
    case ReadMode::kTextThenUnicode: {
      size_t end = pos_;
      while (end < size && buffer_[end] != 0 && buffer_[end] != kLF && buffer_[end] != kCR) ++end;
      line = buffer_.subspan(pos_, end - pos_);
      pos_ = end;
      return true;
    }
    case ReadMode::kBinary: {
      if (size - pos_ < 4) return false;
      uint32_t count;
      std::memcpy(&count, buffer_.data() + pos_, 4);
      if (count > size - pos_ - 4) return false;
      line = buffer_.subspan(pos_ + 4, count);
      pos_ += 4 + count;
      return true;
    }
    case ReadMode::kUnicode:
    case ReadMode::kLastUnicode: {
      size_t end = pos_;
      // A trailing odd byte is no unit: the line stops before it.
      while (size - end >= 2) {
        uint16_t unit = static_cast<uint16_t>(buffer_[end] | (buffer_[end + 1] << 8));
        if (unit == 0 || unit == kParagraphSeparator) break;
        end += 2;
      }
      line = buffer_.subspan(pos_, end - pos_);
      pos_ = end;
      return true;
    }
  }
  return false;
}

bool RVFLineReader::consumeLineEnd() {
  const size_t size = buffer_.size();
  switch (mode_) {
    case ReadMode::kText:
      if (pos_ < size && buffer_[pos_] == kCR) ++pos_;
      if (pos_ < size && buffer_[pos_] == kLF) ++pos_;
      return true;
    case ReadMode::kTextThenBinary:
    case ReadMode::kTextThenUnicode:
      if (size - pos_ < 2 || buffer_[pos_] != kCR || buffer_[pos_ + 1] != kLF) return false;
      pos_ += 2;
      mode_ = mode_ == ReadMode::kTextThenBinary ? ReadMode::kBinary : ReadMode::kUnicode;
      return true;
    case ReadMode::kBinary:
      mode_ = ReadMode::kText;
      return true;
    case ReadMode::kUnicode:
    case ReadMode::kLastUnicode:
      if (size - pos_ >= 2 && buffer_[pos_] == 0x29 && buffer_[pos_ + 1] == 0x20) pos_ += 2;
      if (mode_ == ReadMode::kLastUnicode) mode_ = ReadMode::kText;
      return true;
  }
  return false;
}

}  // namespace richdoc::rvf
