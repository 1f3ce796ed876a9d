// `qvt schema` and the record counts of `qvt tables`, end to end on a built book.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "dbwriter/FieldFactory.h"
#include "dbwriter/TableWriter.h"
#include "tests/support/QvtRunner.h"

namespace {

using qvtest::CommandRun;

// unique and primary are both set from key, so an index is either a unique primary key or neither.
dbwriter::IndexSpec index(const char* name, bool key, std::vector<std::string> columns) {
  dbwriter::IndexSpec i;
  i.name = name, i.unique = key, i.primary = key, i.columns = std::move(columns);
  return i;
}

class SchemaCommand : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // One book per process, built once and shared by every test in the suite.
    book_ = new std::string(
        (std::filesystem::temp_directory_path() / ("qvt-schema-test-" + std::to_string(::getpid()) + ".qvt"))
            .string());
    dbwriter::DatabaseBuilder builder;
    const auto id = dbwriter::integerField("ID");
    const auto caption = dbwriter::stringField("Caption", 255);
    auto data = dbwriter::blobField("RVFData");
    // These three values come back as blobCompression, blobCompressionMode and blobBlockSize in
    // the schema JSON.
    data.blob = {1, 1, 102400};
    dbwriter::TableWriter items(builder, "Items", {id, caption, data});
    items.addIndex(index("PK_Items", true, {"ID"}));
    items.addIndex(index("ByCaption", false, {"Caption", "ID"}));
    for (int i = 0; i < 30; ++i)
      items.addRecord({dbwriter::CellValue::integer(i), dbwriter::CellValue::text("c"), {}});
    items.finish();
    dbwriter::TableWriter empty(builder, "Empty", {id});
    // A table with no records checks that a count of zero is still listed.
    empty.finish();
    builder.saveTo(*book_);
  }
  static void TearDownTestSuite() {
    std::filesystem::remove(*book_);
    delete book_;
  }

  static CommandRun qvt(const std::string& arguments) { return qvtest::qvt(arguments); }
  static std::string* book_;
};

std::string* SchemaCommand::book_ = nullptr;

TEST_F(SchemaCommand, JsonListsFieldsWithTypeCodesAndIndexesWithColumns) {
  // The lower-case "items" still finds the table Items.
  const auto run = qvt("schema " + *book_ + " items --json");
  ASSERT_EQ(run.status, 0);
  const auto schema = nlohmann::json::parse(run.out);
  const nlohmann::json expectedFields = nlohmann::json::parse(R"([
    {"name": "ID", "baseType": 7, "advancedType": 7, "size": 0,
     "blobCompression": 0, "blobCompressionMode": 0, "blobBlockSize": 0},
    {"name": "Caption", "baseType": 3, "advancedType": 2, "size": 255,
     "blobCompression": 0, "blobCompressionMode": 0, "blobBlockSize": 0},
    {"name": "RVFData", "baseType": 18, "advancedType": 31, "size": 0,
     "blobCompression": 1, "blobCompressionMode": 1, "blobBlockSize": 102400}])");
  // Fields come back in definition order, each with all seven keys, including zeros for the fields
  // that are not blobs.
  EXPECT_EQ(schema["fields"], expectedFields);
  const nlohmann::json expectedIndexes = nlohmann::json::parse(R"([
    {"name": "PK_Items", "primary": true, "unique": true, "columns": ["ID"]},
    {"name": "ByCaption", "primary": false, "unique": false, "columns": ["Caption", "ID"]}])");
  EXPECT_EQ(schema["indexes"], expectedIndexes);
}

TEST_F(SchemaCommand, UnknownTableIsABookError) {
  const auto run = qvt("schema " + *book_ + " Nope --json");
  EXPECT_EQ(run.status, 1);
  // Even the error comes back as JSON on stdout, carrying code 30396 for the unknown table.
  EXPECT_EQ(nlohmann::json::parse(run.out)["error"]["code"], 30396);
  // Leaving out TABLE is a usage error with status 2.
  EXPECT_EQ(qvt("schema " + *book_).status, 2) << "TABLE is required";
}

TEST_F(SchemaCommand, TablesReportRecordCounts) {
  const auto run = qvt("tables " + *book_ + " --json");
  ASSERT_EQ(run.status, 0);
  const auto tables = nlohmann::json::parse(run.out);
  ASSERT_EQ(tables.size(), 2u);
  // Tables come back in the order they were written: Items, then Empty.
  EXPECT_EQ(tables[0]["recordCount"], 30);
  EXPECT_EQ(tables[1]["recordCount"], 0);
}

}  // namespace
