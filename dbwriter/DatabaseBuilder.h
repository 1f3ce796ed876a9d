// DatabaseBuilder: writes engine database images for tests, tools and benchmarks (never linked
// into the reader). Every header field is a knob, so tests can build a sound image and then
// bend exactly one thing.
//
// Layout of a fresh builder: page 0 PFS, page 1 EAM, page 2 system directory, page 3
// active-sessions file, page 4 table list; later pages come from allocatePage() (which steps
// over the free-space-map positions of large files). build() fills in the system directory,
// the table list, the free-space map, the header and (when set) the encryption.
//
// Extending: table records and BLOBs live in other files of this folder and use
// allocatePage / pageData / writeTransactedFile / addTable.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "dbengine/crypto/DatabaseCipher.h"
#include "dbengine/page/PageType.h"

namespace dbwriter {

enum class Compression : uint8_t { kNone = 0, kZlib = 1, kBzip2 = 2 };

struct DatabaseOptions {
  std::string signature = "ABS0LUTEDATABASE";  // 16 characters written as given
  int16_t headerSize = 76;
  double version = 6.2;
  uint16_t pageSize = 4096;
  uint16_t pageCountInExtent = 8;
  std::optional<int32_t> totalPageCount;  // default: the pages built
  std::optional<int32_t> lastUsedPageNo;  // default: the last page built
  int32_t state = 0;
  uint8_t writeChangesState = 2;
  int16_t cryptoHeaderSize = 280;
  int16_t lockedByteSize = 20;
  int32_t lastObjectId = 127;
  int32_t sessionSlots = 32;  // size of the active-sessions file
  // Replaces the system directory's content (default: items (2, 3) and (1, 4)).
  std::optional<std::vector<uint8_t>> systemDirectoryContent;
};

struct TableEntry {
  std::string name;  // 8-bit characters, at most 255
  int32_t tableId = 0;
  int32_t metadataPage = -1;
  int32_t mostUpdatedPage = -1;
  int32_t locksPage = -1;
};

class DatabaseBuilder {
 public:
  using CipherFactory = std::function<std::unique_ptr<dbengine::DatabaseCipher>(uint8_t, std::string_view)>;

  static constexpr int32_t kPfsPage = 0;
  static constexpr int32_t kEamPage = 1;
  static constexpr int32_t kSystemDirectoryPage = 2;
  static constexpr int32_t kActiveSessionsPage = 3;
  static constexpr int32_t kTableListPage = 4;
  static constexpr size_t kPageHeaderSize = 40;
  static constexpr size_t kInternalHeaderSize = 10;

  explicit DatabaseBuilder(DatabaseOptions options = {});
  ~DatabaseBuilder();

  DatabaseOptions& options() { return options_; }

  // A new page with a fresh header ("ABSP", the type, NextPageNo -1, ObjectID -1).
  int32_t allocatePage(dbengine::PageType type);
  // A page that stays all zero (never written), as a file extension leaves it.
  int32_t allocateZeroPage();
  int32_t pageCount() const { return static_cast<int32_t>(pages_.size()); }
  // Whole page (header + data) and data area; valid until the next allocation.
  std::span<uint8_t> pageBytes(int32_t pageNo);
  std::span<uint8_t> pageData(int32_t pageNo);
  void setPageType(int32_t pageNo, uint16_t type);
  void setNextPageNo(int32_t pageNo, int32_t next);
  void setObjectId(int32_t pageNo, int32_t objectId);

  // Stores `content` as a transacted internal file of pages of `type` (compressed as one
  // stream when asked; zlib at level 1 like the engine). Returns the start page.
  int32_t writeTransactedFile(dbengine::PageType type, std::span<const uint8_t> content,
                              Compression compression = Compression::kNone);
  // The same into an already allocated start page.
  void writeTransactedFileAt(int32_t startPage, dbengine::PageType type, std::span<const uint8_t> content,
                             Compression compression = Compression::kNone);
  // A direct-access file of `size` content bytes (zeros). Returns the start page.
  int32_t writeDirectAccessFile(dbengine::PageType type, int32_t size);
  void writeDirectAccessFileAt(int32_t startPage, dbengine::PageType type, int32_t size);

  // Appends an entry to the table list (stored in this order).
  void addTable(TableEntry entry) { tables_.push_back(std::move(entry)); }
  std::vector<TableEntry>& tables() { return tables_; }

  // Enciphers every page that is not a PFS, EAM or direct-access page, and writes the
  // control block, with cipher `cipherNumber` keyed by `password`.
  void setEncryption(uint8_t cipherNumber, std::string password, CipherFactory factory = {});

  // The finished database image. Finishing happens once; the builder is spent afterwards.
  std::vector<uint8_t> build();
  void saveTo(const std::string& path);
  // Writes ExeDbFileName = the stub program file followed by this database (built if needed).
  void MakeExecutableDatabase(const std::string& ExeStubFileName, const std::string& ExeDbFileName);

  // File offset of page `pageNo` inside the built database (offset 0 = database start).
  int64_t pageOffset(int32_t pageNo) const;
  // Offsets of the header area parts inside the database.
  int64_t cryptoHeaderOffset() const { return options_.headerSize; }
  int64_t lockedBytesOffset() const { return options_.headerSize + 280; }
  int64_t firstPageOffset() const { return lockedBytesOffset() + options_.lockedByteSize + 4; }

 private:
  struct Encryption {
    uint8_t cipherNumber = 0;
    std::string password;
    CipherFactory factory;
    std::unique_ptr<dbengine::DatabaseCipher> makeCipher() const;
  };

  size_t dataSize() const { return options_.pageSize - kPageHeaderSize; }
  bool isSystemPosition(int64_t pageNo) const;
  int32_t appendPage(uint16_t type, bool zero);
  void finish();
  void writeFreeSpaceMap();
  void encipherPages();
  std::vector<uint8_t> headerArea();
  void fillPage(int32_t pageNo, uint16_t type);

  DatabaseOptions options_;
  std::vector<std::vector<uint8_t>> pages_;
  std::vector<bool> zeroPages_;  // pages left unwritten
  std::vector<TableEntry> tables_;
  std::optional<Encryption> encryption_;
  std::optional<std::vector<uint8_t>> image_;
};

// An executable database in memory: `host` followed by `database`, no padding.
std::vector<uint8_t> appendToHost(std::span<const uint8_t> host, std::span<const uint8_t> database);

}  // namespace dbwriter
