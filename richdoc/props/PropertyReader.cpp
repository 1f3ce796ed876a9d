// Decoding of property-stream values. Every read checks what remains before touching bytes.
#include "richdoc/props/PropertyReader.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "base/text/CodePage.h"
#include "base/text/Utf16.h"
#include "richdoc/props/PropertyName.h"

namespace richdoc::props {

namespace {

// Copies through memcpy, so unaligned stream offsets are fine. Values are taken in host byte
// order, so the static_assert limits the build to little-endian hosts.
template <typename T>
T load(const uint8_t* data) {
  static_assert(std::endian::native == std::endian::little);
  T value;
  std::memcpy(&value, data, sizeof(T));
  return value;
}

// An 80-bit x87 extended value: 64-bit mantissa with explicit integer bit, 15-bit exponent.
double extendedToDouble(const uint8_t* data) {
  const auto mantissa = load<uint64_t>(data);
  const auto signExponent = load<uint16_t>(data + 8);
  const bool negative = (signExponent & 0x8000) != 0;
  const int exponent = signExponent & 0x7FFF;
  double value;
  if (exponent == 0x7FFF) {
    // The shift drops the explicit integer bit, leaving only the fraction to tell infinity from
    // NaN.
    value = (mantissa << 1) == 0 ? INFINITY : NAN;
  } else {
    // The mantissa is an integer whose top bit is explicit, so value = mantissa × 2^(exponent −
    // 16383 − 63); e.g. 1.0 is mantissa 2^63 with exponent 16383. Exponent 0 goes through the same
    // formula.
    value = std::ldexp(static_cast<double>(mantissa), exponent - 16383 - 63);
  }
  return negative ? -value : value;
}

}  // namespace

// Only the first failure is kept; later calls do not overwrite its message.
void PropertyReader::fail(std::string_view message) {
  if (failed_) return;
  failed_ = true;
  error_ = std::string(message);
}

// Every read goes through here, so once the reader has failed, each read returns its empty value
// without moving the position.
bool PropertyReader::need(size_t count) {
  if (failed_) return false;
  if (count > remaining()) {
    fail(kReadError);
    return false;
  }
  return true;
}

uint8_t PropertyReader::readByte() {
  if (!need(1)) return 0;
  return bytes_[pos_++];
}

std::span<const uint8_t> PropertyReader::readRaw(size_t count) {
  if (!need(count)) return {};
  auto view = bytes_.subspan(pos_, count);
  pos_ += count;
  return view;
}

std::optional<ValueType> PropertyReader::peekType() const {
  // Unlike readType, this never fails the reader, so callers can use it to look ahead.
  if (failed_ || atEnd() || bytes_[pos_] > kLastValueType) return std::nullopt;
  return static_cast<ValueType>(bytes_[pos_]);
}

// Also true on failure or at the end of data, which keeps every list loop finite. The terminator
// itself is left for readListEnd to consume.
bool PropertyReader::endOfList() const { return failed_ || atEnd() || bytes_[pos_] == 0; }

// An invalid type byte is not consumed, so the position stays at the bad byte.
std::optional<ValueType> PropertyReader::readType() {
  if (!need(1)) return std::nullopt;
  const uint8_t byte = bytes_[pos_];
  if (byte > kLastValueType) {
    fail(kInvalidValue);
    return std::nullopt;
  }
  ++pos_;
  return static_cast<ValueType>(byte);
}

void PropertyReader::readListBegin() {
  const auto type = readType();
  if (type && *type != ValueType::kList) fail(kInvalidValue);
}

void PropertyReader::readListEnd() {
  const auto type = readType();
  if (type && *type != ValueType::kNull) fail(kInvalidValue);
}

// A length byte, then that many bytes. On a short read the name is empty.
std::string PropertyReader::readName() {
  const uint8_t length = readByte();
  auto text = readRaw(length);
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

uint32_t PropertyReader::length32() {
  if (!need(4)) return 0;
  const auto value = load<uint32_t>(bytes_.data() + pos_);
  pos_ += 4;
  return value;
}

// Each payload width is checked before readRaw, so the indexing below never touches an empty view.
int64_t PropertyReader::integerPayload(ValueType type) {
  switch (type) {
    case ValueType::kInt8:
      return need(1) ? static_cast<int8_t>(readRaw(1)[0]) : 0;
    case ValueType::kInt16:
      return need(2) ? load<int16_t>(readRaw(2).data()) : 0;
    case ValueType::kInt32:
      return need(4) ? load<int32_t>(readRaw(4).data()) : 0;
    case ValueType::kInt64:
      return need(8) ? load<int64_t>(readRaw(8).data()) : 0;
    default:
      fail(kInvalidValue);
      return 0;
  }
}

std::string PropertyReader::stringPayload(ValueType type) {
  switch (type) {
    case ValueType::kString:
      return text::ansiToUtf8(readRaw(readByte()));
    case ValueType::kLString:
      return text::ansiToUtf8(readRaw(length32()));
    case ValueType::kUtf8String: {
      auto text = readRaw(length32());
      return std::string(reinterpret_cast<const char*>(text.data()), text.size());
    }
    case ValueType::kWString: {
      const uint32_t count = length32();
      if (failed_) return {};
      // Compared against half of what remains before multiplying, so count * 2 can neither
      // overflow nor reach past the data.
      if (count > remaining() / 2) {
        fail(kReadError);
        return {};
      }
      if (count == 0) return {};
      return text::utf16ToUtf8(text::utf16LeBytesToText(readRaw(size_t{count} * 2)));
    }
    default:
      fail(kInvalidValue);
      return {};
  }
}

double PropertyReader::floatPayload(ValueType type) {
  switch (type) {
    case ValueType::kExtended:
      return need(10) ? extendedToDouble(readRaw(10).data()) : 0;
    case ValueType::kSingle:
      return need(4) ? load<float>(readRaw(4).data()) : 0;
    case ValueType::kCurrency:
      // Stored as a fixed-point count of ten-thousandths: 12345 reads as 1.2345.
      return need(8) ? static_cast<double>(load<int64_t>(readRaw(8).data())) / 10000.0 : 0;
    case ValueType::kDate:
    case ValueType::kDouble:
      return need(8) ? load<double>(readRaw(8).data()) : 0;
    default:
      fail(kInvalidValue);
      return 0;
  }
}

int32_t PropertyReader::readInteger(IntegerIdents idents) {
  const auto type = readType();
  if (!type) return 0;
  // Wider payloads are narrowed to 32 bits by static_cast. An identifier is accepted only when the
  // property names a table, and an unknown identifier fails like any other wrong type.
  if (isIntegerType(*type)) return static_cast<int32_t>(integerPayload(*type));
  if (*type == ValueType::kIdent && idents != IntegerIdents::kNone) {
    const std::string name = readName();
    if (failed_) return 0;
    if (auto value = integerFromIdent(idents, name)) return *value;
  }
  fail(kInvalidValue);
  return 0;
}

int64_t PropertyReader::readInt64() {
  const auto type = readType();
  if (!type) return 0;
  if (isIntegerType(*type) || *type == ValueType::kInt64) return integerPayload(*type);
  fail(kInvalidValue);
  return 0;
}

// Any type other than the two boolean types fails the reader and reads as false.
bool PropertyReader::readBoolean() {
  const auto type = readType();
  if (!type) return false;
  if (*type == ValueType::kTrue) return true;
  if (*type != ValueType::kFalse) fail(kInvalidValue);
  return false;
}

std::string PropertyReader::readIdent() {
  const auto type = readType();
  if (!type) return {};
  if (*type != ValueType::kIdent) {
    fail(kInvalidValue);
    return {};
  }
  return readName();
}

// Returns the index of the matching name, which PropertyBinder uses as the enumeration ordinal.
int PropertyReader::readEnum(std::span<const std::string_view> names) {
  const std::string ident = readIdent();
  if (failed_) return 0;
  for (size_t i = 0; i < names.size(); ++i) {
    if (sameName(names[i], ident)) return static_cast<int>(i);
  }
  fail(kInvalidValue);
  return 0;
}

std::vector<std::string> PropertyReader::readSetNames() {
  const auto type = readType();
  if (!type) return {};
  if (*type != ValueType::kSet) {
    fail(kInvalidValue);
    return {};
  }
  std::vector<std::string> elements;
  // Each element consumes at least its length byte, so the loop ends with the data.
  while (!failed_) {
    std::string element = readName();
    // An empty name (length byte 0) ends the set.
    if (element.empty()) break;
    elements.push_back(std::move(element));
  }
  return elements;
}

// Element i maps to bit i, and names after the 64th can never match. An unknown element fails the
// whole set, which then reads as 0.
uint64_t PropertyReader::readSet(std::span<const std::string_view> names) {
  const auto elements = readSetNames();
  uint64_t bits = 0;
  for (const std::string& element : elements) {
    bool found = false;
    for (size_t i = 0; i < names.size() && i < 64; ++i) {
      if (sameName(names[i], element)) {
        bits |= uint64_t{1} << i;
        found = true;
        break;
      }
    }
    if (!found) fail(kInvalidValue);
  }
  return failed_ ? 0 : bits;
}

std::string PropertyReader::readString() {
  const auto type = readType();
  if (!type) return {};
  return stringPayload(*type);
}

double PropertyReader::readFloat() {
  const auto type = readType();
  if (!type) return 0;
  return floatPayload(*type);
}

std::span<const uint8_t> PropertyReader::readBinary() {
  const auto type = readType();
  if (!type) return {};
  if (*type != ValueType::kBinary) {
    fail(kInvalidValue);
    return {};
  }
  return readRaw(length32());
}

// Fails with kTooDeep once depth_ reaches kMaxNesting, which stops the recursion through nested
// lists, collections and components.
bool PropertyReader::enter() {
  if (failed_) return false;
  if (depth_ >= kMaxNesting) {
    fail(kTooDeep);
    return false;
  }
  ++depth_;
  return true;
}

PropertyValue PropertyReader::readValue() {
  const auto type = readType();
  if (!type) return {};
  return readValueOfType(*type);
}

// Decodes any value into a generic PropertyValue, filling only the member that fits its type.
// Lists and collections recurse through readValue.
PropertyValue PropertyReader::readValueOfType(ValueType type) {
  PropertyValue value;
  value.type = type;
  switch (type) {
    case ValueType::kNull:
      // An end-of-list byte where a value belongs.
      fail(kInvalidValue);
      break;
    case ValueType::kList: {
      // The guard counts this list against the nesting limit, and endOfList also stops the loop on
      // failure.
      NestingGuard guard(*this);
      while (guard.ok() && !endOfList()) value.items.push_back(readValue());
      readListEnd();
      break;
    }
    case ValueType::kInt8:
    case ValueType::kInt16:
    case ValueType::kInt32:
    case ValueType::kInt64:
      value.integer = integerPayload(type);
      break;
    case ValueType::kExtended:
    case ValueType::kSingle:
    case ValueType::kCurrency:
    case ValueType::kDate:
    case ValueType::kDouble:
      value.number = floatPayload(type);
      break;
    case ValueType::kString:
    case ValueType::kLString:
    case ValueType::kWString:
    case ValueType::kUtf8String:
      value.text = stringPayload(type);
      break;
    case ValueType::kIdent:
      value.text = readName();
      break;
    case ValueType::kFalse:
    case ValueType::kTrue:
      value.integer = type == ValueType::kTrue ? 1 : 0;
      break;
    case ValueType::kBinary: {
      auto bytes = readRaw(length32());
      value.bytes.assign(bytes.begin(), bytes.end());
      break;
    }
    case ValueType::kSet:
      // readType has already taken the type byte; stepping back lets readSetNames read and check
      // it again.
      --pos_;  // readSetNames() takes the type byte itself
      value.names = readSetNames();
      break;
    case ValueType::kNil:
      break;
    // Each item may start with an integer, which is read and dropped. It then holds name/value
    // pairs up to its own 0 byte, and a final 0 ends the collection.
    case ValueType::kCollection: {
      NestingGuard guard(*this);
      while (guard.ok() && !endOfList()) {
        if (auto itemType = peekType(); itemType && isIntegerType(*itemType)) (void)readInteger();
        readListBegin();
        CollectionItem item;
        // endOfList turns true on failure, so a damaged item also ends this loop.
        while (!endOfList()) {
          std::string name = readName();
          PropertyValue property = readValue();
          item.properties.push_back({std::move(name), std::move(property)});
        }
        readListEnd();
        value.collection.push_back(std::move(item));
      }
      readListEnd();
      break;
    }
  }
  return value;
}

}  // namespace richdoc::props
