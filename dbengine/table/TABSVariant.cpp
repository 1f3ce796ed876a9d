// Decoding of a stored variant.
#include "dbengine/table/TABSVariant.h"

namespace dbengine {

TABSVariant TABSVariant::read(MetadataReader& reader) {
  TABSVariant value;
  value.DataType = reader.u8();
  value.IsNull = reader.u8() != 0;
  // Only a non-null variant has a size field and data after the flags; a null one leaves Data
  // empty and reads no further.
  if (!value.IsNull) {
    const auto bytes = reader.bytes(static_cast<size_t>(reader.count()));
    value.Data.assign(bytes.begin(), bytes.end());
  }
  return value;
}

}  // namespace dbengine
