// Token rules of header lines; see the header.
#include "richdoc/rvf/RVFHeaderTokens.h"

#include <cstring>

namespace richdoc::rvf {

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

bool RVFHeaderTokens::readBare(std::span<const uint8_t>& token) {
  const size_t start = pos_;
  while (!atEnd() && line_[pos_] != ' ') ++pos_;
  if (pos_ == start) return false;
  token = line_.subspan(start, pos_ - start);
  if (!atEnd()) ++pos_;
  return true;
}

}  // namespace richdoc::rvf
