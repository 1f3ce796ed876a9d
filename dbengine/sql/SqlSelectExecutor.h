// Runs a parsed SELECT over one table: one scan in full-scan order, the WHERE condition on
// each row, then COUNT or a stable ORDER BY. The result is a snapshot held in memory.
#pragma once

#include <vector>

#include "dbengine/sql/SqlCollation.h"
#include "dbengine/sql/SqlRowSource.h"
#include "dbengine/sql/SqlStatement.h"
#include "dbengine/sql/SqlValue.h"

namespace dbengine {

struct SqlResultSet {
  std::vector<SqlColumn> columns;
  std::vector<std::vector<SqlValue>> rows;
};

class SqlSelectExecutor {
 public:
  // Field type code of COUNT's 32-bit integer column.
  static constexpr int kCountAdvancedType = 7;

  // Raises 10305 (select list), 30197 (WHERE), 30195 (ORDER BY) for unknown columns and 30044
  // or 30120 for type errors, all before reading the first row. `source` must be unread.
  static SqlResultSet execute(const SqlSelectStatement& statement, SqlRowSource& source,
                              const SqlCollation& collation);
};

}  // namespace dbengine
