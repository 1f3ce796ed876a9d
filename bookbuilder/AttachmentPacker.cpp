// zlib packing of attachment files.
#include "bookbuilder/AttachmentPacker.h"

#include <zlib.h>

#include <stdexcept>

namespace bookbuilder {

// compressBound gives the largest possible output, so compress2 cannot run short of room; it
// writes the real length back into capacity, which then trims the buffer.
std::vector<uint8_t> PackAttachment(std::span<const uint8_t> file) {
  uLongf capacity = compressBound(static_cast<uLong>(file.size()));
  std::vector<uint8_t> packed(capacity);
  int rc = compress2(packed.data(), &capacity, file.data(), static_cast<uLong>(file.size()),
                     Z_DEFAULT_COMPRESSION);
  if (rc != Z_OK) throw std::runtime_error(std::string("Packing failed: ") + zError(rc));
  packed.resize(capacity);
  return packed;
}

}  // namespace bookbuilder
