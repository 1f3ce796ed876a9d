// UTF-8 decoding, validation and counting, written out so that bytes from a damaged book or
// from fuzzed input are checked, never trusted.
#include "base/text/Utf8.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace text {

namespace {

constexpr bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The top bit of each of the eight bytes in a word; a byte below 0x80 has it clear.
constexpr uint64_t kHighBits = 0x8080808080808080ull;

uint64_t load64(const char* bytes) {
  uint64_t word = 0;
  // memcpy reads eight bytes at any alignment.
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// The well-formed sequence at `pos`: its length, or 0 with `subpart` set to the length of the
// ill-formed subpart to replace. The ranges of the second byte exclude overlong forms,
// surrogates and values above U+10FFFF.
size_t sequenceLength(std::string_view text, size_t pos, size_t& subpart) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[pos + i]); };
  const unsigned char lead = byte(0);
  // Lead bytes C0, C1 and F5 to FF, and a continuation byte in lead position, return 0 with
  // subpart 1: a single U+FFFD for that byte.
  subpart = 1;
  if (lead < 0x80) return 1;
  size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  const size_t remaining = text.size() - pos;
  // A bad or missing second byte leaves subpart at 1, so only the lead is replaced and the second
  // byte is decoded afresh.
  if (remaining < 2 || byte(1) < low || byte(1) > high) return 0;
  for (size_t i = 2; i < length; ++i) {
    // A failure at byte i replaces the lead and the i-1 continuation bytes before it as one
    // subpart. For E2 82 followed by "A", that is one U+FFFD for E2 82, and the "A" is kept.
    subpart = i;
    if (i >= remaining || !isContinuation(byte(i))) return 0;
  }
  return length;
}

}  // namespace

char32_t nextUtf8(std::string_view text, size_t& pos) {
  size_t subpart = 0;
  const size_t length = sequenceLength(text, pos, subpart);
  if (length == 0) {
    pos += subpart;
    return kReplacement;
  }
  const auto lead = static_cast<unsigned char>(text[pos]);
  // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four. C3
  // A9 gives (0x03 << 6) | 0x29 = 0xE9.
  char32_t value = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i)
    value = (value << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3F);
  pos += length;
  return value;
}

void appendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) codePoint = kReplacement;
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

std::u32string utf8ToUtf32(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  // Each code point takes at least one byte, so text.size() bounds the result.
  for (size_t pos = 0; pos < text.size();) out += nextUtf8(text, pos);
  return out;
}

bool isValidUtf8(std::string_view text) {
  size_t subpart = 0;
  for (size_t pos = 0; pos < text.size();) {
    // Eight ASCII bytes in a word are skipped at once. After any multi-byte sequence, the fast
    // path can resume at whatever offset follows it.
    if (text.size() - pos >= 8 && (load64(text.data() + pos) & kHighBits) == 0) {
      pos += 8;  // plain ASCII
      continue;
    }
    const size_t length = sequenceLength(text, pos, subpart);
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

std::string sanitizeUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t subpart = 0;
  for (size_t pos = 0; pos < text.size();) {
    const size_t length = sequenceLength(text, pos, subpart);
    if (length == 0) {
      appendUtf8(out, kReplacement);
      pos += subpart;
    } else {
      // Well-formed sequences are copied byte for byte, so valid input comes back unchanged.
      out.append(text.substr(pos, length));
      pos += length;
    }
  }
  return out;
}

size_t utf16Length(std::string_view text) {
  // Eight bytes at a time: every byte but a continuation byte starts a unit, and a four-byte
  // lead (11110xxx) starts a surrogate pair, i.e. two units.
  size_t units = 0;
  size_t pos = 0;
  for (; text.size() - pos >= 8; pos += 8) {
    const uint64_t word = load64(text.data() + pos);
    // Shifting left by one puts each byte's bit 6 under its bit 7, so this keeps bytes of the form
    // 10xxxxxx. Bits that cross into the next byte land below bit 7 and are masked off.
    const uint64_t continuation = word & ~(word << 1) & kHighBits;
    // Bits 7 down to 4 all set marks a 1111xxxx byte, which in valid UTF-8 is a four-byte lead.
    const uint64_t pairLead = word & (word << 1) & (word << 2) & (word << 3) & kHighBits;
    // For "a", C3, A9 and five ASCII bytes, there is one continuation byte and no pair lead,
    // giving 8 - 1 = 7 units.
    units +=
        8 - static_cast<size_t>(std::popcount(continuation)) + static_cast<size_t>(std::popcount(pairLead));
  }
  for (const char c : text.substr(pos)) {
    const auto byte = static_cast<unsigned char>(c);
    if (!isContinuation(byte)) units += byte >= 0xF0 ? 2 : 1;
  }
  return units;
}

std::string_view cutToUtf16Units(std::string_view text, size_t maxUnits) {
  size_t units = 0;
  for (size_t pos = 0; pos < text.size(); ++pos) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (isContinuation(byte)) continue;
    const size_t width = byte >= 0xF0 ? 2 : 1;
    // The cut is made before the lead of the character that would overflow, so a character is
    // never split. With "a" followed by F0 9F 98 80 and maxUnits 2, the result is "a".
    if (units + width > maxUnits) return text.substr(0, pos);
    units += width;
  }
  return text;
}

size_t decodeBackward(std::string_view text, size_t end, char32_t& codePoint) {
  // An `end` of 0, or one beyond the text, returns 0 and leaves `codePoint` as it was.
  if (end == 0 || end > text.size()) return 0;
  size_t start = end - 1;
  while (start > 0 && end - start < 4 && isContinuation(static_cast<unsigned char>(text[start]))) --start;
  const auto lead = static_cast<unsigned char>(text[start]);
  const size_t length = end - start;
  char32_t value = 0;
  if (length == 1) {
    value = lead;
  } else {
    value = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i)
      value = (value << 6) | (static_cast<unsigned char>(text[start + i]) & 0x3F);
  }
  codePoint = value;
  return length;
}

}  // namespace text
