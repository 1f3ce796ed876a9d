// One scan, many LIKE patterns.
#include "dbengine/sql/SqlLikeCounter.h"

#include "dbengine/base/ErrorTable.h"
#include "dbengine/sql/SqlCondition.h"

namespace dbengine {
SqlLikeCounter::SqlLikeCounter(const std::vector<std::u16string>& patterns, const SqlCollation& collation) {
  patterns_.reserve(patterns.size());
  for (const std::u16string& pattern : patterns)
    patterns_.emplace_back(SqlCondition::likePatternText(pattern), std::nullopt, collation);
}

void SqlLikeCounter::countRows(SqlRowSource& source, std::string_view column,
                               std::vector<int64_t>& counts) const {
  const auto index = findColumn(source.columns(), column);
  if (!index) raiseError(ErrorCode::kFieldNotFound, {column});
  const SqlColumnType type = source.columns()[*index].type;
  if (counts.size() < patterns_.size()) counts.resize(patterns_.size(), 0);
  std::vector<uint8_t> bytes;
  std::u32string text;
  while (source.next()) {
    SqlCondition::likeText(source, *index, type, bytes, text);
    for (size_t i = 0; i < patterns_.size(); ++i) {
      if (patterns_[i].matches(text)) ++counts[i];
    }
  }
}

}  // namespace dbengine
