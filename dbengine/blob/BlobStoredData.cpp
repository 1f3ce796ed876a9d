// In-memory stored BLOB bytes.
#include "dbengine/blob/BlobStoredData.h"

#include <algorithm>
#include <cstring>

namespace dbengine {

size_t MemoryBlobData::readAt(int64_t position, std::span<uint8_t> out) {
  // A negative position, or one at or past the end, copies nothing.
  if (position < 0 || position >= size()) return 0;
  // Clipped to what remains after `position`.
  const size_t count = std::min(out.size(), bytes_.size() - static_cast<size_t>(position));
  std::memcpy(out.data(), bytes_.data() + position, count);
  return count;
}

}  // namespace dbengine
