// Bounds-checked little-endian reads over a byte span, shared by every decoder of file bytes.
// A read past the end calls the owner's `Truncated` handler, which raises the owner's own error
// (it must not return), so no read ever touches memory outside the span.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>

namespace bytes {

template <typename Truncated>
class LittleEndianReader {
 public:
  LittleEndianReader(std::span<const uint8_t> bytes, Truncated truncated)
      : bytes_(bytes), truncated_(truncated) {}

  size_t position() const { return pos_; }
  size_t size() const { return bytes_.size(); }
  size_t remaining() const { return bytes_.size() - pos_; }
  bool has(size_t count) const { return count <= remaining(); }

  void seek(size_t position) {
    if (position > bytes_.size()) fail();
    pos_ = position;
  }
  void skip(size_t count) { need(count), pos_ += count; }

  uint8_t u8() { return fixed<uint8_t>(); }
  int8_t i8() { return fixed<int8_t>(); }
  uint16_t u16() { return fixed<uint16_t>(); }
  int16_t i16() { return fixed<int16_t>(); }
  uint32_t u32() { return fixed<uint32_t>(); }
  int32_t i32() { return fixed<int32_t>(); }
  uint64_t u64() { return fixed<uint64_t>(); }
  int64_t i64() { return fixed<int64_t>(); }
  double f64() { return fixed<double>(); }

  // Reads each of `out` in turn, each as its own type: a header's fields in their stored order.
  template <typename... T>
  void fields(T&... out) {
    ((out = fixed<T>()), ...);
  }

  // A view of the next `count` bytes; valid as long as the underlying span.
  std::span<const uint8_t> bytes(size_t count) {
    need(count);
    auto view = bytes_.subspan(pos_, count);
    pos_ += count;
    return view;
  }

  // A string of exactly `count` 8-bit characters.
  std::string chars(size_t count) {
    auto view = bytes(count);
    return std::string(reinterpret_cast<const char*>(view.data()), view.size());
  }

  void need(size_t count) const {
    if (count > remaining()) fail();
  }

 private:
  [[noreturn]] void fail() const {
    truncated_();
    std::abort();  // a handler that returns would let the read run past the end
  }

  // The files are little-endian and so are the machines we build for.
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
  Truncated truncated_;
};

}  // namespace bytes
