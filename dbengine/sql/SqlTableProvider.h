// How a query opens the table named in its FROM clause. The database connection provides
// the engine's tables; tests and the fuzzer provide tables held in memory.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "dbengine/sql/SqlRowSource.h"

namespace dbengine {

class SqlTableProvider {
 public:
  virtual ~SqlTableProvider() = default;

  // A fresh scan of table `name`, positioned before its first row. Raises the engine error
  // that prevents opening it (30396 for a table that does not exist).
  virtual std::unique_ptr<SqlRowSource> openTable(std::string_view name) = 0;
};

// Tables of rows in memory, looked up without regard to case.
class SqlMemoryTableProvider : public SqlTableProvider {
 public:
  void addTable(std::string name, std::vector<SqlColumn> columns, std::vector<std::vector<SqlValue>> rows);
  std::unique_ptr<SqlRowSource> openTable(std::string_view name) override;

 private:
  struct Table {
    std::string name;
    std::vector<SqlColumn> columns;
    std::vector<std::vector<SqlValue>> rows;
  };
  std::vector<Table> tables_;
};

}  // namespace dbengine
