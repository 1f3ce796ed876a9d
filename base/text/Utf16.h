// UTF-16, the form of the stored wide text and of the document model: conversions to and from
// UTF-8 and code points, and the UTF-16LE bytes of wide memos and property streams.
//
// Malformed input never fails: a lone surrogate becomes U+FFFD, as does each ill-formed subpart
// of UTF-8 input (see Utf8.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace text {

// Decodes the character at `pos` (a surrogate pair or one unit) and advances past it.
char32_t nextUtf16(std::u16string_view text, size_t& pos);

// Appends `codePoint` as one unit or a surrogate pair; a surrogate or a value above U+10FFFF
// appends U+FFFD.
void appendUtf16(std::u16string& out, char32_t codePoint);

std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);
std::u32string utf16ToUtf32(std::u16string_view text);

// UTF-16LE bytes to text; an odd last byte is dropped.
std::u16string utf16LeBytesToText(std::span<const uint8_t> bytes);
// Text to UTF-16LE bytes (the form of wide memos and RVF Unicode text), appended to `out`.
void appendUtf16LeBytes(std::vector<uint8_t>& out, std::u16string_view text);
std::vector<uint8_t> utf16LeBytes(std::u16string_view text);

// The same up to the first terminator, as code points, into `out` (reusing its capacity).
void utf16LeBytesToCodePoints(std::span<const uint8_t> bytes, std::u32string& out);

// Whether `text` has no lone surrogate.
bool isValidUtf16(std::u16string_view text);

// `text` with every lone surrogate replaced by U+FFFD: one unit for one, so positions are kept.
std::u16string sanitizeUtf16(std::u16string_view text);

// The longest prefix of `text` of at most `maxUnits` units that does not split a surrogate pair.
std::u16string_view cutToUnits(std::u16string_view text, size_t maxUnits);

// Number of bytes of the UTF-8 form of `codePoint` (U+FFFD's for a surrogate or a value above
// U+10FFFF).
size_t utf8Length(char32_t codePoint);

// The part of `text` before its first terminator.
std::u16string_view upToTerminator(std::u16string_view text);

}  // namespace text
