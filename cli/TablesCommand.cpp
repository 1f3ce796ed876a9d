// `qvt tables FILE`: the table directory in stored order with each table's start pages.
#include <iomanip>
#include <iostream>

#include "base/text/CodePage.h"
#include "cli/BookOpener.h"
#include "cli/CliSupport.h"
#include "cli/CommandRegistry.h"
#include "dbengine/table/TABSTable.h"

namespace {

// The table's record count as the engine reports it; null when the table cannot be opened, so
// one damaged table does not hide the others.
nlohmann::json recordCount(const dbengine::TABSDatabase& database, const std::string& tableName) {
  // Each call opens its own table object on the database's page manager and table list. Only
  // EABSException is turned into null; other exceptions still end the command.
  try {
    dbengine::TABSTable table(database.PageManager(), database.TableList());
    table.TableName = tableName;
    table.Open();
    return table.RecordCount();
  } catch (const dbengine::EABSException&) {
    return nullptr;
  }
}

struct TablesOptions {
  qvt::BookOptions book;
  bool json = false;
};

int runTables(const TablesOptions& options) {
  auto database = qvt::openBook(options.book);
  dbengine::TABSTableListFile& list = database->TableList();
  // The directory must be loaded before its items are read.
  list.Load();
  nlohmann::json tables = nlohmann::json::array();
  for (const auto& item : list.Items()) {
    // The JSON array is built once and feeds both output forms. Table names are converted from the
    // 8-bit form to UTF-8.
    tables.push_back({{"name", text::ansiToUtf8(item.TableName)},
                      {"tableId", item.TableID},
                      {"metadataPage", item.MetaDataFilePageNo},
                      {"mostUpdatedPage", item.MostUpdatedFilePageNo},
                      {"locksPage", item.LocksFilePageNo},
                      {"recordCount", recordCount(*database, item.TableName)}});
  }
  if (options.json) {
    qvt::printJson(tables);
    return qvt::kExitOk;
  }
  // The header widths match the setw values of the rows below.
  std::cout << std::left << std::setw(24) << "Name" << std::right << std::setw(8) << "Id" << std::setw(10)
            << "Metadata" << std::setw(13) << "MostUpdated" << std::setw(8) << "Locks" << std::setw(9)
            << "Records"
            << "\n";
  for (const auto& table : tables) {
    // A table whose count could not be read shows "?" in the Records column.
    std::cout << std::left << std::setw(24) << table["name"].get<std::string>() << std::right << std::setw(8)
              << table["tableId"].get<int>() << std::setw(10) << table["metadataPage"].get<int>()
              << std::setw(13) << table["mostUpdatedPage"].get<int>() << std::setw(8)
              << table["locksPage"].get<int>() << std::setw(9)
              << (table["recordCount"].is_null() ? std::string("?")
                                                 : std::to_string(table["recordCount"].get<int>()))
              << "\n";
  }
  // The total counts directory entries, with "table" only for exactly one.
  std::cout << tables.size() << (tables.size() == 1 ? " table\n" : " tables\n");
  return qvt::kExitOk;
}

qvt::RegisterCommand tablesCommand(
    "tables", "List the tables of FILE in stored order", [](CLI::App& command) {
      auto options = std::make_shared<TablesOptions>();
      qvt::addBookOptions(command, options->book);
      command.add_flag("--json", options->json, "Print [{\"name\", \"tableId\", \"metadataPage\", ...}]");
      return
          [options] { return qvt::runReporting(options->json, [options] { return runTables(*options); }); };
    });

}  // namespace
