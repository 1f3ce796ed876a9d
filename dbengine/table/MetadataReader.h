// The byte reader used for a table's metadata stream, with the stream's own string forms.
// Damage anywhere in the metadata (a short stream, a length that runs past it) raises 20237
// "Invalid database format".
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "dbengine/base/ByteReader.h"
#include "dbengine/base/ErrorCode.h"

namespace dbengine {

class MetadataReader : public ByteReader {
 public:
  explicit MetadataReader(std::span<const uint8_t> bytes)
      : ByteReader(bytes, ErrorCode::kInvalidDatabaseFormat) {}

  // uint8 length, then that many characters.
  std::string shortString();
  // A length-prefixed string stored in a block of `blockSize` bytes (its first byte is the
  // length, so blockSize = length + 1); a length that does not fit the block is damage.
  std::string prefixedBlock(size_t blockSize);
  // A count of following items; negative counts are damage.
  int32_t count();
  bool byteBool() { return u8() != 0; }
};

}  // namespace dbengine
