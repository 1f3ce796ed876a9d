// A WHERE clause bound to a table's columns: predicates joined by AND under three-valued
// logic. Binding resolves names and checks types once, so a bad statement fails before the
// first row is read.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dbengine/sql/LikePattern.h"
#include "dbengine/sql/SqlCollation.h"
#include "dbengine/sql/SqlComparer.h"
#include "dbengine/sql/SqlRowSource.h"
#include "dbengine/sql/SqlStatement.h"

namespace dbengine {

enum class SqlTruth { kFalse, kUnknown, kTrue };

class SqlCondition {
 public:
  // Raises 30197 for an unknown column, 30044 for operands without a common type and 30120
  // for LIKE on something that is not text. `collation` must outlive the condition.
  SqlCondition(const std::vector<SqlPredicate>& predicates, const std::vector<SqlColumn>& columns,
               const SqlCollation& collation);

  // Evaluates the condition on the source's current row.
  SqlTruth evaluate(SqlRowSource& row) const;

  // The value of column `column` of the current row, with memo BLOBs read as wide text.
  static SqlValue readAsText(SqlRowSource& row, size_t column, SqlColumnType type);

  // The code points LIKE matches for column `column` (of `type`) of the current row: a memo is
  // decoded straight from its BLOB bytes (`scratch` is reused), NULL gives empty text.
  static void likeText(SqlRowSource& row, size_t column, SqlColumnType type, std::vector<uint8_t>& scratch,
                       std::u32string& out);
  // The code points of a pattern given as a string literal's wide text.
  static std::u32string likePatternText(std::u16string_view literal);

 private:
  struct Operand {
    std::optional<size_t> column;  // unset for a literal
    SqlColumnType type = SqlColumnType::kInteger;
    SqlValue constant;
  };
  struct Term {
    SqlPredicate::Kind kind;
    Operand left;
    Operand right;
    std::optional<char32_t> escape;
    std::optional<LikePattern> pattern;  // compiled once when the pattern is a literal
  };

  Operand bind(const SqlExpression& expression, const std::vector<SqlColumn>& columns) const;
  SqlValue valueOf(const Operand& operand, SqlRowSource& row) const;
  SqlTruth evaluateTerm(const Term& term, SqlRowSource& row) const;
  std::u32string_view likeValueText(const Operand& operand, SqlRowSource& row) const;

  std::vector<Term> terms_;
  const SqlCollation* collation_;
  SqlComparer comparer_;
  // Reused by every row's LIKE; a condition belongs to one query run on one thread.
  mutable std::vector<uint8_t> scratchBytes_;
  mutable std::u32string scratchText_;
};

// Index of the first column whose upper-cased name equals upper-cased `name`.
std::optional<size_t> findColumn(const std::vector<SqlColumn>& columns, std::string_view name);

}  // namespace dbengine
