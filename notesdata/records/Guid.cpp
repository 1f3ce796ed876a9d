// GUID text form and byte layout.
#include "notesdata/records/Guid.h"

#include <cstdio>

namespace notesdata {
namespace {

// Offsets of the hyphens in the registry form, braces included.
constexpr size_t kHyphens[] = {9, 14, 19, 24};

int hexValue(char32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  return -1;
}

template <typename Char>
std::optional<TGuid> parseText(std::basic_string_view<Char> text) {
  if (text.size() != TGuid::kTextLength || text.front() != '{' || text.back() != '}') return std::nullopt;
  std::array<uint8_t, 16> digits{};  // the 32 nibbles packed in text order
  size_t nibble = 0;
  for (size_t i = 1; i + 1 < text.size(); ++i) {
    bool hyphenHere = false;
    for (size_t h : kHyphens) hyphenHere |= (i == h);
    if (hyphenHere) {
      if (text[i] != '-') return std::nullopt;
      continue;
    }
    int v = hexValue(static_cast<char32_t>(text[i]));
    if (v < 0) return std::nullopt;
    digits[nibble / 2] = static_cast<uint8_t>(digits[nibble / 2] | (nibble % 2 == 0 ? v << 4 : v));
    ++nibble;
  }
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
