// The 16-byte identity of items and notebooks (aftGuid) and its 38-character registry form
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", which links, bookmarks and SQL literals use.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace notesdata {

struct TGuid {
  uint32_t D1 = 0;
  uint16_t D2 = 0;
  uint16_t D3 = 0;
  std::array<uint8_t, 8> D4{};

  static constexpr size_t kTextLength = 38;

  bool isNull() const { return *this == TGuid{}; }

  // Upper-case hexadecimal with braces, as SQL comparisons expect.
  std::string toString() const;
  std::u16string toU16String() const;

  // Accepts exactly the 38-character form, hexadecimal digits in either case.
  static std::optional<TGuid> parse(std::string_view text);
  static std::optional<TGuid> parse(std::u16string_view text);

  // The in-memory byte order of the platform (D1..D3 little-endian, then D4), which is also
  // how the engine stores the value.
  std::array<uint8_t, 16> toBytes() const;
  static TGuid fromBytes(const std::array<uint8_t, 16>& bytes);

  friend bool operator==(const TGuid&, const TGuid&) = default;
};

}  // namespace notesdata
