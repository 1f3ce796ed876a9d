// Little-endian stores into a byte buffer for the write side. The caller sizes the buffer;
// a store past its end is a programming error and throws std::out_of_range.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string_view>

namespace dbwriter {

template <typename T>
void store(std::span<uint8_t> bytes, size_t offset, T value) {
  if (offset > bytes.size() || sizeof(T) > bytes.size() - offset)
    throw std::out_of_range("store past buffer end");
  std::memcpy(bytes.data() + offset, &value, sizeof(T));
}

inline void storeU8(std::span<uint8_t> b, size_t o, uint8_t v) { store(b, o, v); }
inline void storeU16(std::span<uint8_t> b, size_t o, uint16_t v) { store(b, o, v); }
inline void storeI16(std::span<uint8_t> b, size_t o, int16_t v) { store(b, o, v); }
inline void storeU32(std::span<uint8_t> b, size_t o, uint32_t v) { store(b, o, v); }
inline void storeI32(std::span<uint8_t> b, size_t o, int32_t v) { store(b, o, v); }
inline void storeF64(std::span<uint8_t> b, size_t o, double v) { store(b, o, v); }

// Copies `text` into `bytes` at `offset` (exactly text.size() bytes).
inline void storeChars(std::span<uint8_t> bytes, size_t offset, std::string_view text) {
  if (offset > bytes.size() || text.size() > bytes.size() - offset)
    throw std::out_of_range("store past buffer end");
  std::memcpy(bytes.data() + offset, text.data(), text.size());
}

}  // namespace dbwriter
