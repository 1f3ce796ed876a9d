// In-memory tables for queries.
#include "dbengine/sql/SqlTableProvider.h"

#include <cctype>

#include "dbengine/base/ErrorTable.h"

namespace dbengine {

namespace {

// Compares byte by byte after toupper, so "Orders" matches "ORDERS"; strings of different length
// never match.
bool sameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace

// A second table with an already used name is still appended, and openTable then finds the first
// one added.
void SqlMemoryTableProvider::addTable(std::string name, std::vector<SqlColumn> columns,
                                      std::vector<std::vector<SqlValue>> rows) {
  tables_.push_back({std::move(name), std::move(columns), std::move(rows)});
}

// Each call returns a new row source over the stored columns and rows; when no name matches, it
// raises kTableNotExists with the name as asked.
std::unique_ptr<SqlRowSource> SqlMemoryTableProvider::openTable(std::string_view name) {
  for (const Table& table : tables_) {
    if (sameText(table.name, name)) return std::make_unique<SqlMemoryRowSource>(table.columns, table.rows);
  }
  raiseError(ErrorCode::kTableNotExists, {name});
}

}  // namespace dbengine
