// TABSDiskPageManager: opens a database inside its (host) file and knows where everything
// lies: the header area, the derived offsets and page n's file position. Pages are read raw
// here; caching, deciphering and type checks are the page layer's (TABSPageManager).
//
// Database area, relative to the start D found by the signature search:
//   0                     TABSDBHeader (HeaderSize, 76)
//   HeaderSize            TABSCryptoHeader (280)
//   HeaderSize + 280      TABSLockedBytes (LockedByteSize, 20)
//   ... + LockedByteSize  LastObjectID (int32)
//   ... + 4               pages 0 .. TotalPageCount - 1, PageSize bytes each
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "dbengine/file/EngineHooks.h"
#include "dbengine/file/PageCipherSet.h"
#include "dbengine/file/TABSCryptoHeader.h"
#include "dbengine/file/TABSDBHeader.h"
#include "dbengine/file/TABSDatabaseFile.h"

namespace dbengine {

struct TABSPassword {
  std::string Password;  // 8-bit bytes as hashed
  uint8_t CryptoAlgorithm = 0;
};

class TABSDiskPageManager {
 public:
  static constexpr uint16_t kPageHeaderSize = 40;

  explicit TABSDiskPageManager(EngineHooks hooks = {});
  ~TABSDiskPageManager();

  TABSDiskPageManager(const TABSDiskPageManager&) = delete;
  TABSDiskPageManager& operator=(const TABSDiskPageManager&) = delete;

  // The open sequence. `ReadOnly` in: the caller wants read-only (then the file is neither
  // probed nor written); out: whether it was opened read-only. Raises 10462, 30364, 20230,
  // 10464, 10470, 30439, 30445, 20237, 30442 as the steps fail; the file is closed again then.
  void OpenDatabase(const std::string& DatabaseFileName, TABSPassword Password, bool& ReadOnly,
                    bool& RepairNeeded, bool Exclusive, bool& aMultiUser);
  void CloseDatabase();
  bool IsOpen() const { return file_.IsOpen(); }

  // Valid after OpenDatabase; 10459 when no file is open.
  const TABSDBHeader& Header() const;
  const TABSCryptoHeader& CryptoHeader() const;
  int16_t LockedByteSize() const;
  const TABSPassword& Password() const { return password_; }
  bool Encrypted() const { return Header().Encrypted; }
  // Read from the file each time (writers change it); raises 10464 when the read fails.
  int32_t ReadLastObjectID();

  uint16_t PageSize() const { return pageSize_; }
  uint16_t PageHeaderSize() const { return kPageHeaderSize; }
  uint16_t PageDataSize() const { return pageDataSize_; }
  // Pages that can be read: TotalPageCount, but never more than the file holds (so it can
  // bound walks and allocations), never negative.
  int32_t PageCount() const;

  int64_t OffsetToDBHeader() const { return offsetToDBHeader_; }
  int64_t OffsetToCryptoHeader() const { return offsetToCryptoHeader_; }
  int64_t OffsetToLockedBytes() const { return offsetToLockedBytes_; }
  int64_t OffsetToLastObjectID() const { return offsetToLastObjectID_; }
  int64_t OffsetToFirstPage() const { return offsetToFirstPage_; }

  // File position of page `pageNo`, in 64 bits; 10471 for a negative number.
  int64_t PageOffset(int32_t pageNo) const;
  // Reads `buffer.size()` bytes at byte `offset` of page `pageNo` straight from the file.
  // False when the page lies outside TotalPageCount, the OS read fails or the file ends
  // before the bytes do (pages are always wholly present in a sound file).
  bool ReadPageBytes(int32_t pageNo, size_t offset, std::span<uint8_t> buffer);

  // The cipher for a page's `Cipherype` (encrypted databases only); nullptr if unusable.
  const DatabaseCipher* PageCipher(uint8_t cipherNumber);

  // Re-entrant header lock on DBHeaderByte; 20230 after the configured tries.
  void LockHeader();
  void UnlockHeader();

  TABSDatabaseFile& File() { return file_; }
  const EngineHooks& Hooks() const { return hooks_; }

  bool MultiUser = false;
  bool Exclusive = false;
  bool IgnoreCRCErrors = false;

 private:
  bool detectReadOnly(const std::string& fileName, bool multiUser);
  void openSequence(const std::string& fileName, bool& ReadOnly, bool& RepairNeeded, bool Exclusive,
                    bool& aMultiUser);
  void resetOffsets();

  EngineHooks hooks_;
  TABSDatabaseFile file_;
  std::optional<TABSDBHeader> header_;
  TABSCryptoHeader cryptoHeader_;
  int16_t lockedByteSize_ = 0;
  int32_t pagesInFile_ = 0;
  TABSPassword password_;
  std::unique_ptr<PageCipherSet> ciphers_;
  uint16_t pageSize_ = 0;
  uint16_t pageDataSize_ = 0;
  int64_t offsetToDBHeader_ = 0;
  int64_t offsetToCryptoHeader_ = 0;
  int64_t offsetToLockedBytes_ = 0;
  int64_t offsetToLastObjectID_ = 0;
  int64_t offsetToFirstPage_ = 0;
  int32_t headerLockCount_ = 0;
};

}  // namespace dbengine
