// The two type codes every field carries: the base type fixes the stored layout, the advanced
// type the meaning (and what a cursor delivers).
#pragma once

#include <cstdint>
#include <string>

namespace dbengine {

enum class TABSBaseFieldType : uint8_t {
  bftUnknown = 0,
  bftChar = 1,
  bftWideChar = 2,
  bftVarchar = 3,
  bftWideVarchar = 4,
  bftSignedInt8 = 5,
  bftSignedInt16 = 6,
  bftSignedInt32 = 7,
  bftSignedInt64 = 8,
  bftUnsignedInt8 = 9,
  bftUnsignedInt16 = 10,
  bftUnsignedInt32 = 11,
  bftSingle = 12,
  bftDouble = 13,
  bftExtended = 14,
  bftDate = 15,
  bftTime = 16,
  bftDateTime = 17,
  bftBlob = 18,
  bftClob = 19,
  bftWideClob = 20,
  bftLogical = 21,
  bftCurrency = 22,
  bftBytes = 23,
  bftVarBytes = 24,
  bftBFile = 25,
};

enum class TABSAdvancedFieldType : uint8_t {
  aftUnknown = 0,
  aftChar = 1,
  aftString = 2,
  aftWideChar = 3,
  aftWideString = 4,
  aftShortint = 5,
  aftSmallint = 6,
  aftInteger = 7,
  aftLargeint = 8,
  aftByte = 9,
  aftWord = 10,
  aftCardinal = 11,
  aftAutoInc = 12,
  aftAutoIncShortint = 13,
  aftAutoIncSmallint = 14,
  aftAutoIncInteger = 15,
  aftAutoIncLargeint = 16,
  aftAutoIncByte = 17,
  aftAutoIncWord = 18,
  aftAutoIncCardinal = 19,
  aftSingle = 20,
  aftDouble = 21,
  aftExtended = 22,
  aftBoolean = 23,
  aftCurrency = 24,
  aftDate = 25,
  aftTime = 26,
  aftDateTime = 27,
  aftTimeStamp = 28,
  aftBytes = 29,
  aftVarBytes = 30,
  aftBlob = 31,
  aftGraphic = 32,
  aftMemo = 33,
  aftFormattedMemo = 34,
  aftWideMemo = 35,
  aftGuid = 36,
};

constexpr uint8_t kLastBaseFieldType = 25;
constexpr uint8_t kLastAdvancedFieldType = 36;
constexpr int kGuidFieldSize = 38;

// "bftChar", ... for the known codes, the number otherwise.
std::string baseFieldTypeName(uint8_t code);

// Bytes a value of the type takes on disk, for field size `fieldSize` (N). Raises 30050
// "Unknown DataType" for types without a stored size (bftUnknown, bftBFile, unknown codes)
// and for a negative N on the sized types.
int64_t storedFieldSize(uint8_t baseType, int32_t fieldSize);
// Bytes in the memory form of a record: the stored size, but 10 for BLOB references (the
// reference plus a handle to the cached value).
int64_t memoryFieldSize(uint8_t baseType, int32_t fieldSize);

constexpr bool isBlobBaseType(TABSBaseFieldType type) {
  return type == TABSBaseFieldType::bftBlob || type == TABSBaseFieldType::bftClob ||
         type == TABSBaseFieldType::bftWideClob;
}
constexpr bool isBlobAdvancedType(TABSAdvancedFieldType type) {
  return type >= TABSAdvancedFieldType::aftBlob && type <= TABSAdvancedFieldType::aftWideMemo;
}

}  // namespace dbengine
