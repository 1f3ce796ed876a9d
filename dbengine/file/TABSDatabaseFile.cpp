// The database file wrapper and the signature search.
#include "dbengine/file/TABSDatabaseFile.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "dbengine/base/ErrorTable.h"
#include "dbengine/file/TABSDBHeader.h"

namespace dbengine {

namespace {

// The signature is followed by the int16 HeaderSize: 76, 0.
constexpr size_t kSignatureSize = TABSDBHeader::kSignatureSize;
constexpr size_t kFastPathSize = kSignatureSize + TABSDBHeader::kSize;  // 92
constexpr int16_t kHeaderSize = static_cast<int16_t>(TABSDBHeader::kSize);

// The windowed scan of 10,000 bytes overlapping by 16 tests every offset o with
// o + 16 <= file size, in ascending order, and takes the first whose signature and following
// int16 match. Reading in larger chunks, overlapping by 15 so that every offset is tested once,
// tests the same offsets in the same order with far fewer reads.
constexpr size_t kScanChunk = 128 * 1024;

// Any 16-byte signature occurrence covers exactly one buffer index i with i % 16 == 15, and the
// byte there is the signature's character k = i - o. So the scan looks at one byte in 16 and
// only compares where that byte occurs in the signature, at each such k.
class SignatureSkipTable {
 public:
  SignatureSkipTable() {
    for (size_t k = kSignatureSize; k-- > 0;) {
      auto& list = positions_[static_cast<uint8_t>(TABSDBHeader::kSignature[k])];
      list.k[list.count++] = static_cast<uint8_t>(k);  // descending k: ascending offsets
    }
  }
  struct Positions {
    uint8_t count = 0;
    uint8_t k[kSignatureSize] = {};
  };
  const Positions& at(uint8_t byte) const { return positions_[byte]; }
  uint8_t member(uint8_t byte) const { return positions_[byte].count; }

 private:
  Positions positions_[256];
};

const SignatureSkipTable kSkipTable;

int16_t int16At(const uint8_t* bytes) { return static_cast<int16_t>(bytes[0] | (bytes[1] << 8)); }

bool signatureAt(const uint8_t* bytes) {
  return std::memcmp(bytes, TABSDBHeader::kSignature.data(), kSignatureSize) == 0;
}

// Restores the file position however the search ends.
class PositionKeeper {
 public:
  explicit PositionKeeper(TABSDatabaseFile& file) : file_(file), saved_(file.GetPosition()) {}
  ~PositionKeeper() { file_.SetPosition(saved_); }

 private:
  TABSDatabaseFile& file_;
  int64_t saved_;
};

}  // namespace

bool TABSDatabaseFile::openWithModes(const std::string& fileName, TABSAccessMode accessMode,
                                     TABSShareMode shareMode, IoResult& error) {
  switch (accessMode) {
    case TABSAccessMode::amReadOnly:
    case TABSAccessMode::amReadWrite:
      break;
    default:
      raiseError(ErrorCode::kUnknownAccessMode, {static_cast<int>(accessMode)});
  }
  switch (shareMode) {
    case TABSShareMode::smExclusive:
    case TABSShareMode::smShareDenyNone:
    case TABSShareMode::smShareDenyWrite:
      break;
    default:
      raiseError(ErrorCode::kUnknownShareMode, {static_cast<int>(shareMode)});
  }
  auto file = hooks_.fileOpener().open(fileName, accessMode, shareMode, error);
  if (!file) return false;
  file_ = std::move(file);
  fileName_ = fileName;
  accessMode_ = accessMode;
  shareMode_ = shareMode;
  position_ = 0;
  return true;
}

bool TABSDatabaseFile::TryOpenFile(const std::string& fileName, TABSAccessMode accessMode,
                                   TABSShareMode shareMode) {
  IoResult error;
  return openWithModes(fileName, accessMode, shareMode, error);
}

void TABSDatabaseFile::OpenFile(const std::string& fileName, TABSAccessMode accessMode,
                                TABSShareMode shareMode) {
  IoResult error;
  if (!openWithModes(fileName, accessMode, shareMode, error)) {
    raiseError(ErrorCode::kCannotOpenFile, {fileName, error.osError, error.osMessage});
  }
}

void TABSDatabaseFile::CloseFile() {
  file_.reset();
  position_ = 0;
}

bool TABSDatabaseFile::isTransientError(int osError) const {
  switch (osError) {
    case EACCES:
    case EBADF:
    case EIO:
    case ENETDOWN:
    case ENETUNREACH:
    case ENETRESET:
    case ECONNRESET:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ESTALE:
      return true;
    default:
      return false;
  }
}

bool TABSDatabaseFile::reopen() {
  const std::string name = fileName_;
  for (int attempt = 0; attempt < hooks_.reopenTries; ++attempt) {
    if (attempt > 0) hooks_.pause(hooks_.reopenSleep);
    file_.reset();
    IoResult error;
    if (openWithModes(name, accessMode_, shareMode_, error)) return true;
  }
  return false;
}

bool TABSDatabaseFile::ReadBuffer(void* buffer, int64_t position, size_t count, size_t* bytesRead) {
  if (bytesRead) *bytesRead = 0;
  if (!file_) {
    lastError_ = IoResult{false, 0, EBADF, std::strerror(EBADF)};
    return false;
  }
  if (position < 0) {
    lastError_ = IoResult{false, 0, EINVAL, std::strerror(EINVAL)};
    return false;
  }
  IoResult result = file_->readAt(static_cast<uint64_t>(position), buffer, count);
  if (!result.ok && isTransientError(result.osError)) {
    const int64_t keep = position_;
    if (reopen()) {
      position_ = keep;
      result = file_->readAt(static_cast<uint64_t>(position), buffer, count);
    }
  }
  if (!result.ok) {
    lastError_ = result;
    return false;
  }
  position_ = position + static_cast<int64_t>(result.bytes);
  if (bytesRead) *bytesRead = result.bytes;
  return true;
}

void TABSDatabaseFile::ReadBuffer(void* buffer, int64_t position, size_t count, ErrorCode errorCode) {
  if (ReadBuffer(buffer, position, count)) return;
  const IoResult error = lastError_;
  raiseError(errorCode,
             {fileName_, position, count, position_, file_ ? GetSize() : 0, error.osError, error.osMessage});
}

bool TABSDatabaseFile::WriteBuffer(const void* buffer, int64_t position, size_t count) {
  if (!file_ || position < 0) return false;
  const IoResult result = file_->writeAt(static_cast<uint64_t>(position), buffer, count);
  if (!result.ok || result.bytes != count) return false;
  position_ = position + static_cast<int64_t>(count);
  return true;
}

int64_t TABSDatabaseFile::GetSize() { return file_ ? file_->size() : 0; }

bool TABSDatabaseFile::LockByte(int64_t position) {
  return file_ && position >= 0 && file_->lockByte(static_cast<uint64_t>(position));
}

bool TABSDatabaseFile::UnlockByte(int64_t position) {
  return file_ && position >= 0 && file_->unlockByte(static_cast<uint64_t>(position));
}

bool TABSDatabaseFile::IsRegionLocked(int64_t position, int64_t count) {
  if (!file_ || position < 0 || count <= 0) return false;
  return file_->isRegionLocked(static_cast<uint64_t>(position), static_cast<uint64_t>(count));
}

// `candidate` holds `available` bytes starting at file offset `position`, the signature
// among them. The HeaderSize after it is read from the file when it lies past the buffer.
bool TABSDatabaseFile::matchesAt(const uint8_t* candidate, size_t available, int64_t position) {
  if (!signatureAt(candidate)) return false;
  if (available >= kSignatureSize + 2) return int16At(candidate + kSignatureSize) == kHeaderSize;
  uint8_t tail[2];
  size_t got = 0;
  if (!ReadBuffer(tail, position + static_cast<int64_t>(kSignatureSize), sizeof tail, &got) ||
      got != sizeof tail) {
    return false;
  }
  return int16At(tail) == kHeaderSize;
}

bool TABSDatabaseFile::FindSignature(int64_t& Offset) {
  PositionKeeper keeper(*this);
  Offset = 0;

  uint8_t head[kFastPathSize] = {};
  size_t got = 0;
  if (ReadBuffer(head, 0, sizeof head, &got) && got >= kSignatureSize + 2 && matchesAt(head, got, 0)) {
    return true;
  }

  const int64_t size = GetSize();
  if (size < static_cast<int64_t>(kSignatureSize)) return false;
  std::vector<uint8_t> chunk(static_cast<size_t>(std::min<int64_t>(size, kScanChunk)));
  int64_t start = 0;
  while (start < size) {
    const size_t want =
        static_cast<size_t>(std::min<int64_t>(size - start, static_cast<int64_t>(chunk.size())));
    size_t length = 0;
    if (!ReadBuffer(chunk.data(), start, want, &length) || length < kSignatureSize) return false;
    const uint8_t* base = chunk.data();
    // Tests the candidates whose signature covers index i; true when one matched.
    auto matchesAround = [&](size_t i) {
      const auto& candidates = kSkipTable.at(base[i]);
      for (uint8_t c = 0; c < candidates.count; ++c) {
        const size_t offset = i - candidates.k[c];
        if (length - offset < kSignatureSize) continue;
        const int64_t position = start + static_cast<int64_t>(offset);
        if (matchesAt(base + offset, length - offset, position)) {
          Offset = position;
          return true;
        }
      }
      return false;
    };
    size_t i = kSignatureSize - 1;
    // Four samples per step with one branch: most host bytes are no signature character.
    constexpr size_t kStep = 4 * kSignatureSize;
    for (; length - i > kStep; i += kStep) {
      if (!(kSkipTable.member(base[i]) | kSkipTable.member(base[i + 16]) | kSkipTable.member(base[i + 32]) |
            kSkipTable.member(base[i + 48]))) {
        continue;
      }
      for (size_t j = i; j < i + kStep; j += kSignatureSize) {
        if (matchesAround(j)) return true;
      }
    }
    for (; i < length; i += kSignatureSize) {
      if (matchesAround(i)) return true;
    }
    if (start + static_cast<int64_t>(length) >= size) break;
    start += static_cast<int64_t>(length) - static_cast<int64_t>(kSignatureSize - 1);
  }
  return false;
}

}  // namespace dbengine
