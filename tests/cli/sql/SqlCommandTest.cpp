// `qvt sql` end to end: a book with one column of every kind, the JSON value forms, the
// readable table, --blob-out and the exit codes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "dbwriter/FieldFactory.h"
#include "dbwriter/TableWriter.h"
#include "tests/support/QvtRunner.h"

namespace {

using qvtest::CommandRun;

using dbwriter::CellValue;
using dbwriter::FieldSpec;
using namespace dbwriter;
using enum dbengine::TABSBaseFieldType;
using enum dbengine::TABSAdvancedFieldType;

// Replaces a field's BLOB settings with zlibBlobs(), here for the graphic field Pic.
FieldSpec stored(FieldSpec f) {
  f.blob = zlibBlobs();
  return f;
}

class SqlCommand : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                     ("qvt-sql-test-" + std::to_string(::getpid())));
    std::filesystem::create_directories(*dir_);
    dbwriter::DatabaseBuilder builder;
    // One table, Kinds, with one column of each kind; this column order is the order the JSON
    // columns array is expected in.
    dbwriter::TableWriter table(
        builder, "Kinds",
        {integerField("I"), largeintField("L"), doubleField("F"), booleanField("B"),
         field("D", bftDate, aftDate), field("T", bftTime, aftTime), dateTimeField("DT"), guidField("G"),
         stringField("S", 20), wideStringField("W", 20), bytesField("Y", 4), blobField("Bin", zlibBlobs()),
         stored(field("Pic", bftBlob, aftGraphic)), memoField("M", zlibBlobs()),
         wideMemoField("WM", zlibBlobs())},
        1);
    // The first record fills every column. Date 736148 is expected back as 2016-07-03, and time
    // 81242553 ms as 22:34:02.553 (22 h is 79200000 ms, 34 min 2040000 ms, leaving 2553). S holds
    // the single bytes 0xE9 and 0x80, expected back as é and €.
    table.addRecord({CellValue::integer(-5), CellValue::integer(5000000000LL), CellValue::real(1.5),
                     CellValue::integer(1), CellValue::integer(736148), CellValue::integer(81242553),
                     CellValue::dateTime(736148, 81242553),
                     CellValue::text("{0A1B2C3D-0000-4000-8000-00AA00BB00CC}"),
                     CellValue::text("caf\xE9 \x80"), CellValue::wide(u"\u00fcber"),
                     CellValue::raw({0xDE, 0xAD, 0x01, 0x02}), CellValue::blob({'a', 'b', 'c'}),
                     CellValue::blob({}), CellValue::blob({'n', 0xE9}), CellValue::blob({'h', 0, 'i', 0})});
    table.addRecord({CellValue::integer(7), CellValue(), CellValue(), CellValue(), CellValue(), CellValue(),
                     CellValue(), CellValue(), CellValue(), CellValue(), CellValue(), CellValue(),
                     CellValue(), CellValue(), CellValue()});
    table.finish();
    builder.saveTo(book());
  }
  static void TearDownTestSuite() {
    std::filesystem::remove_all(*dir_);
    delete dir_;
  }

  static std::string book() { return (*dir_ / "kinds.qvt").string(); }

  // Statements here hold no single quote, so single-quoting them for the shell is enough.
  static CommandRun qvt(const std::string& arguments) { return qvtest::qvt(arguments); }
  static std::filesystem::path* dir_;
};

std::filesystem::path* SqlCommand::dir_ = nullptr;

TEST_F(SqlCommand, PrintsEveryKindOfValueAsJson) {
  const CommandRun run = qvt("sql " + book() + " 'select * from kinds' --json");
  ASSERT_EQ(run.status, 0) << run.out;
  const auto result = nlohmann::json::parse(run.out);
  EXPECT_EQ(result["columns"], nlohmann::json({"I", "L", "F", "B", "D", "T", "DT", "G", "S", "W", "Y", "Bin",
                                               "Pic", "M", "WM"}));
  const auto& row = result["rows"][0];
  EXPECT_EQ(row[0], -5);
  EXPECT_EQ(row[1], 5000000000LL);
  EXPECT_EQ(row[2], 1.5);
  EXPECT_EQ(row[3], true);
  EXPECT_EQ(row[4], "2016-07-03");
  EXPECT_EQ(row[5], "22:34:02.553");
  EXPECT_EQ(row[6], "2016-07-03T22:34:02.553");
  EXPECT_EQ(row[7], "{0A1B2C3D-0000-4000-8000-00AA00BB00CC}");
  EXPECT_EQ(row[8], "caf\u00e9 \u20ac");
  EXPECT_EQ(row[9], "\u00fcber");
  EXPECT_EQ(row[10], "dead0102");
  // BLOB columns come out as size and SHA-256 instead of content: 3 bytes for abc, 0 bytes for the
  // empty Pic.
  EXPECT_EQ(row[11],
            nlohmann::json({{"size", 3},
                            {"sha256", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"}}));
  EXPECT_EQ(row[12],
            nlohmann::json({{"size", 0},
                            {"sha256", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"}}));
  // Memo columns come out as text: M's byte 0xE9 as é, and WM's UTF-16 bytes as hi.
  EXPECT_EQ(row[13], "n\u00e9");
  EXPECT_EQ(row[14], "hi");
  for (const auto& value : result["rows"][1]) {
    if (value != 7) {
      EXPECT_TRUE(value.is_null()) << value;
    }
  }
}

TEST_F(SqlCommand, PrintsATableAndWritesBlobs) {
  CommandRun run = qvt("sql " + book() + " 'select I, W from Kinds order by I desc'");
  ASSERT_EQ(run.status, 0);
  // Each column is padded to its widest entry, header included; a null prints as NULL, and a row
  // count closes the table.
  EXPECT_EQ(run.out, "I  | W   \n---+-----\n7  | NULL\n-5 | \u00fcber\n(2 rows)\n");

  const std::string out = (*dir_ / "blob.bin").string();
  // With both WM and Bin selected, the file is expected to hold WM's stored bytes undecoded,
  // h\0i\0, and not Bin's abc.
  run = qvt("sql " + book() + " 'select I, WM, Bin from Kinds where I = -5' --json --blob-out " + out);
  ASSERT_EQ(run.status, 0);
  std::ifstream file(out, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, std::string("h\0i\0", 4));
}

TEST_F(SqlCommand, ReportsErrorsWithExitCodes) {
  CommandRun run = qvt("sql " + book() + " 'select Nope from Kinds' --json");
  EXPECT_EQ(run.status, 1);
  // An unknown column fails with status 1 and the engine's code under error.code.
  EXPECT_EQ(nlohmann::json::parse(run.out)["error"]["code"], 10305);
  run = qvt("sql " + book() + " 'select I from Kinds where I < 1' --json");
  EXPECT_EQ(run.status, 1);
  // The parser does not accept < here; column 29 is the 1-based place of < in the statement.
  EXPECT_EQ(nlohmann::json::parse(run.out)["error"]["message"],
            "Token '=' expected, but '<' found at line 1, column 29");
  run = qvt("sql " + book() + " 'select I from Kinds' --blob-out " + (*dir_ / "x").string());
  EXPECT_EQ(run.status, 1);
  // A missing statement is a usage error with status 2.
  EXPECT_EQ(qvt("sql " + book()).status, 2);
}

}  // namespace
