// UTF-8 helpers of the search: the worker matches UTF-8 text but reports positions and cuts
// texts in UTF-16 code units, the unit of the document view and of the result rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace notesdata {

// Number of UTF-16 code units of valid UTF-8 `text`.
size_t utf16Length(std::string_view text);

// The longest prefix of valid UTF-8 `text` of at most `maxUnits` UTF-16 code units that does
// not split a character.
std::string_view cutToUtf16Units(std::string_view text, size_t maxUnits);

bool isValidUtf8(std::string_view text);

// `text` with every byte that does not belong to a valid UTF-8 sequence replaced by U+FFFD.
std::string sanitizeUtf8(std::string_view text);

// Decodes the character that ends just before `end` in valid UTF-8 `text`; returns its byte
// length (0 at the start of the text) and stores the code point.
size_t decodeBackward(std::string_view text, size_t end, char32_t& codePoint);

void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace notesdata
