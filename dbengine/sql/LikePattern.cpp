// LIKE matching with the classic "remember the last %" scan, which never revisits more than
// one star's worth of choices.
#include "dbengine/sql/LikePattern.h"

namespace dbengine {

LikePattern::LikePattern(std::u32string_view pattern, std::optional<char32_t> escape,
                         const SqlCollation& collation)
    : collation_(&collation) {
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char32_t c = pattern[i];
    if (escape && c == *escape && i + 1 < pattern.size()) {
      elements_.push_back({Kind::kLiteral, pattern[++i]});
    } else if (c == U'%') {
      // "%%" means the same as "%"; keeping one makes the scan simpler.
      if (elements_.empty() || elements_.back().kind != Kind::kAnyRun)
        elements_.push_back({Kind::kAnyRun, c});
    } else if (c == U'_') {
      elements_.push_back({Kind::kOneChar, c});
    } else {
      elements_.push_back({Kind::kLiteral, c});
    }
  }
  prefixPattern_ = !elements_.empty() && elements_.back().kind == Kind::kAnyRun;
  for (size_t i = 0; prefixPattern_ && i + 1 < elements_.size(); ++i) {
    if (elements_[i].kind != Kind::kLiteral) prefixPattern_ = false;
  }
  // "%%" collapsed above, so two run elements with something between are at least three.
  infixPattern_ = elements_.size() >= 3 && elements_.front().kind == Kind::kAnyRun &&
                  elements_.back().kind == Kind::kAnyRun;
  for (size_t i = 1; infixPattern_ && i + 1 < elements_.size(); ++i) {
    if (elements_[i].kind == Kind::kAnyRun) infixPattern_ = false;
  }
}

std::optional<std::u32string> LikePattern::literalInfix() const {
  if (!infixPattern_) return std::nullopt;
  std::u32string infix;
  for (size_t i = 1; i + 1 < elements_.size(); ++i) {
    if (elements_[i].kind != Kind::kLiteral) return std::nullopt;
    infix.push_back(elements_[i].ch);
  }
  return infix;
}

bool LikePattern::matchesInfix(std::u32string_view value) const {
  // %infix%: the infix occurs at some position; no other choice is left to the runs.
  const size_t length = elements_.size() - 2;
  if (value.size() < length) return false;
  const Element* infix = elements_.data() + 1;
  for (size_t start = 0; start + length <= value.size(); ++start) {
    if (!literalEquals(infix[0], value[start])) continue;
    size_t i = 1;
    while (i < length && literalEquals(infix[i], value[start + i])) ++i;
    if (i == length) return true;
  }
  return false;
}

bool LikePattern::matches(std::u32string_view value) const {
  if (infixPattern_) return matchesInfix(value);
  if (!prefixPattern_) return matchesGeneral(value);
  // prefix%: the value starts with the prefix, character by character; the rest is free.
  const size_t prefixLength = elements_.size() - 1;
  if (value.size() < prefixLength) return false;
  for (size_t i = 0; i < prefixLength; ++i) {
    if (!collation_->charsEqual(elements_[i].ch, value[i])) return false;
  }
  return true;
}

bool LikePattern::matchesGeneral(std::u32string_view value) const {
  size_t p = 0;
  size_t v = 0;
  size_t starElement = elements_.size();  // none yet
  size_t starValue = 0;
  while (v < value.size()) {
    if (p < elements_.size() && elements_[p].kind == Kind::kAnyRun) {
      starElement = p++;
      starValue = v;
    } else if (p < elements_.size() && literalEquals(elements_[p], value[v])) {
      ++p, ++v;
    } else if (starElement != elements_.size()) {
      // Let the last "%" swallow one more character and retry from just after it.
      p = starElement + 1;
      v = ++starValue;
    } else {
      return false;
    }
  }
  while (p < elements_.size() && elements_[p].kind == Kind::kAnyRun) ++p;
  return p == elements_.size();
}

}  // namespace dbengine
