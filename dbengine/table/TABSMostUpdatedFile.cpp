// Decoding of the most-updated file.
#include "dbengine/table/TABSMostUpdatedFile.h"

#include "dbengine/table/MetadataReader.h"

namespace dbengine {

TABSMostUpdatedFile TABSMostUpdatedFile::decode(std::span<const uint8_t> content) {
  MetadataReader reader(content);
  TABSMostUpdatedFile file;
  const int32_t count = reader.count();
  // All N × 8 bytes must be present before reserving memory, so a damaged count fails here instead
  // of allocating. A count of 3 needs 24 bytes.
  reader.need(static_cast<size_t>(count) * sizeof(int64_t));
  file.LastAutoincValues.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) file.LastAutoincValues.push_back(reader.i64());
  file.TableState = reader.i32();
  file.RecordCount = reader.i32();
  return file;
}

}  // namespace dbengine
