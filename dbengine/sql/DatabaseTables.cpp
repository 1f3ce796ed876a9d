// Opening engine tables for queries.
#include "dbengine/sql/DatabaseTables.h"

#include "dbengine/sql/TableRowSource.h"

namespace dbengine {

// Each call makes a fresh TABSTable that shares the database's table-file cache. The name must be
// set before Open, and Open's errors leave this method before any row source exists.
std::unique_ptr<SqlRowSource> DatabaseTables::openTable(std::string_view name) {
  TableOpenOptions options;
  options.FileCache = database_->Data().TableFiles();
  auto table = std::make_unique<TABSTable>(database_->PageManager(), database_->TableList(), options);
  table->TableName = std::string(name);
  table->Open();
  // The row source takes ownership of the table and uses the database's location maps.
  return std::make_unique<TableRowSource>(database_->PageManager(), std::move(table),
                                          database_->Data().LocationMaps());
}

std::unique_ptr<SqlTableProvider> makeDatabaseTables(TABSDatabase& database) {
  return std::make_unique<DatabaseTables>(database);
}

}  // namespace dbengine
