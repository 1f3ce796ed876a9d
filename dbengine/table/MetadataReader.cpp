// String and count forms of the metadata stream.
#include "dbengine/table/MetadataReader.h"

namespace dbengine {

std::string MetadataReader::shortString() { return chars(u8()); }

std::string MetadataReader::prefixedBlock(size_t blockSize) {
  auto block = bytes(blockSize);
  // A zero-sized block holds no length byte and reads as empty text.
  if (block.empty()) return {};
  const size_t length = block[0];
  // For example, blockSize 21 allows lengths up to 20, and 21 raises. The block is consumed whole
  // either way, however short the string is.
  if (length > block.size() - 1) raiseError(ErrorCode::kInvalidDatabaseFormat);
  return std::string(reinterpret_cast<const char*>(block.data()) + 1, length);
}

int32_t MetadataReader::count() {
  const int32_t value = i32();
  // A negative count raises rather than being returned.
  if (value < 0) raiseError(ErrorCode::kInvalidDatabaseFormat);
  return value;
}

}  // namespace dbengine
