// One scan, many LIKE patterns.
#include "dbengine/sql/SqlLikeCounter.h"

#include "dbengine/base/ErrorTable.h"
#include "dbengine/sql/SqlCondition.h"

namespace dbengine {
// Patterns are compiled without an escape; each literal-infix pattern goes to the automaton, with
// infixPatterns_ mapping its infix number back to the pattern, and the rest go to otherPatterns_.
SqlLikeCounter::SqlLikeCounter(const std::vector<std::u16string>& patterns, const SqlCollation& collation) {
  patterns_.reserve(patterns.size());
  for (const std::u16string& pattern : patterns)
    patterns_.emplace_back(SqlCondition::likePatternText(pattern), std::nullopt, collation);
  std::vector<std::u32string> infixes;
  for (size_t i = 0; i < patterns_.size(); ++i) {
    if (std::optional<std::u32string> infix = patterns_[i].literalInfix()) {
      infixes.push_back(std::move(*infix));
      infixPatterns_.push_back(i);
    } else {
      otherPatterns_.push_back(i);
    }
  }
  if (!infixes.empty()) infixes_.emplace(infixes, collation);
  // With no infixes or an automaton that failed to build, otherPatterns_ becomes 0..n-1 so every
  // pattern is matched on its own and none is counted twice.
  if (!infixes_ || !infixes_->built()) {
    infixes_.reset();
    otherPatterns_.resize(patterns_.size());
    for (size_t i = 0; i < patterns_.size(); ++i) otherPatterns_[i] = i;
  }
}

void SqlLikeCounter::countRows(SqlRowSource& source, std::string_view column, std::vector<int64_t>& counts) {
  const auto index = findColumn(source.columns(), column);
  if (!index) raiseError(ErrorCode::kFieldNotFound, {column});
  const SqlColumnType type = source.columns()[*index].type;
  // counts only grows and existing entries are added to.
  if (counts.size() < patterns_.size()) counts.resize(patterns_.size(), 0);
  std::vector<uint8_t> bytes;
  std::u32string text;
  while (source.next()) {
    // Each row's value is decoded once into reused buffers and shared by the automaton and the
    // single patterns.
    SqlCondition::likeText(source, *index, type, bytes, text);
    if (infixes_) infixes_->findAll(text, [&](size_t infix) { ++counts[infixPatterns_[infix]]; });
    for (size_t i : otherPatterns_) {
      if (patterns_[i].matches(text)) ++counts[i];
    }
  }
}

}  // namespace dbengine
