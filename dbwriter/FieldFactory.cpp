// Field definitions of the common kinds.
#include "dbwriter/FieldFactory.h"

namespace dbwriter {

using dbengine::TABSAdvancedFieldType;
using dbengine::TABSBaseFieldType;

// Casts both enumerators to their raw codes and passes them to rawField, so the typed helpers and
// the code-sweeping tests build their specs by the same path.
FieldSpec field(std::string name, TABSBaseFieldType base, TABSAdvancedFieldType advanced, int32_t size) {
  return rawField(std::move(name), static_cast<uint8_t>(base), static_cast<uint8_t>(advanced), size);
}

// Sets only name, codes and size. The BLOB format, autoincCycled and defaultValue keep FieldSpec's
// defaults, so encodeMetadata writes an empty defaultValue as a null default.
FieldSpec rawField(std::string name, uint8_t baseCode, uint8_t advancedCode, int32_t size) {
  FieldSpec f;
  f.name = std::move(name);
  f.baseType = baseCode;
  f.advancedType = advancedCode;
  f.size = size;
  return f;
}

FieldSpec integerField(std::string name) {
  return field(std::move(name), TABSBaseFieldType::bftSignedInt32, TABSAdvancedFieldType::aftInteger);
}
FieldSpec largeintField(std::string name) {
  return field(std::move(name), TABSBaseFieldType::bftSignedInt64, TABSAdvancedFieldType::aftLargeint);
}
FieldSpec booleanField(std::string name) {
  return field(std::move(name), TABSBaseFieldType::bftLogical, TABSAdvancedFieldType::aftBoolean);
}
FieldSpec doubleField(std::string name) {
  return field(std::move(name), TABSBaseFieldType::bftDouble, TABSAdvancedFieldType::aftDouble);
}
FieldSpec dateTimeField(std::string name) {
  return field(std::move(name), TABSBaseFieldType::bftDateTime, TABSAdvancedFieldType::aftDateTime);
}
// size is the character limit N: encodeCell copies at most N characters of the text and zero-fills
// the rest of the stored slot.
FieldSpec stringField(std::string name, int32_t size) {
  return field(std::move(name), TABSBaseFieldType::bftVarchar, TABSAdvancedFieldType::aftString, size);
}
FieldSpec wideStringField(std::string name, int32_t size) {
  return field(std::move(name), TABSBaseFieldType::bftWideVarchar, TABSAdvancedFieldType::aftWideString,
               size);
}
FieldSpec bytesField(std::string name, int32_t size) {
  return field(std::move(name), TABSBaseFieldType::bftBytes, TABSAdvancedFieldType::aftBytes, size);
}
// The length comes from dbengine::kGuidFieldSize, so a caller cannot give a GUID field a different
// size.
FieldSpec guidField(std::string name) {
  return field(std::move(name), TABSBaseFieldType::bftChar, TABSAdvancedFieldType::aftGuid,
               dbengine::kGuidFieldSize);
}

namespace {
// Takes the spec by value and changes only its BLOB format, so each of the three BLOB helpers
// builds its field with field() and then passes it through here.
FieldSpec stored(FieldSpec f, BlobFieldFormat format) {
  f.blob = format;
  return f;
}
}  // namespace

FieldSpec blobField(std::string name, BlobFieldFormat format) {
  return stored(field(std::move(name), TABSBaseFieldType::bftBlob, TABSAdvancedFieldType::aftBlob), format);
}
FieldSpec memoField(std::string name, BlobFieldFormat format) {
  return stored(field(std::move(name), TABSBaseFieldType::bftClob, TABSAdvancedFieldType::aftMemo), format);
}
FieldSpec wideMemoField(std::string name, BlobFieldFormat format) {
  return stored(field(std::move(name), TABSBaseFieldType::bftWideClob, TABSAdvancedFieldType::aftWideMemo),
                format);
}

// The designated initializers set only algorithm and mode, and blockSize keeps BlobFieldFormat's
// default. The header describes this pair as zlib, level 1.
BlobFieldFormat zlibBlobs() { return {.algorithm = 1, .mode = 1}; }

}  // namespace dbwriter
