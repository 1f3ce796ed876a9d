// Counts, in one scan of a table, the rows whose text column matches each of several LIKE
// patterns: what "select count(*) from T where C like 'p'" gives for every p, with the
// column's value read and decoded once per row instead of once per pattern. Values, patterns
// and the collation follow the same rules as a WHERE clause's LIKE (SqlCondition).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dbengine/sql/LikeInfixAutomaton.h"
#include "dbengine/sql/LikePattern.h"
#include "dbengine/sql/SqlCollation.h"
#include "dbengine/sql/SqlRowSource.h"

namespace dbengine {

class SqlLikeCounter {
 public:
  // `patterns` as the wide text of string literals, without an escape character. `collation`
  // must outlive the counter.
  SqlLikeCounter(const std::vector<std::u16string>& patterns, const SqlCollation& collation);

  // Adds to counts[i] (resized to the pattern count if smaller) the rows of the unread
  // `source` whose `column` matches pattern i. Raises 30197 when there is no such column.
  void countRows(SqlRowSource& source, std::string_view column, std::vector<int64_t>& counts);

 private:
  std::vector<LikePattern> patterns_;
  // The literal "%infix%" patterns, matched together in one pass over each value; every other
  // pattern (or all, when the automaton could not be built) is matched on its own.
  std::vector<size_t> infixPatterns_;  // automaton infix -> pattern
  std::vector<size_t> otherPatterns_;
  std::optional<LikeInfixAutomaton> infixes_;
};

}  // namespace dbengine
