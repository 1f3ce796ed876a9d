// Windows-1252 and UTF-16 to UTF-8, without a conversion library: the reader needs only these.
#include "richdoc/props/StreamText.h"

#include <array>

namespace richdoc::props {

namespace {

// 0x80..0x9F of Windows-1252; the rest of the upper half equals Latin-1.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Every code point that cannot be encoded, in either direction, is emitted as U+FFFD.
constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

// The code point's range picks the sequence length: below 0x80 one byte, below 0x800 two, below
// 0x10000 three, otherwise four. For example, U+20AC gives 0xE0|0x2, 0x80|0x02, 0x80|0x2C, that is
// E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
  // Values above 0x10FFFF and UTF-16 surrogates have no UTF-8 form, so they are replaced before
  // the length is chosen; this keeps the four-byte lead at most F4.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string ansiToUtf8(std::span<const uint8_t> bytes) {
  std::string out;
  // ASCII-only input needs exactly one output byte per input byte; any other byte makes the string
  // grow past this.
  out.reserve(bytes.size());
  for (uint8_t byte : bytes) {
    if (byte < 0x80) {
      out.push_back(static_cast<char>(byte));
    } else if (byte < 0xA0) {
      // For 0x80..0x9F the table is indexed from 0; for example, 0x80 becomes U+20AC.
      appendUtf8(out, kCp1252High[byte - 0x80]);
    } else {
      // Bytes 0xA0..0xFF are their own code points; for example, 0xE9 becomes U+00E9, written C3
      // A9.
      appendUtf8(out, byte);
    }
  }
  return out;
}

std::string utf16ToUtf8(std::span<const uint16_t> units) {
  std::string out;
  out.reserve(units.size());
  for (size_t i = 0; i < units.size(); ++i) {
    char32_t unit = units[i];
    // A high surrogate combines only when a low surrogate directly follows it inside the span; for
    // example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      // The low surrogate was consumed with the pair.
      ++i;
    } else {
      appendUtf8(out, unit);  // a lone surrogate turns into U+FFFD there
    }
  }
  return out;
}

std::u16string utf8ToUtf16(std::string_view text) {
  std::u16string out;
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<uint8_t>(text[i]);
    // The lead byte gives the number of continuation bytes: 110xxxxx one, 1110xxxx two, 11110xxx
    // three. A stray continuation byte or a byte from 0xF8 up gives -1.
    int extra = lead < 0x80           ? 0
                : (lead >> 5) == 0x6  ? 1
                : (lead >> 4) == 0xE  ? 2
                : (lead >> 3) == 0x1E ? 3
                                      : -1;
    char32_t cp = extra == 0 ? lead : extra == 1 ? (lead & 0x1F) : extra == 2 ? (lead & 0x0F) : (lead & 0x07);
    // Since i < size, size - i is at least 1, and the test requires every continuation byte to lie
    // inside the text.
    bool valid = extra >= 0 && static_cast<size_t>(extra) < text.size() - i;
    for (int k = 1; valid && k <= extra; ++k) {
      const auto next = static_cast<uint8_t>(text[i + k]);
      if ((next & 0xC0) != 0x80) valid = false;
      cp = (cp << 6) | (next & 0x3F);
    }
    if (!valid) {
      out.push_back(static_cast<char16_t>(kReplacement));
      // Only the bad lead byte is consumed, so the bytes after it are examined again as possible
      // leads.
      ++i;
      continue;
    }
    i += extra + 1;
    // Code points above 0xFFFF become a surrogate pair; for example, U+1F600 minus 0x10000 is
    // 0xF600, giving D800+0x3D = D83D and DC00+0x200 = DE00.
    if (cp >= 0x10000 && cp <= 0x10FFFF) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(static_cast<char16_t>(kReplacement));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

}  // namespace richdoc::props
