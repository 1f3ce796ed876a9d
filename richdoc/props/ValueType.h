// Type bytes of the property stream, the typed-value encoding shared by style records,
// table streams and control streams.
//
// A value is one type byte followed by its payload (little-endian):
//
//   TYPE  VALUE            PAYLOAD
//   0     end of list      none
//   1     list             values up to an end-of-list byte
//   2/3/4 integer          1, 2 or 4 bytes, signed
//   5     extended float   10 bytes (80-bit)
//   6     short string     1-byte length, ANSI bytes
//   7     identifier       1-byte length, UTF-8 bytes
//   8/9   false/true       none
//   10    binary           32-bit length, bytes
//   11    set              identifiers up to an empty one
//   12    long string      32-bit length, ANSI bytes
//   13    nil              none
//   14    collection       items up to an end-of-list byte
//   15    single float     4 bytes
//   16    currency         8 bytes (fixed point, 4 decimals)
//   17    date             8 bytes (double)
//   18    wide string      32-bit count of UTF-16 units, 2 bytes each
//   19    64-bit integer   8 bytes
//   20    UTF-8 string     32-bit length, UTF-8 bytes
//   21    double           8 bytes
#pragma once

#include <cstdint>

namespace richdoc::props {

enum class ValueType : uint8_t {
  kNull = 0,
  kList = 1,
  kInt8 = 2,
  kInt16 = 3,
  kInt32 = 4,
  kExtended = 5,
  kString = 6,
  kIdent = 7,
  kFalse = 8,
  kTrue = 9,
  kBinary = 10,
  kSet = 11,
  kLString = 12,
  kNil = 13,
  kCollection = 14,
  kSingle = 15,
  kCurrency = 16,
  kDate = 17,
  kWString = 18,
  kInt64 = 19,
  kUtf8String = 20,
  kDouble = 21,
};

inline constexpr uint8_t kLastValueType = 21;

inline bool isIntegerType(ValueType type) {
  return type == ValueType::kInt8 || type == ValueType::kInt16 || type == ValueType::kInt32;
}

}  // namespace richdoc::props
