// Builds a database with the table writer, opens it in memory and hands out table cursors;
// shared by the table and BLOB tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "dbengine/database/TABSDatabase.h"
#include "dbengine/table/TABSTable.h"
#include "dbwriter/FieldFactory.h"
#include "dbwriter/TableWriter.h"
#include "tests/dbengine/support/EngineTestSupport.h"

namespace tabletest {

using dbwriter::CellValue;
using dbwriter::FieldSpec;

using dbwriter::integerField;
using dbwriter::rawField;
using dbwriter::stringField;
// A BLOB field of any of the three BLOB kinds (base and advanced codes), stored as given.
inline FieldSpec blobField(std::string name, uint8_t algorithm = 0, int32_t blockSize = 102400,
                           uint8_t base = 18, uint8_t advanced = 31) {
  FieldSpec f = rawField(std::move(name), base, advanced);
  f.blob.algorithm = algorithm;
  f.blob.blockSize = blockSize;
  return f;
}

class TableFixture : public ::testing::Test {
 protected:
  // Builds the image, then lets `mutate` bend the built bytes (page n's data at dataAt(n)).
  void open(dbwriter::DatabaseBuilder& builder,
            const std::function<void(std::vector<uint8_t>&)>& mutate = {}) {
    image = builder.build();
    if (mutate) mutate(image);
    opener.addBytes("book", image);
    db = std::make_unique<dbengine::TABSDatabase>(enginetest::testHooks(opener));
    db->DatabaseFileName = "book";
    db->ReadOnly = true;
    db->Exclusive = true;
    db->Open();
  }

  std::unique_ptr<dbengine::TABSTable> table(const std::string& name,
                                             dbengine::TableOpenOptions options = {}) {
    auto t = std::make_unique<dbengine::TABSTable>(db->PageManager(), db->TableList(), options);
    t->TableName = name;
    return t;
  }

  // Image offset of byte `offset` of page `pageNo`'s data area (default builder layout).
  static size_t dataAt(int32_t pageNo, size_t offset = 0) {
    return 380 + static_cast<size_t>(pageNo) * 4096 + 40 + offset;
  }
  static size_t headerAt(int32_t pageNo, size_t offset) {
    return 380 + static_cast<size_t>(pageNo) * 4096 + offset;
  }

  template <typename T>
  static void poke(std::vector<uint8_t>& image, size_t at, T value) {
    std::memcpy(image.data() + at, &value, sizeof value);
  }

  dbengine::MemoryFileOpener opener;
  std::vector<uint8_t> image;
  std::unique_ptr<dbengine::TABSDatabase> db;
};

}  // namespace tabletest
