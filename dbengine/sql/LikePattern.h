// A compiled LIKE pattern: "%" matches any run of characters, "_" exactly one, and every other
// character must equal the next value character under the collation. Matching is linear in
// the pattern times the value at worst (no exponential backtracking on many "%").
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dbengine/sql/SqlCollation.h"

namespace dbengine {

class LikePattern {
 public:
  // `escape` makes the pattern character after it literal; an escape at the very end stands
  // for itself. `collation` must outlive the pattern.
  LikePattern(std::u32string_view pattern, std::optional<char32_t> escape, const SqlCollation& collation);

  bool matches(std::u32string_view value) const;
  // Same as matches(), but without the "prefix%" and "%infix%" shortcuts; kept to check them.
  bool matchesGeneral(std::u32string_view value) const;

  // True for patterns of the form prefix% (literal characters then one trailing "%").
  bool isPrefixPattern() const { return prefixPattern_; }
  // True for patterns of the form %infix% (literal or "_" characters between two "%"), such as
  // the tag test "%,tag,%".
  bool isInfixPattern() const { return infixPattern_; }
  // The middle of an infix pattern whose middle is literal characters only ("_" excluded);
  // nothing for every other pattern.
  std::optional<std::u32string> literalInfix() const;

 private:
  enum class Kind { kAnyRun, kOneChar, kLiteral };
  struct Element {
    Kind kind;
    char32_t ch;
  };

  bool literalEquals(const Element& element, char32_t c) const {
    return element.kind == Kind::kOneChar || collation_->charsEqual(element.ch, c);
  }

  bool matchesInfix(std::u32string_view value) const;

  std::vector<Element> elements_;
  bool prefixPattern_ = false;
  bool infixPattern_ = false;
  const SqlCollation* collation_;
};

}  // namespace dbengine
