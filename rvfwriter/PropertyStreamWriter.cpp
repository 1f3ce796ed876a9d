// Encoding of property-stream values, the inverse of richdoc::props::PropertyReader.
#include "rvfwriter/PropertyStreamWriter.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "richdoc/props/IdentifierTables.h"

namespace rvfwriter {

// Copies the value's in-memory bytes. The static_assert limits this to little-endian hosts, so the
// output is always little-endian.
template <typename T>
void PropertyStreamWriter::writeFixed(T value) {
  static_assert(std::endian::native == std::endian::little);
  uint8_t raw[sizeof(T)];
  std::memcpy(raw, &value, sizeof(T));
  bytes_.insert(bytes_.end(), raw, raw + sizeof(T));
}

void PropertyStreamWriter::writeU32(uint32_t value) { writeFixed(value); }

void PropertyStreamWriter::writeName(std::string_view name) {
  // The length must fit in one byte, so longer names are cut to their first 255 bytes.
  if (name.size() > 255) name = name.substr(0, 255);
  writeByte(static_cast<uint8_t>(name.size()));
  writeRaw({reinterpret_cast<const uint8_t*>(name.data()), name.size()});
}

// Picks the narrowest signed form that holds the value: 127 goes to kInt8, 200 to kInt16, 70000 to
// kInt32, and 2^40 to kInt64.
void PropertyStreamWriter::writeInteger(int64_t value) {
  if (value >= -128 && value <= 127) {
    writeIntegerAs(ValueType::kInt8, value);
  } else if (value >= -32768 && value <= 32767) {
    writeIntegerAs(ValueType::kInt16, value);
  } else if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()) {
    writeIntegerAs(ValueType::kInt32, value);
  } else {
    writeIntegerAs(ValueType::kInt64, value);
  }
}

// The type byte is form as given. Any form other than the three narrow ones falls to the default
// branch and writes the full 8 bytes. Narrowing casts keep only the low bytes, so the caller must
// choose a form wide enough for the value.
void PropertyStreamWriter::writeIntegerAs(ValueType form, int64_t value) {
  writeType(form);
  switch (form) {
    case ValueType::kInt8:
      writeFixed(static_cast<int8_t>(value));
      break;
    case ValueType::kInt16:
      writeFixed(static_cast<int16_t>(value));
      break;
    case ValueType::kInt32:
      writeFixed(static_cast<int32_t>(value));
      break;
    default:
      writeFixed(value);
      break;
  }
}

void PropertyStreamWriter::writeIdent(std::string_view name) {
  writeType(ValueType::kIdent);
  writeName(name);
}

void PropertyStreamWriter::writeColor(int32_t color) {
  // An empty identifier means the colour has none, so its numeric value is written instead.
  const std::string_view ident = richdoc::props::identForColor(color);
  if (ident.empty()) {
    writeInteger(color);
  } else {
    writeIdent(ident);
  }
}

// Each name is length-prefixed and the set ends with a 0 byte. An empty name would also write a
// single 0 byte, which is the same as the terminator.
void PropertyStreamWriter::writeSet(std::span<const std::string_view> names) {
  writeType(ValueType::kSet);
  for (std::string_view name : names) writeName(name);
  writeByte(0);
}

void PropertyStreamWriter::writeString(std::string_view utf8) {
  writeType(ValueType::kUtf8String);
  // The prefix counts UTF-8 bytes, not characters: "é" gives length 2.
  writeU32(static_cast<uint32_t>(utf8.size()));
  writeRaw({reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size()});
}

// Goes through writeName, so the string is cut to 255 bytes.
void PropertyStreamWriter::writeShortString(std::string_view ansi) {
  writeType(ValueType::kString);
  writeName(ansi);
}

void PropertyStreamWriter::writeLongString(std::string_view ansi) {
  writeType(ValueType::kLString);
  writeU32(static_cast<uint32_t>(ansi.size()));
  writeRaw({reinterpret_cast<const uint8_t*>(ansi.data()), ansi.size()});
}

void PropertyStreamWriter::writeWideString(std::u16string_view units) {
  writeType(ValueType::kWString);
  // The prefix counts UTF-16 code units (a surrogate pair counts 2), and each unit is written as 2
  // little-endian bytes.
  writeU32(static_cast<uint32_t>(units.size()));
  for (char16_t unit : units) writeFixed(static_cast<uint16_t>(unit));
}

void PropertyStreamWriter::writeDouble(double value) {
  writeType(ValueType::kDouble);
  writeFixed(value);
}

void PropertyStreamWriter::writeSingle(float value) {
  writeType(ValueType::kSingle);
  writeFixed(value);
}

// Builds an 80-bit extended value: a 64-bit mantissa with an explicit top integer bit, then sign
// and a 15-bit exponent with bias 16383. frexp returns a fraction in [0.5, 1), so ldexp(fraction,
// 64) sets bit 63. The exponent is lowered by one because x = (2·fraction)·2^(e−1). For 1.0:
// fraction 0.5 and e 1, giving mantissa 2^63 and exponent 0x3FFF. Zero keeps an all-zero mantissa
// and exponent, but keeps its sign. Infinity and NaN use exponent 0x7FFF, with mantissa 2^63 for
// infinity and 0xC000… for NaN.
void PropertyStreamWriter::writeExtended(double value) {
  writeType(ValueType::kExtended);
  uint64_t mantissa = 0;
  uint16_t signExponent = std::signbit(value) ? 0x8000 : 0;
  if (std::isinf(value)) {
    mantissa = uint64_t{1} << 63;
    signExponent |= 0x7FFF;
  } else if (std::isnan(value)) {
    mantissa = uint64_t{3} << 62;
    signExponent |= 0x7FFF;
  } else if (value != 0) {
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);  // [0.5, 1)
    mantissa = static_cast<uint64_t>(std::ldexp(fraction, 64));
    signExponent |= static_cast<uint16_t>(exponent - 1 + 16383);
  }
  writeFixed(mantissa);
  writeFixed(signExponent);
}

void PropertyStreamWriter::writeCurrency(double value) {
  writeType(ValueType::kCurrency);
  // Currency is a fixed-point int64 in units of 1/10000, rounded to nearest: 1.23456 becomes
  // 12346.
  writeFixed(static_cast<int64_t>(std::llround(value * 10000.0)));
}

void PropertyStreamWriter::writeDate(double value) {
  writeType(ValueType::kDate);
  writeFixed(value);
}

void PropertyStreamWriter::writeBinary(std::span<const uint8_t> bytes) {
  writeType(ValueType::kBinary);
  writeU32(static_cast<uint32_t>(bytes.size()));
  writeRaw(bytes);
}

// An optional integer index comes before each item's list marker.
void PropertyStreamWriter::beginItem(std::optional<int64_t> ignoredIndex) {
  if (ignoredIndex) writeInteger(*ignoredIndex);
  writeListBegin();
}

void PropertyStreamWriter::writeSignature() {
  for (char c : std::string_view("TPF0")) writeByte(static_cast<uint8_t>(c));
}

// When a child position is given, a 0xF2 flag byte and the position as an integer come before the
// class name and component name.
void PropertyStreamWriter::writeComponentHeader(std::string_view className, std::string_view name,
                                                std::optional<int32_t> childPosition) {
  if (childPosition) {
    writeByte(0xF0 | 0x02);
    writeInteger(*childPosition);
  }
  writeName(className);
  writeName(name);
}

}  // namespace rvfwriter
