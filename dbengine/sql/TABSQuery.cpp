// Query lifecycle: parse, open the table, execute into a snapshot, walk it.
#include "dbengine/sql/TABSQuery.h"

#include <stdexcept>

#include "dbengine/base/ErrorTable.h"
#include "dbengine/sql/DatabaseTables.h"
#include "dbengine/sql/SqlCondition.h"
#include "dbengine/sql/SqlLikeCounter.h"
#include "dbengine/sql/SqlParser.h"

namespace dbengine {

namespace {

constexpr int kInMemory = 0;  // queries of the reader always run on the disk database

}  // namespace

// The cast picks the raw-pointer overload, since a bare nullptr would match both SetTables
// overloads.
void TABSQuery::SetDatabase(TABSDatabase* database) {
  if (database) {
    SetTables(makeDatabaseTables(*database));
  } else {
    SetTables(static_cast<SqlTableProvider*>(nullptr));
  }
}

// Close releases the result and row source before the provider is replaced; a caller-owned
// provider is not taken over.
void TABSQuery::SetTables(SqlTableProvider* tables) {
  Close();
  ownedTables_.reset();
  tables_ = tables;
}

void TABSQuery::SetTables(std::unique_ptr<SqlTableProvider> tables) {
  Close();
  ownedTables_ = std::move(tables);
  tables_ = ownedTables_.get();
}

// Parsing, opening and executing all work on locals, and members are assigned only after every
// step succeeds. Errors from openTable are wrapped as kQueryOpenTable with the table name and
// inner message; parser and executor errors pass through as raised.
void TABSQuery::Open() {
  Close();
  if (!tables_) raiseError(ErrorCode::kDatabaseNotOpened);
  const SqlSelectStatement statement = SqlParser::parse(SQL);
  std::unique_ptr<SqlRowSource> source;
  try {
    source = tables_->openTable(statement.tableName);
  } catch (const EABSException& e) {
    raiseError(ErrorCode::kQueryOpenTable, {statement.tableName, kInMemory, e.message()});
  }
  SqlResultSet result =
      SqlSelectExecutor::execute(statement, *source, collation_ ? *collation_ : SqlCollation::userDefault());

  // Nothing above changed the query: an error leaves it closed.
  source_ = std::move(source);
  result_ = std::move(result);
  fields_.reserve(result_.columns.size());
  // Each field keeps a reference to this query and its column index, so it reads whichever row is
  // current.
  for (size_t i = 0; i < result_.columns.size(); ++i) fields_.emplace_back(*this, i, result_.columns[i]);
  active_ = true;
  // Positions on row 0, or sets Eof at once for an empty result.
  First();
}

// Uses its own row source and never touches the open result, row or fields.
std::vector<int64_t> TABSQuery::CountLikeMatches(std::string_view table, std::string_view column,
                                                 const std::vector<std::u16string>& patterns) const {
  if (!tables_) raiseError(ErrorCode::kDatabaseNotOpened);
  const SqlCollation& collation = collation_ ? *collation_ : SqlCollation::userDefault();
  SqlLikeCounter counter(patterns, collation);
  std::unique_ptr<SqlRowSource> source;
  try {
    source = tables_->openTable(table);
  } catch (const EABSException& e) {
    raiseError(ErrorCode::kQueryOpenTable, {std::string(table), kInMemory, e.message()});
  }
  // One counter per pattern, all starting at zero; countRows adds into them during a single scan.
  std::vector<int64_t> counts(patterns.size(), 0);
  counter.countRows(*source, column, counts);
  return counts;
}

// Leaves the state of a new query, and calling it again changes nothing.
void TABSQuery::Close() {
  active_ = false;
  fields_.clear();
  result_ = {};
  source_.reset();
  row_ = 0;
  eof_ = true;
}

// The message carries the index as decimal text.
const TABSQueryField& TABSQuery::Fields(size_t index) const {
  if (index >= fields_.size()) raiseError(ErrorCode::kFieldNotFound, {std::to_string(index)});
  return fields_[index];
}

const TABSQueryField* TABSQuery::FindField(std::string_view name) const {
  const auto index = findColumn(result_.columns, name);
  // findColumn indexes the result columns, which are in the same order as fields_. While closed
  // the columns are empty, so any name gives nullptr.
  return index ? &fields_[*index] : nullptr;
}

const TABSQueryField& TABSQuery::FieldByName(std::string_view name) const {
  const TABSQueryField* field = FindField(name);
  if (!field) raiseError(ErrorCode::kFieldNotFound, {name});
  return *field;
}

std::unique_ptr<TABSCompressedBLOBStream> TABSQuery::CreateBlobStream(const TABSQueryField& field,
                                                                      TABSBlobStreamMode mode) const {
  // The mode is checked before the field's type, so a write request raises 10107 even for a
  // non-BLOB field.
  if (mode != TABSBlobStreamMode::bmRead) raiseError(ErrorCode::kDatasetReadOnly);
  if (!field.IsBlob())
    throw std::logic_error("TABSQuery: field '" + field.FieldName() + "' is not a BLOB field");
  const SqlValue& value = currentValue(field.Index());
  if (value.kind() == SqlValue::Kind::kBlob) return value.asBlob()->openStream();
  // NULL, or no current row, yields a stream over an empty in-memory BLOB.
  return SqlMemoryBlob({}).openStream();
}

const SqlValue& TABSQuery::currentValue(size_t index) const {
  static const SqlValue kNull;
  // A reference to one static NULL covers an empty result (row_ 0 with no rows) and an index past
  // the row's values.
  if (row_ >= result_.rows.size() || index >= result_.rows[row_].size()) return kNull;
  return result_.rows[row_][index];
}

}  // namespace dbengine
