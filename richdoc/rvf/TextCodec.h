// 8-bit text in Windows code pages, through ICU converters: what text styles with
// Unicode false hold, and how 8-bit strings of older streams are decoded.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace richdoc::rvf {

// Windows code page numbers the charsets map to that are not plain numbers.
constexpr int kMacCodePage = 2;    // CP_MACCP
constexpr int kOemCodePage = 437;  // the OEM code page of a US system

// The code page of a text style with `charset` (DEFAULT_CHARSET gives `defCodePage`, or the
// system's when that is 0).
int codePageForCharset(int charset, int defCodePage, int systemAnsiCodePage);

// Multi-byte code pages (the CJK ones) where one character may take two bytes.
bool isMultiByteCodePage(int codePage);

// Bytes in `codePage` to UTF-16; nullopt when no converter exists for the code page.
std::optional<std::u16string> decodeCodePage(std::span<const uint8_t> bytes, int codePage);

// UTF-16 to `codePage`, "?" for characters it cannot represent; nullopt without a converter.
std::optional<std::string> encodeCodePage(std::u16string_view text, int codePage);

// Decoding with the fallbacks of text fitting: the code page, else the system's ANSI code page,
// else every byte becomes "?".
std::u16string decodeWithFallback(std::span<const uint8_t> bytes, int codePage, int systemAnsiCodePage);
std::u16string roundTripWithFallback(std::u16string_view text, int codePage, int systemAnsiCodePage);

// UTF-16 <-> UTF-8 for strings the model keeps as UTF-8; invalid input becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);
std::u16string utf8ToUtf16(std::string_view text);

}  // namespace richdoc::rvf
