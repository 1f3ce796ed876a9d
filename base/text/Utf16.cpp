// UTF-16 conversions, built on the UTF-8 decoder so both forms replace malformed input alike.
#include "base/text/Utf16.h"

#include "base/text/Utf8.h"

namespace text {

namespace {

constexpr bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Unit `index` is the little-endian pair at bytes 2*index and 2*index+1; the caller must keep
// 2*index+1 below bytes.size().
char16_t unitAt(std::span<const uint8_t> bytes, size_t index) {
  return static_cast<char16_t>(bytes[2 * index] | (bytes[2 * index + 1] << 8));
}

}  // namespace

// `pos` must be below text.size(). A lone low surrogate, or a high one not followed by a low,
// yields U+FFFD and advances one unit only, so the next unit is decoded on its own.
char32_t nextUtf16(std::u16string_view text, size_t& pos) {
  const char16_t unit = text[pos++];
  if (!isHighSurrogate(unit) && !isLowSurrogate(unit)) return unit;
  if (isHighSurrogate(unit) && pos < text.size() && isLowSurrogate(text[pos])) {
    // For D83D DE00 this gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[pos++] - 0xDC00);
  }
  return kReplacement;
}

void appendUtf16(std::u16string& out, char32_t codePoint) {
  if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) codePoint = kReplacement;
  if (codePoint < 0x10000) {
    out += static_cast<char16_t>(codePoint);
  } else {
    // For 0x1F600 the remainder 0xF600 splits into 0x3D, written as D83D, and 0x200, written as
    // DE00.
    codePoint -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (codePoint >> 10));
    out += static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
  }
}

std::u16string utf8ToUtf16(std::string_view text) {
  std::u16string out;
  // UTF-8 never takes fewer bytes than UTF-16 takes units, so this reservation is enough.
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) appendUtf16(out, nextUtf8(text, pos));
  return out;
}

// Two passes, the exact length and then the bytes written in place: this runs for every text
// shown or exported, and most of them are ASCII.
std::string utf16ToUtf8(std::u16string_view text) {
  size_t length = 0;
  for (size_t pos = 0; pos < text.size();) {
    if (text[pos] < 0x80) {
      ++length;
      ++pos;
    } else {
      // utf8Length counts 3 bytes for anything the second pass would replace, so both passes agree
      // on the length.
      length += utf8Length(nextUtf16(text, pos));
    }
  }
  std::string out(length, '\0');
  char* next = out.data();
  for (size_t pos = 0; pos < text.size();) {
    if (text[pos] < 0x80) {
      *next++ = static_cast<char>(text[pos++]);
      continue;
    }
    char32_t codePoint = nextUtf16(text, pos);
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) codePoint = kReplacement;
    // Each branch writes the leading bytes; the shared last line writes the final continuation
    // byte. For example, U+00E9 becomes C3 then A9.
    if (codePoint < 0x800) {
      *next++ = static_cast<char>(0xC0 | (codePoint >> 6));
    } else if (codePoint < 0x10000) {
      *next++ = static_cast<char>(0xE0 | (codePoint >> 12));
      *next++ = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    } else {
      *next++ = static_cast<char>(0xF0 | (codePoint >> 18));
      *next++ = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
      *next++ = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    }
    *next++ = static_cast<char>(0x80 | (codePoint & 0x3F));
  }
  return out;
}

std::u32string utf16ToUtf32(std::u16string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) out += nextUtf16(text, pos);
  return out;
}

std::u16string utf16LeBytesToText(std::span<const uint8_t> bytes) {
  // The integer division drops an odd last byte.
  std::u16string out(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < out.size(); ++i) out[i] = unitAt(bytes, i);
  return out;
}

void appendUtf16LeBytes(std::vector<uint8_t>& out, std::u16string_view text) {
  out.reserve(out.size() + 2 * text.size());
  for (char16_t unit : text) {
    // Low byte first: the little-endian order unitAt reads back.
    out.push_back(static_cast<uint8_t>(unit & 0xFF));
    out.push_back(static_cast<uint8_t>(unit >> 8));
  }
}

std::vector<uint8_t> utf16LeBytes(std::u16string_view text) {
  std::vector<uint8_t> bytes;
  appendUtf16LeBytes(bytes, text);
  return bytes;
}

void utf16LeBytesToCodePoints(std::span<const uint8_t> bytes, std::u32string& out) {
  // Written through a pointer into a buffer sized for the worst case: LIKE decodes every row's
  // memo with this, and appending one character at a time cost more than the matching.
  const size_t units = bytes.size() / 2;
  // Each unit yields at most one code point, so `units` is the worst case; the resize at the end
  // trims the result to what was written.
  out.resize(units);
  char32_t* const begin = out.data();
  char32_t* next = begin;
  for (size_t i = 0; i < units; ++i) {
    const char16_t unit = unitAt(bytes, i);
    if (unit == 0) break;
    if (!isHighSurrogate(unit) && !isLowSurrogate(unit)) {
      *next++ = unit;
      continue;
    }
    // A high surrogate in the last unit sees 0 here, which is not a low surrogate, so it becomes
    // U+FFFD.
    const char16_t low = i + 1 < units ? unitAt(bytes, i + 1) : 0;
    if (isHighSurrogate(unit) && isLowSurrogate(low)) {
      *next++ = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00);
      ++i;
    } else {
      *next++ = kReplacement;
    }
  }
  out.resize(static_cast<size_t>(next - begin));
}

namespace {

// Whether `text` holds a surrogate at all, in blocks of a fixed size that the compiler turns
// into vector code: the search checks every document, and surrogates are rare.
bool anySurrogate(std::u16string_view text) {
  constexpr size_t kBlock = 32;
  size_t pos = 0;
  // Writing the condition as a subtraction cannot underflow, because pos never exceeds
  // text.size(). Fewer than kBlock units left over are handled by the loop below.
  for (; text.size() - pos >= kBlock; pos += kBlock) {
    uint16_t found = 0;
    // Masking with 0xF800 leaves 0xD800 for every unit from D800 to DFFF, so high and low
    // surrogates are caught by one test.
    for (size_t i = 0; i < kBlock; ++i) found |= static_cast<uint16_t>((text[pos + i] & 0xF800) == 0xD800);
    if (found != 0) return true;
  }
  for (; pos < text.size(); ++pos) {
    if ((text[pos] & 0xF800) == 0xD800) return true;
  }
  return false;
}

}  // namespace

bool isValidUtf16(std::u16string_view text) {
  // Text without surrogates, the usual case, skips the pairwise scan.
  if (!anySurrogate(text)) return true;
  for (size_t pos = 0; pos < text.size(); ++pos) {
    if (isLowSurrogate(text[pos])) return false;
    if (isHighSurrogate(text[pos])) {
      if (pos + 1 == text.size() || !isLowSurrogate(text[pos + 1])) return false;
      ++pos;
    }
  }
  return true;
}

std::u16string sanitizeUtf16(std::u16string_view text) {
  std::u16string out(text);
  for (size_t pos = 0; pos < out.size(); ++pos) {
    if (isHighSurrogate(out[pos]) && pos + 1 < out.size() && isLowSurrogate(out[pos + 1])) {
      ++pos;
    } else if (isHighSurrogate(out[pos]) || isLowSurrogate(out[pos])) {
      // Replaced in place, one unit for one, so the length and every offset stay the same.
      out[pos] = static_cast<char16_t>(kReplacement);
    }
  }
  return out;
}

std::u16string_view cutToUnits(std::u16string_view text, size_t maxUnits) {
  if (text.size() <= maxUnits) return text;
  size_t end = maxUnits;
  // If the cut falls between a high and a low surrogate, the high one is dropped too. With "ab"
  // D83D DE00 and maxUnits 3, the result is "ab".
  if (end > 0 && isHighSurrogate(text[end - 1]) && isLowSurrogate(text[end])) --end;
  return text.substr(0, end);
}

size_t utf8Length(char32_t codePoint) {
  if (codePoint < 0x80) return 1;
  if (codePoint < 0x800) return 2;
  // U+FFFD, which replaces a value above U+10FFFF, takes 3 bytes.
  if (codePoint < 0x10000 || codePoint > 0x10FFFF) return 3;
  return 4;
}

std::u16string_view upToTerminator(std::u16string_view text) {
  const size_t end = text.find(u'\0');
  // With no terminator, the whole text is returned.
  return end == std::u16string_view::npos ? text : text.substr(0, end);
}

}  // namespace text
