// Writer of property streams and component streams, the counterpart of richdoc/props: tests,
// the book builder and benchmarks use it to make style records, tables and controls.
// Never linked into the reader.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "richdoc/props/ValueType.h"

namespace rvfwriter {

using richdoc::props::ValueType;

class PropertyStreamWriter {
 public:
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  std::vector<uint8_t> take() { return std::move(bytes_); }

  // Raw pieces of the encoding.
  void writeByte(uint8_t byte) { bytes_.push_back(byte); }
  void writeRaw(std::span<const uint8_t> bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }
  void writeU32(uint32_t value);
  void writeName(std::string_view name);  // 1-byte length + bytes (names longer than 255 are cut)
  void writeType(ValueType type) { writeByte(static_cast<uint8_t>(type)); }
  void writeListBegin() { writeType(ValueType::kList); }
  void writeListEnd() { writeByte(0); }

  // Values, type byte included.
  void writeInteger(int64_t value);                    // the smallest of the forms 2, 3, 4, 19
  void writeIntegerAs(ValueType form, int64_t value);  // a chosen integer form (2, 3, 4 or 19)
  void writeBoolean(bool value) { writeType(value ? ValueType::kTrue : ValueType::kFalse); }
  void writeIdent(std::string_view name);
  void writeColor(int32_t color);  // the colour's identifier when it has one, else an integer
  void writeSet(std::span<const std::string_view> names);
  void writeString(std::string_view utf8);           // UTF-8 string (20)
  void writeShortString(std::string_view ansi);      // 6; at most 255 bytes
  void writeLongString(std::string_view ansi);       // 12
  void writeWideString(std::u16string_view units);   // 18
  void writeDouble(double value);                    // 21
  void writeSingle(float value);                     // 15
  void writeExtended(double value);                  // 5, 80-bit
  void writeCurrency(double value);                  // 16
  void writeDate(double value);                      // 17
  void writeBinary(std::span<const uint8_t> bytes);  // 10
  void writeNil() { writeType(ValueType::kNil); }

  // Collections: beginCollection, then per item beginItem ... properties ... endItem, then endCollection.
  void beginCollection() { writeType(ValueType::kCollection); }
  void beginItem(std::optional<int64_t> ignoredIndex = std::nullopt);
  void endItem() { writeListEnd(); }
  void endCollection() { writeListEnd(); }

  // Components: signature (root only), header, properties, endProperties, children, endChildren.
  void writeSignature();
  void writeComponentHeader(std::string_view className, std::string_view name,
                            std::optional<int32_t> childPosition = std::nullopt);
  void endProperties() { writeListEnd(); }
  void endChildren() { writeListEnd(); }

 private:
  template <typename T>
  void writeFixed(T value);

  std::vector<uint8_t> bytes_;
};

}  // namespace rvfwriter
