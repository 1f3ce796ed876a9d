// Text conversions the query engine needs between SQL text (UTF-8), stored wide text (UTF-16),
// stored 8-bit text (the ANSI code page) and the characters LIKE walks over (code points).
// Malformed input never fails: a bad sequence becomes U+FFFD.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace dbengine {

std::u32string utf8ToUtf32(std::string_view text);
std::u16string utf8ToUtf16(std::string_view text);
std::u32string utf16ToUtf32(std::u16string_view text);
std::string utf16ToUtf8(std::u16string_view text);

// UTF-16LE bytes (a wide memo's BLOB) to text; an odd last byte is dropped.
std::u16string utf16LeBytesToText(std::span<const uint8_t> bytes);
// The same up to the first terminator, as code points, into `out` (reusing its capacity).
void utf16LeBytesToCodePoints(std::span<const uint8_t> bytes, std::u32string& out);

// 8-bit text in Windows code page 1252, the code page of books written on Western systems.
std::u16string ansiToUtf16(std::string_view text);
std::string ansiToUtf8(std::string_view text);

// The part of `text` before its first terminator.
std::u16string_view upToTerminator(std::u16string_view text);

}  // namespace dbengine
