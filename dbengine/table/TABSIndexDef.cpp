// Decoding of an index definition.
#include "dbengine/table/TABSIndexDef.h"

namespace dbengine {

TABSIndexDef TABSIndexDef::read(MetadataReader& reader) {
  TABSIndexDef index;
  index.Name = reader.shortString();
  index.ObjectID = reader.i32();
  index.IndexType = reader.u8();
  index.Unique = reader.byteBool();
  index.Primary = reader.byteBool();
  const int32_t columns = reader.count();
  index.RootPageNo = reader.i32();
  // Columns are appended as they are read, so a huge count runs out of bytes, not memory.
  for (int32_t i = 0; i < columns; ++i) {
    TABSIndexColumn column;
    column.FieldName = reader.shortString();
    column.Descending = reader.byteBool();
    column.CaseInsensitive = reader.byteBool();
    column.MaxIndexedSize = reader.i32();
    index.Columns.push_back(std::move(column));
  }
  return index;
}

}  // namespace dbengine
