// The tables of an open database as query row sources: how TABSQuery reads the connection.
#pragma once

#include <memory>

#include "dbengine/database/TABSDatabase.h"
#include "dbengine/sql/SqlTableProvider.h"

namespace dbengine {

class DatabaseTables : public SqlTableProvider {
 public:
  // `database` must outlive this provider; it may connect and disconnect meanwhile.
  explicit DatabaseTables(TABSDatabase& database) : database_(&database) {}

  // Opens a table cursor without an index (full-scan order). Raises 10459 when the database is
  // not connected, 30396 for an unknown table and the table's open errors.
  std::unique_ptr<SqlRowSource> openTable(std::string_view name) override;

 private:
  TABSDatabase* database_;
};

std::unique_ptr<SqlTableProvider> makeDatabaseTables(TABSDatabase& database);

}  // namespace dbengine
