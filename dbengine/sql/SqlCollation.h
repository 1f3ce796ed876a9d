// Locale collation for SQL string comparison and LIKE: case-sensitive, with hyphen and
// apostrophe compared as ordinary symbols (string-sort mode). Equal means the collator says
// equal, which is not always code-unit identity.
#pragma once

#include <unicode/uversion.h>

#include <array>
#include <bitset>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

U_NAMESPACE_BEGIN
class Collator;
U_NAMESPACE_END

namespace dbengine {

class SqlCollation {
 public:
  // `localeName` is an ICU locale id such as "en_US" or "de"; empty means the user's locale.
  explicit SqlCollation(const std::string& localeName = {});
  ~SqlCollation();
  SqlCollation(const SqlCollation&) = delete;
  SqlCollation& operator=(const SqlCollation&) = delete;

  // The collation of the user's locale, made once for the process.
  static const SqlCollation& userDefault();

  // Negative, zero or positive as `a` sorts before, equal to or after `b`.
  int compare(std::u16string_view a, std::u16string_view b) const;

  // Whether two single characters are equal under the collation; what LIKE compares.
  // Safe to call from several threads.
  bool charsEqual(char32_t a, char32_t b) const {
    if (a == b) return true;
    if (a < kAsciiLimit && b < kAsciiLimit) return asciiEqual_[a * kAsciiLimit + b];
    return otherCharsEqual(a, b);
  }

 private:
  static constexpr char32_t kAsciiLimit = 128;

  bool otherCharsEqual(char32_t a, char32_t b) const;

  std::unique_ptr<icu::Collator> collator_;
  // Each ASCII pair is asked once when the collation is made: LIKE's inner loop then costs a lookup.
  std::bitset<kAsciiLimit * kAsciiLimit> asciiEqual_;
  // Answers for other characters, bounded so a hostile text cannot grow it without limit.
  mutable std::mutex cacheMutex_;
  mutable std::map<std::pair<char32_t, char32_t>, bool> otherCache_;
};

}  // namespace dbengine
