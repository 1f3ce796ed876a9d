// UTF-8/UTF-16/UTF-32 and code page 1252 conversions, written out so that malformed bytes from
// a damaged book or from fuzzed SQL are replaced, never trusted.
#include "dbengine/sql/TextConversion.h"

namespace dbengine {

namespace {

// The character every malformed or undecodable input turns into.
constexpr char32_t kReplacement = 0xFFFD;

// Code page 1252's 0x80-0x9F block; the rest of the code page equals Latin-1.
constexpr char16_t kCp1252High[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                      0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// Decodes one UTF-8 sequence at `pos`, advancing it; rejects overlong forms and surrogates.
char32_t decodeUtf8(std::string_view text, size_t& pos) {
  // A byte below 0x80 is ASCII and stands alone. A stray continuation byte (0x80-0xBF) or a lead
  // byte of 0xF8 or above matches no pattern below and becomes one replacement character.
  const auto lead = static_cast<unsigned char>(text[pos++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, value = lead & 0x07, minimum = 0x10000;
  } else {
    return kReplacement;
  }
  for (int i = 0; i < extra; ++i) {
    // A missing or non-continuation byte is not consumed, so it is decoded again as the next lead.
    // For example, C3 28 gives U+FFFD and then '('.
    if (pos >= text.size() || (static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80) return kReplacement;
    value = (value << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3F);
  }
  // The minimum check rejects overlong forms: C0 80 decodes to 0 < 0x80. Leads F5-F7 can build
  // values above 0x10FFFF, and those are rejected too.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return kReplacement;
  return value;
}

// Expects c <= 0x10FFFF, which every decoder here guarantees. For example, U+1F600 becomes c =
// 0xF600, giving 0xD800 + 0x3D and 0xDC00 + 0x200, that is D83D DE00.
void appendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out += static_cast<char16_t>(c);
  } else {
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  }
}

// One to four bytes by range. For example, U+00E9 gives 0xC0 | 3 = C3, then 0x80 | 0x29 = A9.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one UTF-16 character at `pos`; an unpaired surrogate becomes U+FFFD.
char32_t decodeUtf16(std::u16string_view text, size_t& pos) {
  const char16_t unit = text[pos++];
  if (unit < 0xD800 || unit > 0xDFFF) return unit;
  // Only a high surrogate followed by a low one combines. A lone low surrogate, or a high one
  // followed by anything else, gives U+FFFD, and the following unit is left for the next call.
  if (unit <= 0xDBFF && pos < text.size() && text[pos] >= 0xDC00 && text[pos] <= 0xDFFF) {
    return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[pos++] - 0xDC00);
  }
  return kReplacement;
}

// Only 0x80-0x9F needs the table. Every other byte maps to the code point of the same value.
char16_t ansiChar(unsigned char c) { return (c >= 0x80 && c < 0xA0) ? kCp1252High[c - 0x80] : c; }

}  // namespace

std::u32string utf8ToUtf32(std::string_view text) {
  std::u32string out;
  // Each UTF-8 byte yields at most one code point, so this reserve is an upper bound. In the
  // UTF-16 to UTF-8 direction it is only a starting guess, since one unit can need three bytes.
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) out += decodeUtf8(text, pos);
  return out;
}

std::u16string utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) appendUtf16(out, decodeUtf8(text, pos));
  return out;
}

std::u32string utf16ToUtf32(std::u16string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) out += decodeUtf16(text, pos);
  return out;
}

std::string utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) appendUtf8(out, decodeUtf16(text, pos));
  return out;
}

std::u16string utf16LeBytesToText(std::span<const uint8_t> bytes) {
  std::u16string out(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < out.size(); ++i) {
    // Little-endian: the first byte of each pair is the low half.
    out[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  }
  return out;
}

void utf16LeBytesToCodePoints(std::span<const uint8_t> bytes, std::u32string& out) {
  out.clear();
  const size_t units = bytes.size() / 2;
  for (size_t i = 0; i < units; ++i) {
    const char16_t unit = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    // A zero unit ends the text. Anything after it is ignored.
    if (unit == 0) break;
    if (unit < 0xD800 || unit > 0xDFFF) {
      out += unit;
      continue;
    }
    const char16_t low =
        i + 1 < units ? static_cast<char16_t>(bytes[2 * i + 2] | (bytes[2 * i + 3] << 8)) : 0;
    if (unit <= 0xDBFF && low >= 0xDC00 && low <= 0xDFFF) {
      out += 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00);
      // Skips the low surrogate just consumed.
      ++i;
    } else {
      out += kReplacement;
    }
  }
}

std::u16string ansiToUtf16(std::string_view text) {
  // Every code page 1252 character lies in the BMP, so each byte is exactly one UTF-16 unit.
  std::u16string out(text.size(), u'\0');
  for (size_t i = 0; i < text.size(); ++i) out[i] = ansiChar(static_cast<unsigned char>(text[i]));
  return out;
}

std::string ansiToUtf8(std::string_view text) { return utf16ToUtf8(ansiToUtf16(text)); }

std::u16string_view upToTerminator(std::u16string_view text) {
  const size_t end = text.find(u'\0');
  // Text with no terminator is returned whole.
  return end == std::u16string_view::npos ? text : text.substr(0, end);
}

}  // namespace dbengine
