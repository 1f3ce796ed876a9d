// A table with records and BLOBs (small and spanning many pages) in an encrypted book reads
// back through the table cursor for every cipher: record pages, the record index, metadata and
// BLOB pages are all deciphered on the way.
#include <gtest/gtest.h>

#include "dbengine/database/TABSDatabase.h"
#include "dbengine/table/TABSTable.h"
#include "dbwriter/FieldFactory.h"
#include "dbwriter/TableWriter.h"
#include "tests/dbengine/support/EngineTestSupport.h"

using namespace dbengine;
using namespace enginetest;
using dbwriter::CellValue;

namespace {

std::vector<uint8_t> blobContent(int record) {
  std::vector<uint8_t> out(record % 2 == 0 ? 30000 : 40);
  uint32_t state = static_cast<uint32_t>(record) + 17;
  // Half noise, half text, so the zlib-compressed BLOB still spans several pages.
  for (size_t i = 0; i < out.size(); ++i) {
    state = state * 1103515245u + 12345u;
    out[i] = i % 2 ? static_cast<uint8_t>(state >> 16) : static_cast<uint8_t>('a' + i % 26);
  }
  return out;
}

class EncryptedTable : public testing::TestWithParam<uint8_t> {};

TEST_P(EncryptedTable, RecordsAndBlobsReadBack) {
  constexpr int kRecords = 30;
  dbwriter::DatabaseBuilder builder;
  dbwriter::TableWriter table(
      builder, "Items", {dbwriter::integerField("ID"), dbwriter::blobField("Data", dbwriter::zlibBlobs())},
      1);
  for (int i = 0; i < kRecords; ++i)
    table.addRecord({CellValue::integer(i), CellValue::blob(blobContent(i))});
  table.finish();
  builder.setEncryption(GetParam(), "table pass");

  MemoryFileOpener opener;
  opener.addBytes("book.qvt", builder.build());
  EngineHooks hooks = testHooks(opener);
  hooks.cipherFactory = nullptr;
  TABSDatabase database(hooks);
  database.DatabaseFileName = "book.qvt";
  database.Password = "table pass";
  database.SilentMode = true;
  ASSERT_NO_THROW(database.Open());

  TABSTable cursor(database.PageManager(), database.TableList());
  cursor.TableName = "Items";
  cursor.Open();
  EXPECT_EQ(cursor.RecordCount(), kRecords);
  int seen = 0;
  for (; !cursor.Eof(); cursor.Next(), ++seen) {
    const int record = static_cast<int>(cursor.FieldByName("ID").AsInteger());
    EXPECT_EQ(record, seen);
    auto stream = cursor.CreateBlobStream(cursor.FieldByName("Data"));
    std::vector<uint8_t> bytes(static_cast<size_t>(stream->Size()));
    EXPECT_EQ(stream->Read(bytes), bytes.size());
    EXPECT_EQ(bytes, blobContent(record)) << record;
  }
  EXPECT_EQ(seen, kRecords);
}

INSTANTIATE_TEST_SUITE_P(Ciphers, EncryptedTable, testing::Values(0, 1, 2, 4, 5, 6, 7),
                         [](const auto& param) { return "Cipher" + std::to_string(param.param); });

}  // namespace
