// TABSQuery: runs one SELECT of the query subset and holds its result as a snapshot until
// Close. Set the connection and SQL, Open, then walk the rows with First/Next/Eof and read
// them through Fields / FieldByName. Reuse by Close, new SQL, Open.
//
// Errors leave the query closed and the connection usable. Not thread-safe: one thread at a
// time. BLOB values of the result stay readable while the query is open.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dbengine/database/TABSDatabase.h"
#include "dbengine/sql/SqlCollation.h"
#include "dbengine/sql/SqlSelectExecutor.h"
#include "dbengine/sql/SqlTableProvider.h"
#include "dbengine/sql/TABSQueryField.h"
#include "dbengine/table/TABSTable.h"

namespace dbengine {

class TABSQuery {
 public:
  TABSQuery() = default;
  // The query runs on `database` (the component's DatabaseName); it must outlive the query.
  explicit TABSQuery(TABSDatabase& database) { SetDatabase(&database); }
  // Tables from elsewhere (memory); `tables` must outlive the query.
  explicit TABSQuery(SqlTableProvider& tables) : tables_(&tables) {}
  explicit TABSQuery(std::unique_ptr<SqlTableProvider> tables) { SetTables(std::move(tables)); }
  ~TABSQuery() = default;
  TABSQuery(const TABSQuery&) = delete;
  TABSQuery& operator=(const TABSQuery&) = delete;

  // The statement text; read at Open.
  std::string SQL;
  // The query never hands out editable rows.
  static constexpr bool RequestLive = false;

  // Where FROM tables come from: the connection the query runs on. Closes the query.
  void SetDatabase(TABSDatabase* database);
  void SetTables(SqlTableProvider* tables);
  void SetTables(std::unique_ptr<SqlTableProvider> tables);
  // String comparisons use the user's locale unless a collation is set (it must outlive the query).
  void SetCollation(const SqlCollation* collation) { collation_ = collation; }

  // Parses and runs SQL. Raises the parser's errors, 10303 when the table cannot be opened
  // (its message carries the inner error), and the name and type errors of the statement.
  void Open();
  void Close();
  bool Active() const { return active_; }

  // Moves like a dataset: Next past the last row sets Eof and stays on the last row; an
  // empty result is Eof at once with no current row (every field reads NULL).
  void First() {
    row_ = 0;
    eof_ = result_.rows.empty();
  }
  void Next() {
    if (row_ + 1 < result_.rows.size()) {
      ++row_;
    } else {
      eof_ = true;
    }
  }
  bool Eof() const { return eof_; }
  int RecordCount() const { return static_cast<int>(result_.rows.size()); }
  int RecNo() const { return static_cast<int>(row_) + 1; }

  size_t FieldCount() const { return fields_.size(); }
  // Raises 30197 when `index` is past the last field.
  const TABSQueryField& Fields(size_t index) const;
  // Names are matched without regard to case; raises 30197 "Field '%s' not found".
  const TABSQueryField& FieldByName(std::string_view name) const;
  const TABSQueryField* FindField(std::string_view name) const;

  // A stream over the BLOB, memo or wide-memo value of `field` at the current row (empty for
  // NULL or when there is no row). It stays valid while the query is open; reading it after
  // Close is not allowed. bmWrite and bmReadWrite raise 10107: results are read-only.
  // Asking for a field that is not a BLOB type is a programming error (std::logic_error).
  std::unique_ptr<TABSCompressedBLOBStream> CreateBlobStream(
      const TABSQueryField& field, TABSBlobStreamMode mode = TABSBlobStreamMode::bmRead) const;

  // For each pattern p, what "select count(*) from `table` where `column` like 'p'" would give
  // (p as a literal's wide text), counted in one scan of the table on this query's tables and
  // collation. Raises as Open does for the table and 30197 for the column. Leaves the query as
  // it was.
  std::vector<int64_t> CountLikeMatches(std::string_view table, std::string_view column,
                                        const std::vector<std::u16string>& patterns) const;

  // The value of result column `index` at the current row; NULL when there is no row.
  const SqlValue& currentValue(size_t index) const;

 private:
  SqlTableProvider* tables_ = nullptr;
  std::unique_ptr<SqlTableProvider> ownedTables_;
  const SqlCollation* collation_ = nullptr;

  bool active_ = false;
  // Kept open with the result: BLOB values read through it.
  std::unique_ptr<SqlRowSource> source_;
  SqlResultSet result_;
  std::vector<TABSQueryField> fields_;
  size_t row_ = 0;
  bool eof_ = true;
};

}  // namespace dbengine
