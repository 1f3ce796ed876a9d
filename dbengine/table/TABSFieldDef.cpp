// Decoding of a field definition.
#include "dbengine/table/TABSFieldDef.h"

namespace dbengine {

TABSFieldDef TABSFieldDef::read(MetadataReader& reader) {
  TABSFieldDef field;
  field.Name = reader.shortString();
  field.ObjectID = reader.i32();
  // Both type bytes are cast without a range check. A base type that decodeFieldValue does not
  // handle is delivered as NULL.
  field.BaseFieldType = static_cast<TABSBaseFieldType>(reader.u8());
  field.AdvancedFieldType = static_cast<TABSAdvancedFieldType>(reader.u8());
  field.FieldSize = reader.i32();
  // The three BLOB settings appear in the stream only for BLOB base types. Other fields keep their
  // defaults, and the autoinc values follow FieldSize directly.
  if (field.IsBlob()) {
    field.BLOBCompressionAlgorithm = static_cast<TABSCompressionAlgorithm>(reader.u8());
    field.BLOBCompressionMode = reader.u8();
    field.BLOBBlockSize = reader.i32();
  }
  field.AutoincIncrement = reader.i64();
  field.AutoincInitialValue = reader.i64();
  field.AutoincMinValue = reader.i64();
  field.AutoincMaxValue = reader.i64();
  field.AutoincCycled = reader.byteBool();
  field.DefaultValue = TABSVariant::read(reader);
  return field;
}

}  // namespace dbengine
