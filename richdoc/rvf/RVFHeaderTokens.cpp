// Token rules of header lines; see the header.
#include "richdoc/rvf/RVFHeaderTokens.h"

#include <cstring>
#include <limits>

namespace richdoc::rvf {

bool RVFHeaderTokens::parseInteger(int32_t& result) {
  // Works on a local position and stores it on every exit: a failed field leaves the position
  // where reading stopped, which the optional fields of a record tail rely on.
  const uint8_t* data = line_.data();
  const size_t size = line_.size();
  size_t pos = pos_;
  if (pos >= size) return false;
  const bool negative = data[pos] == '-';
  if (negative) ++pos;
  const size_t digitsStart = pos;
  int64_t value = 0;
  constexpr int64_t kLimit = static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1;
  bool ok = true;
  while (pos < size && data[pos] >= '0' && data[pos] <= '9') {
    value = value * 10 + (data[pos] - '0');
    // Larger values are no valid field; stop before the arithmetic could overflow.
    if (value > kLimit) {
      ok = false;
      break;
    }
    ++pos;
  }
  if (ok && !negative && pos == digitsStart) ok = false;  // empty field
  if (ok && pos < size) {
    if (data[pos] == ' ') {
      ++pos;
    } else {
      ok = false;
    }
  }
  pos_ = pos;
  if (negative) value = -value;
  if (!ok || value > std::numeric_limits<int32_t>::max()) return false;
  result = static_cast<int32_t>(value);
  return true;
}

std::string RVFHeaderTokens::readQuoted() {
  std::string token;
  ++pos_;  // the opening quote
  while (!atEnd()) {
    // Runs between quotes are copied whole.
    const auto* start = reinterpret_cast<const char*>(line_.data() + pos_);
    const size_t left = line_.size() - pos_;
    const auto* quote = static_cast<const char*>(std::memchr(start, '"', left));
    if (quote == nullptr) {
      token.append(start, left);  // unclosed: the token runs to the line end
      pos_ = line_.size();
      break;
    }
    token.append(start, static_cast<size_t>(quote - start));
    pos_ += static_cast<size_t>(quote - start) + 1;
    if (!atEnd() && line_[pos_] == '"') {
      token.push_back('"');
      ++pos_;
      continue;
    }
    if (!atEnd() && line_[pos_] == ' ') ++pos_;
    return token;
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
