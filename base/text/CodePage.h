// 8-bit text in Windows code pages: what the database's ANSI strings, the property streams'
// short strings and text styles with Unicode false hold.
//
// Windows-1252, the code page of books written on Western systems, is built in. Its five
// unassigned bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D map to the C1 controls of the same value
// (U+0081...), as the system's own conversion does, so every byte survives a round trip. The
// other code pages go through ICU; their converters are opened once per code page and thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace text {

inline constexpr int kWindows1252 = 1252;
// Windows code page numbers the charsets map to that are not plain numbers.
inline constexpr int kMacCodePage = 2;    // CP_MACCP
inline constexpr int kOemCodePage = 437;  // the OEM code page of a US system

// Windows-1252 to UTF-16 and UTF-8.
char16_t windows1252Char(uint8_t byte);
std::u16string ansiToUtf16(std::string_view bytes);
std::string ansiToUtf8(std::string_view bytes);
std::string ansiToUtf8(std::span<const uint8_t> bytes);

// The code page of a text style with `charset` (DEFAULT_CHARSET gives `defCodePage`, or the
// system's when that is 0).
int codePageForCharset(int charset, int defCodePage, int systemAnsiCodePage);

// Multi-byte code pages (the CJK ones) where one character may take two bytes.
bool isMultiByteCodePage(int codePage);

// Bytes in `codePage` to UTF-16; nullopt when no converter exists for the code page.
std::optional<std::u16string> decodeCodePage(std::span<const uint8_t> bytes, int codePage);

// Bytes in `codePage` to UTF-8; nullopt when no converter exists for the code page.
std::optional<std::string> codePageToUtf8(std::string_view bytes, int codePage);

// UTF-16 to `codePage`, "?" for characters it cannot represent; nullopt without a converter.
std::optional<std::string> encodeCodePage(std::u16string_view text, int codePage);

// Decoding with the fallbacks of text fitting: the code page, else the system's ANSI code page,
// else every byte becomes "?".
std::u16string decodeWithFallback(std::span<const uint8_t> bytes, int codePage, int systemAnsiCodePage);
std::u16string roundTripWithFallback(std::u16string_view text, int codePage, int systemAnsiCodePage);

}  // namespace text
