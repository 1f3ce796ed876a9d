// The 16-byte salt of the item password digest and of the content key. Books enciphered under
// one salt open only with the same salt, so it is a setting whose default every reader shares.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace notesdata {

struct ContentSalt {
  static constexpr size_t kSize = 16;
  std::array<uint8_t, kSize> bytes{};

  static const ContentSalt& Default();

  // Settings hold the salt as 32 hexadecimal digits (either case); anything else is refused.
  static std::optional<ContentSalt> fromHex(std::string_view hex);
  std::string toHex() const;

  friend bool operator==(const ContentSalt&, const ContentSalt&) = default;
};

}  // namespace notesdata
