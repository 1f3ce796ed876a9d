// `qvt schema FILE TABLE`: a table's field and index definitions as stored in its metadata.
#include <iomanip>
#include <iostream>

#include "base/text/CodePage.h"
#include "cli/BookOpener.h"
#include "cli/CliSupport.h"
#include "cli/CommandRegistry.h"
#include "dbengine/table/TABSTable.h"

namespace {

struct SchemaOptions {
  qvt::BookOptions book;
  std::string table;
  bool json = false;
};

nlohmann::json describe(const dbengine::TABSTableMetadata& meta) {
  nlohmann::json fields = nlohmann::json::array();
  for (const auto& f : meta.Fields) {
    // BLOB settings exist only for BLOB fields; others report 0 for all three.
    const bool blob = f.IsBlob();
    fields.push_back({{"name", text::ansiToUtf8(f.Name)},
                      {"baseType", static_cast<int>(f.BaseFieldType)},
                      {"advancedType", static_cast<int>(f.AdvancedFieldType)},
                      {"size", f.FieldSize},
                      {"blobCompression", blob ? static_cast<int>(f.BLOBCompressionAlgorithm) : 0},
                      {"blobCompressionMode", blob ? f.BLOBCompressionMode : 0},
                      {"blobBlockSize", blob ? f.BLOBBlockSize : 0}});
  }
  nlohmann::json indexes = nlohmann::json::array();
  for (const auto& index : meta.Indexes) {
    nlohmann::json columns = nlohmann::json::array();
    for (const auto& column : index.Columns) columns.push_back(text::ansiToUtf8(column.FieldName));
    indexes.push_back({{"name", text::ansiToUtf8(index.Name)},
                       {"primary", index.Primary},
                       {"unique", index.Unique},
                       {"columns", columns}});
  }
  return {{"fields", fields}, {"indexes", indexes}};
}

int runSchema(const SchemaOptions& options) {
  auto database = qvt::openBook(options.book);
  dbengine::TABSDiskTableData table(database->PageManager(), database->TableList(), options.table);
  const auto schema = describe(table.Metadata());
  if (options.json) {
    qvt::printJson(schema);
    return qvt::kExitOk;
  }
  std::cout << std::left << std::setw(24) << "Field" << std::right << std::setw(6) << "Base" << std::setw(10)
            << "Advanced" << std::setw(8) << "Size" << std::setw(6) << "Comp" << std::setw(6) << "Mode"
            << std::setw(10) << "Block"
            << "\n";
  for (const auto& f : schema["fields"]) {
    std::cout << std::left << std::setw(24) << f["name"].get<std::string>() << std::right << std::setw(6)
              << f["baseType"].get<int>() << std::setw(10) << f["advancedType"].get<int>() << std::setw(8)
              << f["size"].get<int>() << std::setw(6) << f["blobCompression"].get<int>() << std::setw(6)
              << f["blobCompressionMode"].get<int>() << std::setw(10) << f["blobBlockSize"].get<int>()
              << "\n";
  }
  for (const auto& index : schema["indexes"]) {
    std::cout << "index " << index["name"].get<std::string>()
              << (index["primary"].get<bool>() ? " primary" : "")
              << (index["unique"].get<bool>() ? " unique" : "") << " (";
    const char* separator = "";
    for (const auto& column : index["columns"])
      std::cout << separator << column.get<std::string>(), separator = ", ";
    std::cout << ")\n";
  }
  return qvt::kExitOk;
}

qvt::RegisterCommand schemaCommand(
    "schema", "Show the fields and indexes of TABLE in FILE", [](CLI::App& command) {
      auto options = std::make_shared<SchemaOptions>();
      qvt::addBookOptions(command, options->book);
      command.add_option("TABLE", options->table, "Table name (any letter case)")->required();
      command.add_flag("--json", options->json, "Print {\"fields\": [...], \"indexes\": [...]}");
      return
          [options] { return qvt::runReporting(options->json, [options] { return runSchema(*options); }); };
    });

}  // namespace
