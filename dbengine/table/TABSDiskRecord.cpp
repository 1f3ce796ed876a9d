// Field value delivery: each stored encoding turned into what the advanced type promises.
#include "dbengine/table/TABSDiskRecord.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "dbengine/table/TABSDateTime.h"

namespace dbengine {

namespace {

template <typename T>
T load(std::span<const uint8_t> bytes) {
  // The static_assert makes the byte copy equal to a little-endian read. memcpy allows loads from
  // the unaligned offsets at which fields sit. The span must hold at least sizeof(T) bytes.
  static_assert(std::endian::native == std::endian::little);
  T value;
  std::memcpy(&value, bytes.data(), sizeof(T));
  return value;
}

// Text ends at its first terminator; what follows in the slot is stale and never returned.
std::span<const uint8_t> ansiText(std::span<const uint8_t> slot, int32_t fieldSize) {
  // The scan stops at the slot end or after FieldSize bytes, whichever comes first. With no
  // terminator, the whole limit is returned.
  const size_t limit = std::min(slot.size(), static_cast<size_t>(fieldSize));
  const void* end = std::memchr(slot.data(), 0, limit);
  return slot.first(end ? static_cast<const uint8_t*>(end) - slot.data() : limit);
}

std::span<const uint8_t> wideText(std::span<const uint8_t> slot, int32_t fieldSize) {
  // This counts two-byte units. A unit ends the text only when both of its bytes are zero, so a
  // unit with just one zero byte is kept.
  const size_t units = std::min(slot.size() / 2, static_cast<size_t>(fieldSize));
  size_t n = 0;
  while (n < units && (slot[2 * n] | slot[2 * n + 1]) != 0) ++n;
  return slot.first(2 * n);
}

}  // namespace

double extendedToDouble(std::span<const uint8_t, 10> bytes) {
  // The low eight bytes are the 64-bit mantissa with an explicit integer bit. The last two bytes
  // hold the sign bit and the 15-bit exponent.
  const uint64_t mantissa = load<uint64_t>(bytes.first(8));
  const uint16_t signExponent = load<uint16_t>(bytes.subspan(8, 2));
  const bool negative = signExponent & 0x8000;
  const int exponent = signExponent & 0x7FFF;
  double value;
  if (exponent == 0x7FFF) {
    // Infinity has only the integer bit set; anything else is a NaN.
    value = (mantissa << 1) == 0 ? std::numeric_limits<double>::infinity()
                                 : std::numeric_limits<double>::quiet_NaN();
  } else {
    // value = mantissa * 2^(exponent - 16383 - 63); exponent 0 is the denormal range.
    const int scale = (exponent == 0 ? 1 : exponent) - 16383 - 63;
    // Example: 1.0 is stored as mantissa 0x8000000000000000 with exponent 16383, so scale is -63
    // and 2^63 * 2^-63 = 1. The conversion to double rounds the mantissa to 53 bits.
    value = std::ldexp(static_cast<double>(mantissa), scale);
  }
  // Applying the sign after the magnitude is built keeps a stored negative zero as -0.0.
  return negative ? -value : value;
}

TABSFieldValue decodeFieldValue(const TABSFieldDef& field, std::span<const uint8_t> stored) {
  using B = TABSBaseFieldType;
  using K = TABSValueKind;
  switch (field.BaseFieldType) {
    case B::bftChar:
    case B::bftVarchar:
      // Fixed and variable ANSI types follow the same terminator rule, with FieldSize capping the
      // length.
      return TABSFieldValue::view(K::String, ansiText(stored, field.FieldSize));
    case B::bftWideChar:
    case B::bftWideVarchar:
      return TABSFieldValue::view(K::WideString, wideText(stored, field.FieldSize));
    case B::bftSignedInt8:
      // Each width is widened through integer(). For example, stored byte 0xFF gives -1 as
      // bftSignedInt8 but 255 as bftUnsignedInt8.
      return TABSFieldValue::integer(load<int8_t>(stored));
    case B::bftSignedInt16:
      return TABSFieldValue::integer(load<int16_t>(stored));
    case B::bftSignedInt32:
      return TABSFieldValue::integer(load<int32_t>(stored));
    case B::bftSignedInt64:
      return TABSFieldValue::integer(load<int64_t>(stored));
    case B::bftUnsignedInt8:
      return TABSFieldValue::integer(load<uint8_t>(stored));
    case B::bftUnsignedInt16:
      return TABSFieldValue::integer(load<uint16_t>(stored));
    case B::bftUnsignedInt32:
      return TABSFieldValue::integer(load<uint32_t>(stored));
    case B::bftSingle:
      return TABSFieldValue::real(K::Float, load<float>(stored));
    case B::bftDouble:
      return TABSFieldValue::real(K::Float, load<double>(stored));
    case B::bftExtended:
      // first<10> requires the stored slice to hold at least 10 bytes.
      return TABSFieldValue::real(K::Float, extendedToDouble(stored.first<10>()));
    case B::bftDate:
      return TABSFieldValue::real(K::Date, storedDateToDateTime(load<int32_t>(stored)));
    case B::bftTime:
      return TABSFieldValue::real(K::Time, storedTimeToDateTime(load<int32_t>(stored)));
    case B::bftDateTime: {
      // Date is held in the first four stored bytes and Time in the next four.
      const TABSDateTime dt{load<int32_t>(stored), load<int32_t>(stored.subspan(4))};
      return TABSFieldValue::real(K::DateTime, dt.toDateTime());
    }
    case B::bftBlob:
    case B::bftClob:
    case B::bftWideClob:
      // BLOB-typed fields deliver their stored bytes, the same bytes BlobRef decodes into a
      // reference, not the BLOB content.
      return TABSFieldValue::view(K::Blob, stored);
    case B::bftLogical:
      // Any nonzero 16-bit value counts as true, not only 1.
      return TABSFieldValue::boolean(load<int16_t>(stored) != 0);
    case B::bftCurrency:
      // Currency is stored as a plain double and differs from bftDouble only in the value kind it
      // is tagged with.
      return TABSFieldValue::real(K::Currency, load<double>(stored));
    case B::bftBytes:
    case B::bftVarBytes:
      // Byte fields are cut to FieldSize, so slot bytes past that length are not delivered.
      return TABSFieldValue::view(
          K::Bytes, stored.first(std::min(stored.size(), static_cast<size_t>(field.FieldSize))));
    default:
      break;
  }
  return TABSFieldValue::null();  // layout refuses tables with such fields before we get here
}

TABSFieldValue TABSDiskRecord::Value(int fieldNo) const {
  // The null bit is tested first, so the stale bytes of a NULL field are never decoded.
  if (IsNull(fieldNo)) return TABSFieldValue::null();
  return decodeFieldValue(meta_.Fields[fieldNo], FieldBytes(fieldNo));
}

}  // namespace dbengine
