// GUID text form and byte layout.
#include "notesdata/records/Guid.h"

#include <cstdio>
#include <type_traits>

namespace notesdata {
namespace {

// Offsets of the hyphens in the registry form, braces included.
constexpr size_t kHyphens[] = {9, 14, 19, 24};
// Offset of each byte's two hex digits, in text order: every group has an even digit count.
constexpr size_t kByteDigits[16] = {1, 3, 5, 7, 10, 12, 15, 17, 20, 22, 25, 27, 29, 31, 33, 35};

// Value of each hex digit character, -1 for every other byte.
constexpr std::array<int8_t, 256> kHexValues = [] {
  std::array<int8_t, 256> values{};
  values.fill(-1);
  for (int c = 0; c < 10; ++c) values['0' + c] = static_cast<int8_t>(c);
  for (int c = 0; c < 6; ++c) {
    values['A' + c] = static_cast<int8_t>(10 + c);
    values['a' + c] = static_cast<int8_t>(10 + c);
  }
  return values;
}();

template <typename Char>
int hexValue(Char c) {
  const auto code = static_cast<std::make_unsigned_t<Char>>(c);
  return code < kHexValues.size() ? kHexValues[code] : -1;
}

// Every item row carries a GUID, and opening a book parses all of them: one pass over fixed
// offsets, no per-character search for hyphens.
template <typename Char>
std::optional<TGuid> parseText(std::basic_string_view<Char> text) {
  if (text.size() != TGuid::kTextLength || text.front() != '{' || text.back() != '}') return std::nullopt;
  for (size_t h : kHyphens) {
    if (text[h] != '-') return std::nullopt;
  }
  // A bad digit is -1 in the table: OR-ing every value tells, after the loop, whether one was.
  std::array<uint8_t, 16> digits{};
  int bad = 0;
  for (size_t i = 0; i < digits.size(); ++i) {
    const int high = hexValue(text[kByteDigits[i]]);
    const int low = hexValue(text[kByteDigits[i] + 1]);
    bad |= high | low;
    digits[i] = static_cast<uint8_t>((high << 4) | low);
  }
  if (bad < 0) return std::nullopt;
  TGuid guid;
  guid.D1 =
      (uint32_t{digits[0]} << 24) | (uint32_t{digits[1]} << 16) | (uint32_t{digits[2]} << 8) | digits[3];
  guid.D2 = static_cast<uint16_t>((digits[4] << 8) | digits[5]);
  guid.D3 = static_cast<uint16_t>((digits[6] << 8) | digits[7]);
  for (size_t i = 0; i < 8; ++i) guid.D4[i] = digits[8 + i];
  return guid;
}

}  // namespace

std::string TGuid::toString() const {
  char text[kTextLength + 1];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", D1, D2, D3, D4[0],
                D4[1], D4[2], D4[3], D4[4], D4[5], D4[6], D4[7]);
  return std::string(text, kTextLength);
}

std::u16string TGuid::toU16String() const {
  std::string text = toString();
  return std::u16string(text.begin(), text.end());
}

std::optional<TGuid> TGuid::parse(std::string_view text) { return parseText(text); }
std::optional<TGuid> TGuid::parse(std::u16string_view text) { return parseText(text); }

std::array<uint8_t, 16> TGuid::toBytes() const {
  std::array<uint8_t, 16> bytes{};
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(D1 >> (8 * i));
  for (int i = 0; i < 2; ++i) bytes[4 + i] = static_cast<uint8_t>(D2 >> (8 * i));
  for (int i = 0; i < 2; ++i) bytes[6 + i] = static_cast<uint8_t>(D3 >> (8 * i));
  for (int i = 0; i < 8; ++i) bytes[8 + i] = D4[i];
  return bytes;
}

TGuid TGuid::fromBytes(const std::array<uint8_t, 16>& bytes) {
  TGuid guid;
  for (int i = 0; i < 4; ++i) guid.D1 |= uint32_t{bytes[i]} << (8 * i);
  guid.D2 = static_cast<uint16_t>(bytes[4] | (bytes[5] << 8));
  guid.D3 = static_cast<uint16_t>(bytes[6] | (bytes[7] << 8));
  for (int i = 0; i < 8; ++i) guid.D4[i] = bytes[8 + i];
  return guid;
}

}  // namespace notesdata
