// Bounds-checked little-endian reader over a byte span for the OLE structures: a read past the
// end raises OleFormatError naming the structure being read, never touches memory outside.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "richdoc/ole/OleFormatError.h"

namespace richdoc::ole {

class OleByteReader {
 public:
  // `what` names the structure in the truncation message ("compound-file header" ...).
  OleByteReader(std::span<const uint8_t> bytes, const char* what) : bytes_(bytes), what_(what) {}

  size_t position() const { return pos_; }
  size_t remaining() const { return bytes_.size() - pos_; }

  void skip(size_t count) { need(count), pos_ += count; }
  uint8_t u8() { return fixed<uint8_t>(); }
  uint16_t u16() { return fixed<uint16_t>(); }
  uint32_t u32() { return fixed<uint32_t>(); }
  int32_t i32() { return fixed<int32_t>(); }
  uint64_t u64() { return fixed<uint64_t>(); }

  // A view of the next `count` bytes, valid as long as the underlying span.
  std::span<const uint8_t> bytes(size_t count) {
    need(count);
    auto view = bytes_.subspan(pos_, count);
    pos_ += count;
    return view;
  }

  void need(size_t count) const {
    if (count > remaining()) corruptOle(std::string(what_) + " is truncated");
  }

 private:
  template <typename T>
  T fixed() {
    static_assert(std::endian::native == std::endian::little);
    need(sizeof(T));
    T value;
    std::memcpy(&value, bytes_.data() + pos_, sizeof(T));
    pos_ += sizeof(T);
    return value;
  }

  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
  const char* what_;
};

}  // namespace richdoc::ole
