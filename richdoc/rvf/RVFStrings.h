// String and hexadecimal encodings of RVF lines: escaped CR/LF bytes, UTF-8 or ANSI strings,
// two hex digits per byte.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace richdoc::rvf {

constexpr uint8_t kEscapedCR = 0x01;
constexpr uint8_t kEscapedLF = 0x02;

// Byte 0x01 back to CR and 0x02 back to LF.
std::string unescapeBytes(std::span<const uint8_t> bytes);

// An escaped string field as UTF-8: the bytes are UTF-8 when the stream declared UTF-8 strings
// (invalid sequences become U+FFFD), else 8-bit text in `ansiCodePage`.
std::string decodeRVFString(std::span<const uint8_t> bytes, bool utf8Strings, int ansiCodePage);

// Hexadecimal text to bytes. Decoding stops at the first pair that is not two hex digits (or a
// lone last digit); `complete` tells whether the whole line decoded.
std::vector<uint8_t> decodeHex(std::span<const uint8_t> text, bool* complete = nullptr);

}  // namespace richdoc::rvf
