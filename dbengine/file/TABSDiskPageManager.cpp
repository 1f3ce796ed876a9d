// The open sequence of a database file and the positions derived from its header area.
#include "dbengine/file/TABSDiskPageManager.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

#include "dbengine/base/ByteReader.h"
#include "dbengine/base/ErrorTable.h"
#include "dbengine/file/TABSLockedBytes.h"

namespace dbengine {

namespace {

// Before the header is read the offsets are those of every file this engine writes.
constexpr int64_t kDefaultCryptoHeaderOffset = 76;
// Before any header is read, the locked bytes are taken to follow the 76-byte header and the
// crypto header directly. The last object ID follows the default 20-byte locked area, and the
// first page comes 4 bytes after that.
constexpr int64_t kDefaultLockedBytesOffset = kDefaultCryptoHeaderOffset + TABSCryptoHeader::kSize;
constexpr int64_t kDefaultLastObjectIDOffset = kDefaultLockedBytesOffset + TABSLockedBytes::kDefaultSize;

// The signature as a message shows it: the 16 characters, up to a terminator.
std::string displaySignature(const std::string& stored) { return stored.substr(0, stored.find('\0')); }

// Locks the header byte in its constructor and unlocks it in its destructor. The byte is released
// even when the signature search or the header read raises.
class HeaderLock {
 public:
  explicit HeaderLock(TABSDiskPageManager& manager) : manager_(manager) { manager_.LockHeader(); }
  ~HeaderLock() { manager_.UnlockHeader(); }

 private:
  TABSDiskPageManager& manager_;
};

}  // namespace

// hooks_ is declared before file_, so it is already filled when file_ is built from it. Reordering
// those members would hand file_ a moved-from value.
TABSDiskPageManager::TABSDiskPageManager(EngineHooks hooks) : hooks_(std::move(hooks)), file_(hooks_) {
  resetOffsets();
}

TABSDiskPageManager::~TABSDiskPageManager() = default;

// The first page lies 4 bytes past the last object ID because that field is an int32.
void TABSDiskPageManager::resetOffsets() {
  offsetToDBHeader_ = 0;
  offsetToCryptoHeader_ = kDefaultCryptoHeaderOffset;
  offsetToLockedBytes_ = kDefaultLockedBytesOffset;
  offsetToLastObjectID_ = kDefaultLastObjectIDOffset;
  offsetToFirstPage_ = kDefaultLastObjectIDOffset + 4;
}

// Any exception from the open sequence closes the file and resets every offset before it is
// rethrown. A failed open therefore leaves IsOpen() false.
void TABSDiskPageManager::OpenDatabase(const std::string& DatabaseFileName, TABSPassword Password,
                                       bool& ReadOnly, bool& RepairNeeded, bool exclusive, bool& aMultiUser) {
  if (IsOpen()) raiseError(ErrorCode::kDatabaseInUse, {file_.FileName()});
  password_ = std::move(Password);
  try {
    openSequence(DatabaseFileName, ReadOnly, RepairNeeded, exclusive, aMultiUser);
  } catch (...) {
    CloseDatabase();
    throw;
  }
}

// Any obstacle counts as read-only: the read-only attribute, a refused read-write open with the
// chosen share mode, an empty file, or a failed write. The single byte written is the one just
// read, so the file's content stays the same.
bool TABSDiskPageManager::detectReadOnly(const std::string& fileName, bool multiUser) {
  FileOpener& opener = hooks_.fileOpener();
  if (opener.hasReadOnlyAttribute(fileName)) return true;
  TABSDatabaseFile probe(hooks_);
  const auto share = multiUser ? TABSShareMode::smShareDenyNone : TABSShareMode::smExclusive;
  if (!probe.TryOpenFile(fileName, TABSAccessMode::amReadWrite, share)) return true;
  uint8_t first = 0;
  size_t got = 0;
  if (!probe.ReadBuffer(&first, 0, 1, &got) || got != 1) return true;
  return !probe.WriteBuffer(&first, 0, 1);
}

void TABSDiskPageManager::openSequence(const std::string& fileName, bool& ReadOnly, bool& RepairNeeded,
                                       bool exclusive, bool& aMultiUser) {
  // A missing file is not probed; ReadOnly stays false and OpenFile raises when it cannot open it.
  if (!ReadOnly && hooks_.fileOpener().exists(fileName)) ReadOnly = detectReadOnly(fileName, aMultiUser);

  TABSAccessMode access = TABSAccessMode::amReadOnly;
  TABSShareMode share = TABSShareMode::smShareDenyNone;
  // Exclusive sharing applies only to read-write opens, and it clears aMultiUser. A read-only open
  // always shares and keeps aMultiUser as passed.
  if (!ReadOnly) {
    access = TABSAccessMode::amReadWrite;
    if (exclusive) {
      share = TABSShareMode::smExclusive;
      aMultiUser = false;
    }
  }
  file_.OpenFile(fileName, access, share);
  Exclusive = exclusive;
  MultiUser = aMultiUser;

  // The header lock below targets the default locked-bytes offset, because the real offset is only
  // known once the headers are decoded.
  resetOffsets();
  int64_t start = 0;
  std::array<uint8_t, TABSDBHeader::kSize> headerBytes{};
  {
    HeaderLock lock(*this);
    // The result is not checked. Without a signature, start stays 0, the header is read from the
    // file start, and the signature check below rejects it.
    file_.FindSignature(start);
    file_.ReadBuffer(headerBytes.data(), start, headerBytes.size(), ErrorCode::kHeaderReadFailed);
  }
  header_ = TABSDBHeader::decode(headerBytes, ErrorCode::kHeaderReadFailed);
  RepairNeeded = header_->needsRepair();

  if (!header_->hasValidSignature()) {
    raiseError(ErrorCode::kInvalidFileFormat,
               {displaySignature(header_->Signature), TABSDBHeader::kSignature});
  }

  // A page must have room for its header and some data; anything smaller cannot be addressed.
  if (header_->PageSize <= kPageHeaderSize) raiseError(ErrorCode::kInvalidDatabaseFormat);
  pageSize_ = header_->PageSize;
  // For example, a PageSize of 4096 leaves 4056 data bytes per page.
  pageDataSize_ = static_cast<uint16_t>(pageSize_ - kPageHeaderSize);

  offsetToDBHeader_ = start;
  // Offsets are relative to the signature start. With start 0 and HeaderSize 76, the crypto header
  // sits at 76 and the locked bytes at 76 + kSize.
  offsetToCryptoHeader_ = start + header_->HeaderSize;
  offsetToLockedBytes_ = offsetToCryptoHeader_ + static_cast<int64_t>(TABSCryptoHeader::kSize);
  std::array<uint8_t, TABSCryptoHeader::kSize> cryptoBytes{};
  file_.ReadBuffer(cryptoBytes.data(), offsetToCryptoHeader_, cryptoBytes.size(),
                   ErrorCode::kCryptoHeaderReadFailed);
  cryptoHeader_ = TABSCryptoHeader::decode(cryptoBytes, ErrorCode::kCryptoHeaderReadFailed);

  ciphers_.reset();
  // The stored algorithm replaces the one the caller passed. The password is checked against the
  // crypto header's control block and its CRC.
  if (header_->Encrypted) {
    password_.CryptoAlgorithm = cryptoHeader_.CryptoAlgorithm;
    ciphers_ = std::make_unique<PageCipherSet>(hooks_, password_.Password);
    if (!ciphers_->checkPassword(password_.CryptoAlgorithm, cryptoHeader_.ControlBlock,
                                 cryptoHeader_.ControlBlockCRC)) {
      raiseError(ErrorCode::kIncorrectPassword);
    }
  }

  // offsetToLockedBytes_ already assumes a crypto header of exactly kSize bytes. Any other stored
  // size is rejected.
  if (offsetToCryptoHeader_ + cryptoHeader_.CryptoHeaderSize != offsetToLockedBytes_)
    raiseError(ErrorCode::kInvalidDatabaseFormat);

  std::array<uint8_t, TABSLockedBytes::kSizeFieldSize> sizeBytes{};
  file_.ReadBuffer(sizeBytes.data(), offsetToLockedBytes_, sizeBytes.size(),
                   ErrorCode::kLockedBytesReadFailed);
  lockedByteSize_ = TABSLockedBytes::decode(sizeBytes, ErrorCode::kLockedBytesReadFailed).LockedByteSize;
  // With the usual LockedByteSize of 20, the last object ID sits 20 bytes past the locked bytes.
  // LockHeader uses this real offset from now on.
  offsetToLastObjectID_ = offsetToLockedBytes_ + lockedByteSize_;
  offsetToFirstPage_ = offsetToLastObjectID_ + 4;
  // Only whole pages count. For example, 10000 bytes after the first page with PageSize 4096 gives
  // 2 pages. A file that ends before the first page gives 0.
  const int64_t pageBytes = file_.GetSize() - offsetToFirstPage_;
  pagesInFile_ =
      pageBytes <= 0 ? 0 : static_cast<int32_t>(std::min<int64_t>(pageBytes / pageSize_, INT32_MAX));
}

// Resets all state so a later OpenDatabase starts from the default offsets. The password is kept
// until the next open replaces it.
void TABSDiskPageManager::CloseDatabase() {
  file_.CloseFile();
  header_.reset();
  ciphers_.reset();
  headerLockCount_ = 0;
  pagesInFile_ = 0;
  pageSize_ = pageDataSize_ = 0;
  resetOffsets();
}

const TABSDBHeader& TABSDiskPageManager::Header() const {
  if (!IsOpen() || !header_) raiseError(ErrorCode::kDatabaseNotOpened);
  return *header_;
}

// Header() is called only for its not-opened check.
const TABSCryptoHeader& TABSDiskPageManager::CryptoHeader() const {
  Header();
  return cryptoHeader_;
}

int16_t TABSDiskPageManager::LockedByteSize() const {
  Header();
  return lockedByteSize_;
}

int32_t TABSDiskPageManager::ReadLastObjectID() {
  Header();
  std::array<uint8_t, 4> bytes{};
  file_.ReadBuffer(bytes.data(), offsetToLastObjectID_, bytes.size(), ErrorCode::kHeaderReadFailed);
  ByteReader reader(bytes, ErrorCode::kHeaderReadFailed);
  return reader.i32();
}

// For example, a TotalPageCount of 100 in a file holding 60 pages gives 60. A negative count gives
// 0.
int32_t TABSDiskPageManager::PageCount() const {
  const int32_t total = Header().TotalPageCount;
  return std::clamp(total, 0, pagesInFile_);
}

int64_t TABSDiskPageManager::PageOffset(int32_t pageNo) const {
  if (pageNo < 0) raiseError(ErrorCode::kInvalidPageNo, {pageNo});
  // The product is formed in 64 bits, so large page numbers cannot overflow. For example, page 3
  // with PageSize 4096 lies 12288 bytes past the first page.
  return offsetToFirstPage_ + static_cast<int64_t>(pageNo) * pageSize_;
}

bool TABSDiskPageManager::ReadPageBytes(int32_t pageNo, size_t offset, std::span<uint8_t> buffer) {
  const int64_t position = PageOffset(pageNo);
  // A negative page raises in PageOffset before this check. Testing offset first keeps pageSize_ -
  // offset from wrapping around.
  if (pageNo >= PageCount() || offset > pageSize_ || buffer.size() > pageSize_ - offset) return false;
  size_t got = 0;
  if (!file_.ReadBuffer(buffer.data(), position + static_cast<int64_t>(offset), buffer.size(), &got))
    return false;
  return got == buffer.size();
}

const DatabaseCipher* TABSDiskPageManager::PageCipher(uint8_t cipherNumber) {
  // A cipher set exists only after an encrypted database was opened.
  return ciphers_ ? ciphers_->cipher(cipherNumber) : nullptr;
}

void TABSDiskPageManager::LockHeader() {
  // Nested calls only count. For the first call, the byte is tried lockTries times with a pause
  // after each failure, and kDatabaseLocked is raised when none succeeds.
  if (headerLockCount_ > 0) {
    ++headerLockCount_;
    return;
  }
  const int64_t target = offsetToLockedBytes_ + TABSLockedBytes::kDBHeaderByteOffset;
  for (int attempt = 0; attempt < hooks_.lockTries; ++attempt) {
    if (file_.LockByte(target)) {
      headerLockCount_ = 1;
      return;
    }
    hooks_.pause(hooks_.lockRetrySleep);
  }
  raiseError(ErrorCode::kDatabaseLocked);
}

void TABSDiskPageManager::UnlockHeader() {
  // Unbalanced unlocks are ignored. Only the call that brings the count to zero releases the byte.
  if (headerLockCount_ == 0) return;
  if (--headerLockCount_ == 0) {
    file_.UnlockByte(offsetToLockedBytes_ + TABSLockedBytes::kDBHeaderByteOffset);
  }
}

}  // namespace dbengine
