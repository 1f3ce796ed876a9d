// Stored and in-memory sizes of the base field types.
#include "dbengine/table/TABSFieldTypes.h"

#include <array>

#include "dbengine/base/ErrorTable.h"

namespace dbengine {

namespace {

// Indexed directly by base type code, so the entry order must follow the enum values: code 7 gives
// "bftSignedInt32". The array holds kLastBaseFieldType + 1 = 26 entries, covering codes 0 through
// 25.
constexpr std::array<const char*, kLastBaseFieldType + 1> kBaseNames = {
    "bftUnknown",       "bftChar",          "bftWideChar",    "bftVarchar",     "bftWideVarchar",
    "bftSignedInt8",    "bftSignedInt16",   "bftSignedInt32", "bftSignedInt64", "bftUnsignedInt8",
    "bftUnsignedInt16", "bftUnsignedInt32", "bftSingle",      "bftDouble",      "bftExtended",
    "bftDate",          "bftTime",          "bftDateTime",    "bftBlob",        "bftClob",
    "bftWideClob",      "bftLogical",       "bftCurrency",    "bftBytes",       "bftVarBytes",
    "bftBFile"};

constexpr int64_t kBlobReferenceSize = 6;
// The memory form of a BLOB reference is 4 bytes wider than its stored form (10 − 6).
constexpr int64_t kBlobMemorySize = 10;

}  // namespace

std::string baseFieldTypeName(uint8_t code) {
  // Codes past the table come back as plain decimal, so code 40 gives "40". Error messages can
  // still name the code.
  return code <= kLastBaseFieldType ? kBaseNames[code] : std::to_string(code);
}

int64_t storedFieldSize(uint8_t baseType, int32_t fieldSize) {
  using B = TABSBaseFieldType;
  // Widened to 64 bits before any arithmetic, so N = 2147483647 gives 2147483648, or 4294967296
  // for wide types, without int32 overflow.
  const int64_t n = fieldSize;
  switch (static_cast<B>(baseType)) {
    case B::bftChar:
    case B::bftVarchar:
    case B::bftBytes:
    case B::bftVarBytes:
      // A negative N leaves the switch and reaches the error below. Otherwise N = 20 takes 21
      // bytes, one more than the field size.
      if (n < 0) break;
      return n + 1;
    case B::bftWideChar:
    case B::bftWideVarchar:
      if (n < 0) break;
      // N + 1 two-byte units, so N = 20 takes 42 bytes.
      return (n + 1) * 2;
    case B::bftSignedInt8:
    case B::bftUnsignedInt8:
      return 1;
    case B::bftSignedInt16:
    case B::bftUnsignedInt16:
    case B::bftLogical:
      return 2;
    case B::bftSignedInt32:
    case B::bftUnsignedInt32:
    case B::bftSingle:
    case B::bftDate:
    case B::bftTime:
      return 4;
    case B::bftSignedInt64:
    case B::bftDouble:
    case B::bftDateTime:
    case B::bftCurrency:
      return 8;
    case B::bftExtended:
      return 10;
    case B::bftBlob:
    case B::bftClob:
    case B::bftWideClob:
      return kBlobReferenceSize;
    // bftUnknown, bftBFile and codes outside the enum end up here.
    default:
      break;
  }
  // The type is named through baseFieldTypeName, so an unknown code appears as its number.
  raiseError(ErrorCode::kUnknownDataType, {baseFieldTypeName(baseType)});
}

int64_t memoryFieldSize(uint8_t baseType, int32_t fieldSize) {
  // Only the three BLOB base types get the fixed memory size, whatever fieldSize holds. Every
  // other type takes the stored size, along with its errors.
  if (isBlobBaseType(static_cast<TABSBaseFieldType>(baseType))) return kBlobMemorySize;
  return storedFieldSize(baseType, fieldSize);
}

}  // namespace dbengine
