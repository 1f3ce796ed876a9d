// Bounds-checked pull reader of property-stream values (see ValueType.h for the encoding).
//
// Contract: the reader never throws. The first failure (a payload cut short, a type byte the
// property cannot take, nesting deeper than kMaxNesting) is kept with its message and is
// sticky: every later read returns a neutral value (0, false, empty) and leaves the position
// alone, and endOfList() answers true so that every loop over stream data ends. Callers check
// failed() once at the end of a structure. Views returned by readBinary()/readRaw() point into
// the span given to the constructor and live as long as it. Not thread-safe; cheap to create.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "richdoc/props/IdentifierTables.h"
#include "richdoc/props/PropertyValue.h"
#include "richdoc/props/ValueType.h"

namespace richdoc::props {

// Lists, collections and components inside one another, counted together.
inline constexpr int kMaxNesting = 64;

// The texts a failed read reports.
inline constexpr std::string_view kReadError = "Stream read error";
inline constexpr std::string_view kInvalidValue = "Invalid property value";
inline constexpr std::string_view kTooDeep = "Property stream nested too deeply";

class PropertyReader {
 public:
  explicit PropertyReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  bool failed() const { return failed_; }
  const std::string& error() const { return error_; }
  // Records a failure; only the first message is kept.
  void fail(std::string_view message);

  size_t position() const { return pos_; }
  size_t remaining() const { return bytes_.size() - pos_; }
  bool atEnd() const { return pos_ == bytes_.size(); }

  // Structure of lists, collections and components.
  uint8_t readByte();
  std::span<const uint8_t> readRaw(size_t count);
  // The type of the next value without consuming it; nullopt at the end, after a failure or
  // for a byte that is no type.
  std::optional<ValueType> peekType() const;
  bool endOfList() const;
  void readListBegin();
  void readListEnd();
  // A name: 1-byte length, then UTF-8 bytes (properties, classes, components, set elements).
  std::string readName();

  // One value, type byte included, accepted only in the forms the property type allows.
  int32_t readInteger(IntegerIdents idents = IntegerIdents::kNone);  // 2, 3, 4 (+ 7 by table)
  int64_t readInt64();                                               // 2, 3, 4, 19
  bool readBoolean();                                                // 8, 9
  // An identifier naming one of `names` (case-insensitive); its index.
  int readEnum(std::span<const std::string_view> names);
  // A set (11) of elements of `names`; bit i stands for names[i]. An unknown element fails.
  uint64_t readSet(std::span<const std::string_view> names);
  std::vector<std::string> readSetNames();
  std::string readString();               // 6, 12, 18, 20, as UTF-8
  std::string readIdent();                // 7
  double readFloat();                     // 5, 15, 16, 17, 21
  std::span<const uint8_t> readBinary();  // 10

  // Any value, kept generically; skipValue() reads and drops it.
  PropertyValue readValue();
  void skipValue() { (void)readValue(); }

  // Depth bookkeeping for lists, collections and components; enter() fails past kMaxNesting.
  bool enter();
  void leave() { --depth_; }

  // Properties a target did not know and that were skipped (style items allow it).
  int unknownSkipped() const { return unknownSkipped_; }
  void noteUnknownSkipped() { ++unknownSkipped_; }

 private:
  bool need(size_t count);
  std::optional<ValueType> readType();
  PropertyValue readValueOfType(ValueType type);
  int64_t integerPayload(ValueType type);
  std::string stringPayload(ValueType type);
  double floatPayload(ValueType type);
  uint32_t length32();

  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
  bool failed_ = false;
  std::string error_;
  int depth_ = 0;
  int unknownSkipped_ = 0;
};

// RAII guard for PropertyReader::enter()/leave().
class NestingGuard {
 public:
  explicit NestingGuard(PropertyReader& reader) : reader_(reader), entered_(reader.enter()) {}
  ~NestingGuard() {
    if (entered_) reader_.leave();
  }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;
  bool ok() const { return entered_; }

 private:
  PropertyReader& reader_;
  bool entered_;
};

}  // namespace richdoc::props
