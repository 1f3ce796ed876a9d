// Fuzzes the way into a database from arbitrary file bytes: signature search, open sequence,
// system directory, sessions file and table list, then every table's internal files and every
// page. Engine errors are the expected outcome; anything else is a bug.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "dbengine/base/EABSException.h"
#include "dbengine/database/TABSDatabase.h"
#include "dbengine/page/TABSInternalDBDirectAccessFile.h"
#include "dbengine/page/TABSInternalDBTransactedAccessFile.h"

using namespace dbengine;

namespace {

template <typename Body>
void tolerate(Body body) {
  try {
    body();
  } catch (const EABSException&) {
  }
}

void readTables(TABSDatabase& database) {
  TABSPageManager& pages = database.PageManager();
  TABSDiskPageManager& disk = database.Data().DiskPageManager();
  for (const auto& item : database.TableList().Items()) {
    tolerate([&] {
      TABSInternalDBTransactedAccessFile metadata(pages, PageType::kTableMetaData);
      metadata.OpenFile(item.MetaDataFilePageNo);
      metadata.ReadAll(1);
    });
    tolerate([&] {
      TABSInternalDBTransactedAccessFile mostUpdated(pages, PageType::kTableMostUpdated);
      mostUpdated.OpenFile(item.MostUpdatedFilePageNo);
      mostUpdated.ReadFile(1, mostUpdated.GetSize(1) / 2);
    });
    tolerate([&] {
      TABSInternalDBDirectAccessFile locks(disk, PageType::kTableLocks);
      locks.OpenFile(item.LocksFilePageNo);
      locks.LockByte(0);
      locks.IsRegionLocked(0, locks.GetSize());
    });
  }
  for (int32_t n = 0; n < pages.PageCount() && n < 256; ++n) {
    tolerate([&] { PageRef page = pages.Pin(1, n, PageType::kAny); });
  }
  tolerate([&] { database.GetTablesList(); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MemoryFileOpener opener;
  opener.addBytes("book", std::vector<uint8_t>(data, data + size));
  EngineHooks hooks;
  hooks.opener = &opener;
  hooks.sleep = [](std::chrono::milliseconds) {};
  hooks.lockTries = 2;
  hooks.reopenTries = 1;
  hooks.availableMemory = 64 * 65536;
  TABSDatabase database(hooks);
  database.DatabaseFileName = "book";
  database.ReadOnly = true;
  database.Exclusive = true;
  database.SilentMode = true;
  database.Password = "pw";
  try {
    database.Open();
  } catch (const EABSException&) {
    return 0;
  }
  readTables(database);
  return 0;
}
