// ICU-backed collation for the query engine.
#include "dbengine/sql/SqlCollation.h"

#include <unicode/coll.h>
#include <unicode/locid.h>

#include "base/text/Utf16.h"

namespace dbengine {

namespace {

// When the cache reaches this size it is emptied completely; single entries are not evicted.
constexpr size_t kMaxCachedPairs = 4096;

// Encodes one code point as UTF-16, so a character beyond U+FFFF becomes two code units, and the
// collator can then compare single characters.
std::u16string oneChar(char32_t c) {
  std::u16string text;
  text::appendUtf16(text, c);
  return text;
}

}  // namespace

SqlCollation::SqlCollation(const std::string& localeName) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale = localeName.empty() ? icu::Locale::getDefault() : icu::Locale(localeName.c_str());
  collator_.reset(icu::Collator::createInstance(locale, status));
  // ICU calls do nothing when they are given a failed status, so the status is reset before the
  // root-locale fallback.
  if (U_FAILURE(status) || !collator_) {
    status = U_ZERO_ERROR;
    collator_.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
  }
  // Tertiary strength tells case apart; non-ignorable punctuation keeps "-" and "'" as symbols.
  status = U_ZERO_ERROR;
  collator_->setStrength(icu::Collator::TERTIARY);
  collator_->setAttribute(UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, status);
  for (char32_t a = 0; a < kAsciiLimit; ++a) {
    for (char32_t b = 0; b < kAsciiLimit; ++b) {
      // Bit a*128+b holds the answer for that pair: 'A' and 'a' use bit 65*128+97 = 8417.
      asciiEqual_[a * kAsciiLimit + b] = a == b || compare(oneChar(a), oneChar(b)) == 0;
    }
  }
}

SqlCollation::~SqlCollation() = default;

const SqlCollation& SqlCollation::userDefault() {
  // A function-local static, so it is built once, on first use, even with several threads calling.
  static const SqlCollation collation;
  return collation;
}

int SqlCollation::compare(std::u16string_view a, std::u16string_view b) const {
  UErrorCode status = U_ZERO_ERROR;
  const auto result = collator_->compare(a.data(), static_cast<int32_t>(a.size()), b.data(),
                                         static_cast<int32_t>(b.size()), status);
  // Code-unit order returns any negative or positive value, not only -1 or 1.
  if (U_FAILURE(status)) return a.compare(b);  // fall back to code-unit order rather than fail
  return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
}

bool SqlCollation::otherCharsEqual(char32_t a, char32_t b) const {
  // The smaller character goes first, so (a, b) and (b, a) share one entry.
  const auto key = a < b ? std::pair(a, b) : std::pair(b, a);
  {
    std::lock_guard lock(cacheMutex_);
    if (auto it = otherCache_.find(key); it != otherCache_.end()) return it->second;
  }
  // The collator runs outside the lock, so two threads can compute the same pair; emplace keeps
  // the first answer.
  const bool equal = compare(oneChar(a), oneChar(b)) == 0;
  std::lock_guard lock(cacheMutex_);
  if (otherCache_.size() >= kMaxCachedPairs) otherCache_.clear();
  otherCache_.emplace(key, equal);
  return equal;
}

}  // namespace dbengine
