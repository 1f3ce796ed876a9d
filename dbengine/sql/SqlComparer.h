// Brings two operands to a common type and compares them: integers and floats numerically,
// dates and date-times by day then milliseconds, Booleans false before true, 8-bit and wide
// text with the locale collation (each up to its terminator), bytes by their raw values.
#pragma once

#include "dbengine/sql/SqlCollation.h"
#include "dbengine/sql/SqlValue.h"

namespace dbengine {

class SqlComparer {
 public:
  // Raises 30044 when values of these two types cannot be compared.
  static void checkComparable(SqlColumnType left, SqlColumnType right);

  explicit SqlComparer(const SqlCollation& collation) : collation_(&collation) {}

  // Orders two non-NULL values of comparable types; memo values must already be text.
  // Negative, zero or positive like strcmp.
  int compare(const SqlValue& left, const SqlValue& right) const;

 private:
  const SqlCollation* collation_;
};

}  // namespace dbengine
