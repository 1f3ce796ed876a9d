// What the query engine reads a table through: its columns, and its rows one at a time in
// full-scan order. The engine's table cursor is adapted to it; tests use rows in memory.
#pragma once

#include <cstddef>
#include <vector>

#include "dbengine/sql/SqlValue.h"

namespace dbengine {

class SqlRowSource {
 public:
  virtual ~SqlRowSource() = default;

  // The table's fields in definition order.
  virtual const std::vector<SqlColumn>& columns() const = 0;

  // Moves to the next row (the first one on the first call); false when there is none left.
  virtual bool next() = 0;

  // A field of the current row. BLOB columns give a SqlBlob that stays readable after next().
  virtual SqlValue value(size_t column) = 0;

  // Before the first next(): limits the scan to the rows whose integer `column` equals `id`,
  // when the source knows where they are without scanning; true when it did. The rows still
  // come in scan order and the caller still tests its condition on them.
  virtual bool seekId(size_t column, int64_t id) {
    (void)column, (void)id;
    return false;
  }

  // The BLOB of `column` on the current row into `out` (reusing its capacity); false for NULL.
  // What LIKE on a memo calls once per row, so sources may skip making a SqlBlob.
  virtual bool readBlob(size_t column, std::vector<uint8_t>& out) {
    const SqlValue blob = value(column);
    if (blob.kind() != SqlValue::Kind::kBlob) return false;
    blob.asBlob()->readInto(out);
    return true;
  }
};

// Rows held in memory, for tests and small fixed tables.
class SqlMemoryRowSource : public SqlRowSource {
 public:
  SqlMemoryRowSource(std::vector<SqlColumn> columns, std::vector<std::vector<SqlValue>> rows)
      : columns_(std::move(columns)), rows_(std::move(rows)) {}

  const std::vector<SqlColumn>& columns() const override { return columns_; }
  bool next() override { return ++row_ <= rows_.size(); }
  SqlValue value(size_t column) override { return rows_.at(row_ - 1).at(column); }

 private:
  std::vector<SqlColumn> columns_;
  std::vector<std::vector<SqlValue>> rows_;
  size_t row_ = 0;
};

}  // namespace dbengine
