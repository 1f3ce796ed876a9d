// The built-in salt and its text form in the settings file.
#include "notesdata/cipher/ContentSalt.h"

#include "base/text/HexDigit.h"

namespace notesdata {
namespace {

constexpr ContentSalt kDefaultSalt{
    {0x65, 0x66, 0x16, 0xB1, 0xC9, 0x67, 0x6F, 0xF4, 0x75, 0x10, 0x89, 0xF3, 0x73, 0x25, 0x33, 0x06}};

}  // namespace

// Every caller receives a reference to the same constant object.
const ContentSalt& ContentSalt::Default() { return kDefaultSalt; }

std::optional<ContentSalt> ContentSalt::fromHex(std::string_view hex) {
  // Exactly two digits per byte are required. Each pair is read high digit first, so "1A" gives 1
  // << 4 | 10 = 26. Any character that is not a hex digit yields nullopt.
  if (hex.size() != 2 * kSize) return std::nullopt;
  ContentSalt salt;
  for (size_t i = 0; i < kSize; ++i) {
    int high = text::hexDigitValue(hex[2 * i]);
    int low = text::hexDigitValue(hex[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    salt.bytes[i] = static_cast<uint8_t>(high << 4 | low);
  }
  return salt;
}

// The output is uppercase, high digit first, so fromHex(toHex()) returns an equal salt.
std::string ContentSalt::toHex() const {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (uint8_t b : bytes) {
    hex += kDigits[b >> 4];
    hex += kDigits[b & 15];
  }
  return hex;
}

}  // namespace notesdata
