// Fuzzes the way into a database from arbitrary file bytes: signature search, open sequence,
// system directory, sessions file and table list, then every table's internal files and every
// page. Engine errors are the expected outcome; anything else is a bug.
//
// An input starting with kPatchMode is a list of 5-byte patches (uint32 offset, byte) applied
// to a sound image built once, so mutations reach deep into the format without a binary seed.
// An input starting with kEncryptedPatchMode does the same on that image enciphered with the
// password "pw": the next byte picks the cipher (each with its own initial-vector fill byte).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>
#include <vector>

#include "dbengine/base/EABSException.h"
#include "dbengine/crypto/DatabaseCipher.h"
#include "dbengine/database/TABSDatabase.h"
#include "dbengine/page/TABSInternalDBDirectAccessFile.h"
#include "dbengine/page/TABSInternalDBTransactedAccessFile.h"
#include "dbwriter/DatabaseBuilder.h"
#include "dbwriter/TableWriter.h"
#include "fuzz/support/FuzzSeeds.h"

using namespace dbengine;

namespace {

constexpr uint8_t kPatchMode = 0xA5;
constexpr uint8_t kEncryptedPatchMode = 0xE5;
constexpr uint8_t kCiphers[] = {0, 1, 2, 4, 5, 6, 7};

// The sound image; enciphered with `cipher` unless it is negative.
std::vector<uint8_t> buildImage(int cipher) {
  dbwriter::DatabaseOptions options;
  options.pageSize = 512;
  options.sessionSlots = 600;  // spans two pages
  dbwriter::DatabaseBuilder db(options);
  dbwriter::FieldSpec id;
  id.name = "ID";
  id.baseType = 7;
  id.advancedType = 7;
  dbwriter::TableWriter table(db, "Items", {id}, 1);
  for (int i = 0; i < 40; ++i) table.addRecord({dbwriter::CellValue::integer(i)});
  table.finish();
  db.addTable({"Spare", 2,
               db.writeTransactedFile(PageType::kTableMetaData, std::vector<uint8_t>(900, 7),
                                      dbwriter::Compression::kBzip2),
               db.writeTransactedFile(PageType::kTableMostUpdated, std::vector<uint8_t>(300, 1),
                                      dbwriter::Compression::kZlib),
               db.writeDirectAccessFile(PageType::kTableLocks, 100)});
  if (cipher >= 0) {
    db.setEncryption(static_cast<uint8_t>(cipher), "pw", [cipher](uint8_t number, std::string_view password) {
      auto made = DatabaseCipher::create(number, password);
      made->setFillByte(static_cast<uint8_t>(cipher * 29));
      return made;
    });
  }
  return dbwriter::appendToHost(std::vector<uint8_t>(700, 0x90), db.build());
}

const std::vector<uint8_t>& soundImage() {
  static const std::vector<uint8_t> image = buildImage(-1);
  return image;
}

const std::vector<uint8_t>& encryptedImage(uint8_t selector) {
  static std::vector<uint8_t> images[std::size(kCiphers)];
  auto& image = images[selector % std::size(kCiphers)];
  if (image.empty()) image = buildImage(kCiphers[selector % std::size(kCiphers)]);
  return image;
}

std::vector<uint8_t> fileBytes(const uint8_t* data, size_t size) {
  const bool encrypted = size >= 2 && data[0] == kEncryptedPatchMode;
  if (size == 0 || (data[0] != kPatchMode && !encrypted)) return std::vector<uint8_t>(data, data + size);
  std::vector<uint8_t> image = encrypted ? encryptedImage(data[1]) : soundImage();
  for (size_t at = encrypted ? 2 : 1; at + 5 <= size; at += 5) {
    uint32_t offset = 0;
    std::memcpy(&offset, data + at, 4);
    image[offset % image.size()] = data[at + 4];
  }
  return image;
}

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

QV_FUZZ_SEEDS(([] {
  qvfuzz::Seeds seeds;
  seeds.add("sound-image", soundImage());
  seeds.add("patched-sound", std::vector<uint8_t>{kPatchMode});
  for (uint8_t i = 0; i < std::size(kCiphers); ++i) {
    seeds.add("patched-cipher" + std::to_string(kCiphers[i]), std::vector<uint8_t>{kEncryptedPatchMode, i});
  }
  return seeds;
}))

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MemoryFileOpener opener;
  opener.addBytes("book", fileBytes(data, size));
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
