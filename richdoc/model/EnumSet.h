// A set of enumeration values stored as bits (bit n = ordinal n), as Delphi sets are.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace richdoc {

template <typename E>
class EnumSet {
 public:
  constexpr EnumSet() = default;
  constexpr EnumSet(std::initializer_list<E> values) {
    for (E v : values) add(v);
  }
  // From the raw bits (bit n = ordinal n), as property streams and RVF headers store sets.
  constexpr explicit EnumSet(uint64_t bits) : bits_(static_cast<uint32_t>(bits)) {}
  static constexpr EnumSet fromBits(uint32_t bits) {
    EnumSet s;
    s.bits_ = bits;
    return s;
  }

  constexpr uint32_t bits() const { return bits_; }
  constexpr bool empty() const { return bits_ == 0; }
  constexpr bool has(E v) const { return (bits_ >> static_cast<unsigned>(v)) & 1u; }
  constexpr void add(E v) { bits_ |= bit(v); }
  constexpr void remove(E v) { bits_ &= ~bit(v); }
  constexpr void set(E v, bool on) { on ? add(v) : remove(v); }
  constexpr bool operator==(const EnumSet&) const = default;

 private:
  static constexpr uint32_t bit(E v) { return 1u << static_cast<unsigned>(v); }
  uint32_t bits_ = 0;
};

}  // namespace richdoc
