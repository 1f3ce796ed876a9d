// Decoding of a table's metadata sections and the record layout derived from them.
#include "dbengine/table/TABSTableMetadata.h"

#include "dbengine/page/AnsiText.h"

namespace dbengine {

TABSTableMetadata TABSTableMetadata::decode(std::span<const uint8_t> content, int pageDataSize) {
  MetadataReader reader(content);
  TABSTableMetadata meta;
  // Items are appended as they are read: a count larger than the bytes can hold runs out of
  // bytes (20237) long before it could exhaust memory.
  for (int32_t i = reader.count(); i > 0; --i) meta.Fields.push_back(TABSFieldDef::read(reader));
  for (int32_t i = reader.count(); i > 0; --i) meta.Indexes.push_back(TABSIndexDef::read(reader));
  for (int32_t i = reader.count(); i > 0; --i) meta.Constraints.push_back(TABSConstraintDef::read(reader));
  meta.RecordPageIndexRootPageNo = reader.i32();
  meta.BlobPageIndexRootPageNo = reader.i32();
  meta.layout(pageDataSize);
  return meta;
}

void TABSTableMetadata::layout(int pageDataSize) {
  if (Fields.empty()) raiseError(ErrorCode::kNoFields);
  NullBitmapSize = static_cast<int32_t>((Fields.size() + 7) / 8);
  int64_t memoryOffset = NullBitmapSize;
  int64_t diskOffset = NullBitmapSize;
  for (size_t i = 0; i < Fields.size(); ++i) {
    auto& field = Fields[i];
    const auto base = static_cast<uint8_t>(field.BaseFieldType);
    const int64_t diskSize = storedFieldSize(base, field.FieldSize);
    const int64_t memorySize = memoryFieldSize(base, field.FieldSize);
    // A record that outgrows a page is refused below; stop adding before 32 bits overflow.
    if (diskOffset > pageDataSize || diskSize > pageDataSize) raiseError(ErrorCode::kRecordTooLarge);
    field.FieldNo = static_cast<int32_t>(i);
    field.MemoryOffset = static_cast<int32_t>(memoryOffset);
    field.DiskOffset = static_cast<int32_t>(diskOffset);
    field.MemorySize = static_cast<int32_t>(memorySize);
    field.DiskSize = static_cast<int32_t>(diskSize);
    memoryOffset += memorySize;
    diskOffset += diskSize;
  }
  if (maxRecordsOnPage(pageDataSize, diskOffset) == 0) raiseError(ErrorCode::kRecordTooLarge);
  RecordBufferSize = static_cast<int32_t>(memoryOffset);
  DiskRecordBufferSize = static_cast<int32_t>(diskOffset);
}

int TABSTableMetadata::FieldIndex(std::string_view name) const {
  for (size_t i = 0; i < Fields.size(); ++i)
    if (ansiSameText(Fields[i].Name, name)) return static_cast<int>(i);
  return -1;
}

int32_t maxRecordsOnPage(int pageDataSize, int64_t diskRecordBufferSize) {
  if (pageDataSize <= 1 || diskRecordBufferSize < 0) return 0;
  return static_cast<int32_t>(8 * static_cast<int64_t>(pageDataSize - 1) / (8 * diskRecordBufferSize + 1));
}

}  // namespace dbengine
