// UTF-8, the form every layer above the files holds text in: decoding that replaces malformed
// bytes, validation and repair, and the UTF-16 lengths and cuts the search and the document
// view count in.
//
// Malformed input never fails. Each maximal ill-formed subpart (a stray continuation byte, a
// cut sequence, an overlong form, a surrogate, a value above U+10FFFF) becomes one U+FFFD, the
// replacement practice Unicode recommends and ICU follows.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

inline constexpr char32_t kReplacement = 0xFFFD;

// Decodes the character at `pos` and advances past it (or past the ill-formed subpart, giving
// U+FFFD). `pos` must be below text.size().
char32_t nextUtf8(std::string_view text, size_t& pos);

// Appends the UTF-8 form of `codePoint`; a surrogate or a value above U+10FFFF appends U+FFFD.
void appendUtf8(std::string& out, char32_t codePoint);

std::u32string utf8ToUtf32(std::string_view text);

bool isValidUtf8(std::string_view text);

// `text` with every ill-formed subpart replaced by U+FFFD.
std::string sanitizeUtf8(std::string_view text);

// Number of UTF-16 code units of valid UTF-8 `text`.
size_t utf16Length(std::string_view text);

// The longest prefix of valid UTF-8 `text` of at most `maxUnits` UTF-16 code units that does
// not split a character.
std::string_view cutToUtf16Units(std::string_view text, size_t maxUnits);

// Decodes the character that ends just before `end` in valid UTF-8 `text`; returns its byte
// length (0 at the start of the text) and stores the code point.
size_t decodeBackward(std::string_view text, size_t end, char32_t& codePoint);

}  // namespace text
