// Field-by-field reading of an RVF header line: integers, double-quoted tokens and tags,
// separated by single spaces.
//
//   integer  optional "-" then decimal digits ("-" alone reads 0), ended by a space (consumed)
//            or the end of the line; anything else, an empty field included, is invalid.
//   quoted   "..." with "" standing for one quote; an unclosed token runs to the line end;
//            one space after it is consumed.
//   tag      quoted (version 1.3 and later, when it starts with a quote) or the bytes up to the
//            next space, which must not be empty.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>

namespace richdoc::rvf {

class RVFHeaderTokens {
 public:
  explicit RVFHeaderTokens(std::span<const uint8_t> line) : line_(line) {}

  bool atEnd() const { return pos_ >= line_.size(); }
  bool startsWithQuote() const { return !atEnd() && line_[pos_] == '"'; }

  // An integer field; nullopt when the field is malformed or does not fit 32 bits. Inline so the
  // optional stays in registers: returned through memory it stalls every header field.
  std::optional<int32_t> readInteger() {
    int32_t value;
    if (!parseInteger(value)) return std::nullopt;
    return value;
  }
  // An integer field when one is present; nullopt without consuming when the line has ended.
  std::optional<int32_t> readOptionalInteger() { return atEnd() ? std::nullopt : readInteger(); }

  // A quoted token's bytes (still escaped); call only when startsWithQuote().
  std::string readQuoted();
  // An unquoted token: bytes up to the next space (consumed); false when empty. The view points
  // into the line.
  bool readBare(std::span<const uint8_t>& token);

  // The rest of the line, unread.
  std::span<const uint8_t> rest() const { return line_.subspan(pos_); }

 private:
  // Reads the field in place, with no copy of it. Works on a local position and stores it on
  // every exit: a failed field leaves the position where reading stopped, which the optional
  // fields of a record tail rely on.
  bool parseInteger(int32_t& result) {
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
    while (pos < size && static_cast<uint8_t>(data[pos] - '0') <= 9) {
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

  std::span<const uint8_t> line_;
  size_t pos_ = 0;
};

}  // namespace richdoc::rvf
