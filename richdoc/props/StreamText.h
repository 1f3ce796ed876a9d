// Text conversions of the property stream: short and long strings are 8-bit text in the
// system ANSI code page (Windows-1252 here), wide strings are UTF-16; the model holds UTF-8.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace richdoc::props {

// Windows-1252 bytes to UTF-8; the five unassigned bytes map to the C1 controls of the same value.
std::string ansiToUtf8(std::span<const uint8_t> bytes);

// UTF-16LE code units to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::span<const uint16_t> units);

// UTF-8 to UTF-16 code units; invalid sequences become U+FFFD. Used by the write side and tests.
std::u16string utf8ToUtf16(std::string_view text);

// Appends the UTF-8 form of `codePoint` to `out`.
void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace richdoc::props
