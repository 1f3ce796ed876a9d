// In-memory byte streams.
#include "notesdata/dm/ByteStream.h"

#include <algorithm>
#include <cstring>

namespace notesdata {

size_t MemorySource::read(std::span<uint8_t> buffer) {
  // seek clamps pos_ to at most bytes_.size(), so this subtraction cannot underflow; at the end
  // count is 0.
  size_t count = std::min(buffer.size(), bytes_.size() - pos_);
  // The guard skips memcpy for an empty span, whose data() may be null.
  if (count > 0) std::memcpy(buffer.data(), bytes_.data() + pos_, count);
  pos_ += count;
  return count;
}

void MemorySource::seek(uint64_t position) {
  // Clamped before narrowing, so a large 64-bit position cannot wrap on a narrower size_t.
  pos_ = static_cast<size_t>(std::min<uint64_t>(position, bytes_.size()));
}

void VectorSink::write(std::span<const uint8_t> bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

}  // namespace notesdata
