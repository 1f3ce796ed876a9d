// The parsed form of a SELECT statement of the query subset: one table, a list of predicates
// joined by AND, COUNT aggregates and ORDER BY.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dbengine {

// Where a piece of the statement was written, for messages.
struct SqlPosition {
  int line = 1;
  int column = 1;
};

// An operand: a column name or a literal.
struct SqlExpression {
  enum class Kind { kColumn, kInteger, kFloat, kString };
  Kind kind = Kind::kColumn;
  std::string text;  // column name as written, or the literal's text (strings without quotes)
  int64_t integer = 0;
  double real = 0;
  SqlPosition position;
};

struct SqlPredicate {
  enum class Kind { kEqual, kLike };
  Kind kind = Kind::kEqual;
  SqlExpression left;
  SqlExpression right;             // the pattern for LIKE
  std::optional<char32_t> escape;  // LIKE ... ESCAPE 'c'
  SqlPosition position;
};

struct SqlSelectItem {
  enum class Kind { kAllColumns, kColumn, kCount };
  Kind kind = Kind::kColumn;
  SqlExpression expression;  // the column, or COUNT's argument unless countAll
  bool countAll = false;     // COUNT(*)
  std::string caption;       // the result column's name for COUNT
};

struct SqlOrderItem {
  std::optional<int64_t> columnNumber;  // ORDER BY n: the n-th result column (1-based)
  std::string name;                     // ORDER BY name, or the number's text
  bool descending = false;
  SqlPosition position;
};

struct SqlSelectStatement {
  std::vector<SqlSelectItem> items;
  std::string tableName;
  std::vector<SqlPredicate> where;  // all joined by AND; empty = every row
  std::vector<SqlOrderItem> orderBy;

  bool isAggregate() const { return !items.empty() && items.front().kind == SqlSelectItem::Kind::kCount; }
};

}  // namespace dbengine
