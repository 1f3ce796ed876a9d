// Token rules of header lines; see the header.
#include "richdoc/rvf/RVFHeaderTokens.h"

#include <limits>

namespace richdoc::rvf {

std::optional<int32_t> RVFHeaderTokens::readInteger() {
  if (atEnd()) return std::nullopt;
  bool negative = false;
  if (line_[pos_] == '-') {
    negative = true;
    ++pos_;
  }
  size_t digitsStart = pos_;
  int64_t value = 0;
  while (!atEnd() && line_[pos_] >= '0' && line_[pos_] <= '9') {
    value = value * 10 + (line_[pos_] - '0');
    // Larger values are no valid field; stop before the arithmetic could overflow.
    if (value > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) return std::nullopt;
    ++pos_;
  }
  if (!negative && pos_ == digitsStart) return std::nullopt;  // empty field
  if (!atEnd()) {
    if (line_[pos_] != ' ') return std::nullopt;
    ++pos_;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min())
    return std::nullopt;
  return static_cast<int32_t>(value);
}

std::string RVFHeaderTokens::readQuoted() {
  std::string token;
  ++pos_;  // the opening quote
  while (!atEnd()) {
    uint8_t c = line_[pos_++];
    if (c == '"') {
      if (!atEnd() && line_[pos_] == '"') {
        token.push_back('"');
        ++pos_;
        continue;
      }
      if (!atEnd() && line_[pos_] == ' ') ++pos_;
      return token;
    }
    token.push_back(static_cast<char>(c));
  }
  return token;
}

std::optional<std::string> RVFHeaderTokens::readBare() {
  size_t start = pos_;
  while (!atEnd() && line_[pos_] != ' ') ++pos_;
  if (pos_ == start) return std::nullopt;
  std::string token(reinterpret_cast<const char*>(line_.data() + start), pos_ - start);
  if (!atEnd()) ++pos_;
  return token;
}

}  // namespace richdoc::rvf
