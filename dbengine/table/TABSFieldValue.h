// One field value of the current record as a cursor delivers it (after the advanced type's
// conversion): NULL, a number, a Boolean, a date-time, text, bytes, or a BLOB reference whose
// content is read through a BLOB stream.
//
// Text and byte values are views into the cursor's record buffer: they stay valid until the
// cursor moves or closes. Detach() makes a value that owns its bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "dbengine/table/TABSFieldTypes.h"

namespace dbengine {

enum class TABSValueKind : uint8_t {
  Null,
  Integer,   // every integer type, widened as the advanced type says (aftCardinal: 64-bit)
  Float,     // aftSingle, aftDouble, aftExtended, all as binary64
  Currency,  // binary64 amount
  Boolean,
  Date,        // floating-point date-time (days since 1899-12-30)
  Time,        // fraction of a day
  DateTime,    // aftDateTime and aftTimeStamp
  String,      // 8-bit text (system code page), GUIDs included
  WideString,  // UTF-16LE code units
  Bytes,
  Blob,  // content only through a BLOB stream
};

class TABSFieldValue {
 public:
  TABSFieldValue() = default;
  static TABSFieldValue null() { return {}; }
  static TABSFieldValue integer(int64_t value) { return number(TABSValueKind::Integer, value, 0); }
  static TABSFieldValue real(TABSValueKind kind, double value) { return number(kind, 0, value); }
  static TABSFieldValue boolean(bool value) { return number(TABSValueKind::Boolean, value, 0); }
  // `bytes` must outlive the value (or be detached).
  static TABSFieldValue view(TABSValueKind kind, std::span<const uint8_t> bytes);

  TABSValueKind Kind() const { return kind_; }
  bool IsNull() const { return kind_ == TABSValueKind::Null; }

  int64_t AsInteger() const { return integer_; }
  double AsFloat() const { return real_; }
  bool AsBoolean() const { return integer_ != 0; }
  // String: the 8-bit characters. Bytes: the raw bytes. WideString: the UTF-16LE bytes.
  std::string_view AsStringView() const {
    return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()};
  }
  std::string AsString() const { return std::string(AsStringView()); }
  std::u16string AsWideString() const;
  std::span<const uint8_t> AsBytes() const { return bytes_; }

  // A copy that owns its bytes, independent of the record buffer.
  TABSFieldValue Detach() const;

 private:
  static TABSFieldValue number(TABSValueKind kind, int64_t i, double d) {
    TABSFieldValue v;
    v.kind_ = kind;
    v.integer_ = i;
    v.real_ = d;
    return v;
  }

  TABSValueKind kind_ = TABSValueKind::Null;
  int64_t integer_ = 0;
  double real_ = 0;
  std::span<const uint8_t> bytes_;
  std::shared_ptr<const std::string> owned_;
};

}  // namespace dbengine
