// In-memory FileAccess.
#include "dbengine/base/MemoryFile.h"

#include <cerrno>
#include <cstring>

namespace dbengine {

IoResult MemoryFile::readAt(uint64_t position, void* buffer, size_t count) {
  IoResult result;
  // A position at or past the end is not an error: it returns the default result with zero bytes,
  // the way reading at end of file does.
  if (position >= bytes_.size()) return result;  // at or past the end: zero bytes
  // Clipped to the bytes that remain: with 10 bytes, position 8 and count 5, two bytes are copied.
  result.bytes = std::min<uint64_t>(count, bytes_.size() - position);
  std::memcpy(buffer, bytes_.data() + position, result.bytes);
  return result;
}

IoResult MemoryFile::writeAt(uint64_t position, const void* buffer, size_t count) {
  IoResult result;
  if (readOnly_) {
    result.ok = false;
    result.osError = EBADF;
    result.osMessage = std::strerror(EBADF);
    return result;
  }
  // A write past the end grows the vector, and any gap before `position` is zero-filled by resize.
  if (position + count > bytes_.size()) bytes_.resize(position + count);
  std::memcpy(bytes_.data() + position, buffer, count);
  result.bytes = count;
  return result;
}

bool MemoryFile::isRegionLocked(uint64_t position, uint64_t count) {
  auto it = locks_.lower_bound(position);
  return it != locks_.end() && *it < position + count;
}

}  // namespace dbengine
