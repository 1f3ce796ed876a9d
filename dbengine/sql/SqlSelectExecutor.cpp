// Select-list and ORDER BY resolution, the scan, COUNT and the stable sort.
#include "dbengine/sql/SqlSelectExecutor.h"

#include <algorithm>

#include "dbengine/base/ErrorTable.h"
#include "dbengine/sql/SqlComparer.h"
#include "dbengine/sql/SqlCondition.h"

namespace dbengine {

namespace {

struct SortKey {
  size_t column;  // table column
  bool descending;
};

struct Counter {
  std::optional<size_t> column;  // counts non-NULL values of it; unset counts rows
  int32_t count = 0;
};

// '*' expands to every column in definition order, items may repeat a column, and names resolve
// case-insensitively; an unknown one raises kQueryCannotFindField.
std::vector<size_t> resolveSelectList(const SqlSelectStatement& statement,
                                      const std::vector<SqlColumn>& columns) {
  std::vector<size_t> selected;
  for (const SqlSelectItem& item : statement.items) {
    if (item.kind == SqlSelectItem::Kind::kAllColumns) {
      for (size_t i = 0; i < columns.size(); ++i) selected.push_back(i);
    } else {
      const auto column = findColumn(columns, item.expression.text);
      if (!column) raiseError(ErrorCode::kQueryCannotFindField, {item.expression.text});
      selected.push_back(*column);
    }
  }
  return selected;
}

std::vector<SortKey> resolveOrderBy(const SqlSelectStatement& statement,
                                    const std::vector<SqlColumn>& columns,
                                    const std::vector<size_t>& selected) {
  std::vector<SortKey> keys;
  for (const SqlOrderItem& item : statement.orderBy) {
    std::optional<size_t> column;
    if (item.columnNumber) {
      // A number names a result column; an aggregate row has nothing to sort.
      const int64_t number = *item.columnNumber;
      // In an aggregate query an in-range number is dropped because the single result row has
      // nothing to sort; it is checked against the item count since selected is empty there.
      if (statement.isAggregate() && number >= 1 && static_cast<uint64_t>(number) <= statement.items.size())
        continue;
      // Numbers are 1-based into the select list. Example: in "SELECT b, a FROM t ORDER BY 2",
      // number 2 gives selected[1], a's table column; an out-of-range number leaves column unset
      // and raises below.
      if (number >= 1 && static_cast<uint64_t>(number) <= selected.size()) column = selected[number - 1];
    } else {
      column = findColumn(columns, item.name);
    }
    if (!column) raiseError(ErrorCode::kOrderColumnNotFound, {item.name});
    // Comparing the type with itself raises before the scan when the column's type cannot be
    // ordered at all.
    SqlComparer::checkComparable(columns[*column].type, columns[*column].type);
    keys.push_back({*column, item.descending});
  }
  return keys;
}

std::vector<Counter> resolveCounters(const SqlSelectStatement& statement,
                                     const std::vector<SqlColumn>& columns) {
  std::vector<Counter> counters;
  for (const SqlSelectItem& item : statement.items) {
    Counter counter;
    // COUNT(*) and COUNT of a literal leave column unset and count every qualifying row;
    // COUNT(column) counts only its non-NULL values.
    if (!item.countAll && item.expression.kind == SqlExpression::Kind::kColumn) {
      counter.column = findColumn(columns, item.expression.text);
      if (!counter.column) raiseError(ErrorCode::kQueryCannotFindField, {item.expression.text});
    }
    counters.push_back(counter);
  }
  return counters;
}

SqlResultSet countRows(const SqlSelectStatement& statement, SqlRowSource& source,
                       const SqlCondition& condition) {
  std::vector<Counter> counters = resolveCounters(statement, source.columns());
  while (source.next()) {
    // Only kTrue rows count; kUnknown is excluded like kFalse.
    if (condition.evaluate(source) != SqlTruth::kTrue) continue;
    for (Counter& counter : counters) {
      if (!counter.column || !source.value(*counter.column).isNull()) ++counter.count;
    }
  }
  SqlResultSet result;
  std::vector<SqlValue> row;
  // One row is always returned, holding zeros when no row qualified.
  for (size_t i = 0; i < counters.size(); ++i) {
    result.columns.push_back(
        {statement.items[i].caption, SqlColumnType::kInteger, SqlSelectExecutor::kCountAdvancedType, 0});
    row.push_back(SqlValue::integer(counters[i].count));
  }
  result.rows.push_back(std::move(row));
  return result;
}

// A predicate `column = integer` (either way round) lets a source that knows where the rows
// with that value are skip the scan; the condition is still tested on what it delivers.
void narrowToId(const SqlSelectStatement& statement, SqlRowSource& source) {
  using Kind = SqlExpression::Kind;
  // The first predicate whose seek the source accepts wins and later ones are not tried; names
  // were already checked by the condition's constructor, which runs first.
  for (const SqlPredicate& predicate : statement.where) {
    if (predicate.kind != SqlPredicate::Kind::kEqual) continue;
    const bool columnLeft = predicate.left.kind == Kind::kColumn && predicate.right.kind == Kind::kInteger;
    const bool columnRight = predicate.right.kind == Kind::kColumn && predicate.left.kind == Kind::kInteger;
    if (!columnLeft && !columnRight) continue;
    const SqlExpression& column = columnLeft ? predicate.left : predicate.right;
    const SqlExpression& value = columnLeft ? predicate.right : predicate.left;
    const auto index = findColumn(source.columns(), column.text);
    if (index && source.seekId(*index, value.integer)) return;
  }
}

}  // namespace

// The select list, condition and ORDER BY are all resolved, and raise on errors, before narrowToId
// and the scan read anything; aggregate queries skip the select list.
SqlResultSet SqlSelectExecutor::execute(const SqlSelectStatement& statement, SqlRowSource& source,
                                        const SqlCollation& collation) {
  const std::vector<SqlColumn>& columns = source.columns();
  const std::vector<size_t> selected =
      statement.isAggregate() ? std::vector<size_t>{} : resolveSelectList(statement, columns);
  const SqlCondition condition(statement.where, columns, collation);
  const std::vector<SortKey> keys = resolveOrderBy(statement, columns, selected);
  narrowToId(statement, source);
  if (statement.isAggregate()) return countRows(statement, source, condition);

  SqlResultSet result;
  for (size_t column : selected) result.columns.push_back(columns[column]);
  // Sort keys travel with each row until the sort; memo keys are read as text once.
  std::vector<std::vector<SqlValue>> sortValues;
  while (source.next()) {
    if (condition.evaluate(source) != SqlTruth::kTrue) continue;
    std::vector<SqlValue> row;
    row.reserve(selected.size());
    for (size_t column : selected) row.push_back(source.value(column));
    result.rows.push_back(std::move(row));
    if (!keys.empty()) {
      std::vector<SqlValue> rowKeys;
      for (const SortKey& key : keys) {
        // Keys are read through readAsText so memo columns compare as text, and kept apart from
        // the row because a key column need not be selected.
        rowKeys.push_back(SqlCondition::readAsText(source, key.column, columns[key.column].type));
      }
      sortValues.push_back(std::move(rowKeys));
    }
  }
  if (keys.empty()) return result;

  const SqlComparer comparer(collation);
  // Sorting indices keeps sortValues and rows aligned; the rows are then moved into their new
  // order.
  std::vector<size_t> order(result.rows.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Stable, so rows with equal keys keep their full-scan order. NULL sorts before any value.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    for (size_t k = 0; k < keys.size(); ++k) {
      const SqlValue& left = sortValues[a][k];
      const SqlValue& right = sortValues[b][k];
      int relation = 0;
      if (left.isNull() || right.isNull()) {
        // NULL is lower than any value before the direction applies, so descending puts NULL last.
        // Example: keys NULL, 3, 1 give NULL, 1, 3 ascending and 3, 1, NULL descending.
        relation = left.isNull() == right.isNull() ? 0 : (left.isNull() ? -1 : 1);
      } else {
        relation = comparer.compare(left, right);
      }
      if (relation != 0) return keys[k].descending ? relation > 0 : relation < 0;
    }
    return false;
  });
  std::vector<std::vector<SqlValue>> sorted;
  sorted.reserve(order.size());
  for (size_t i : order) sorted.push_back(std::move(result.rows[i]));
  result.rows = std::move(sorted);
  return result;
}

}  // namespace dbengine
