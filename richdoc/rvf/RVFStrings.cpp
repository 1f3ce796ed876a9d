// String field decoding shared by headers, data lines and document records.
#include "richdoc/rvf/RVFStrings.h"

#include "base/text/CodePage.h"
#include "base/text/HexDigit.h"
#include "base/text/Utf16.h"

namespace richdoc::rvf {

std::string unescapeBytes(std::span<const uint8_t> bytes) {
  std::string out(bytes.size(), '\0');
  for (size_t i = 0; i < bytes.size(); ++i) {
    uint8_t b = bytes[i];
    out[i] = static_cast<char>(b == kEscapedCR ? '\r' : b == kEscapedLF ? '\n' : b);
  }
  return out;
}

std::string decodeRVFString(std::span<const uint8_t> bytes, bool utf8Strings, int ansiCodePage) {
  std::string raw = unescapeBytes(bytes);
  // Plain ASCII reads the same in every encoding: the common case of tags and names.
  bool ascii = true;
  for (uint8_t b : bytes) ascii = ascii && b < 0x80;
  if (ascii) return raw;
  if (utf8Strings)
    return text::utf16ToUtf8(text::utf8ToUtf16(raw));  // the round trip replaces invalid sequences
  auto view = std::span(reinterpret_cast<const uint8_t*>(raw.data()), raw.size());
  return text::utf16ToUtf8(text::decodeWithFallback(view, ansiCodePage, ansiCodePage));
}

std::vector<uint8_t> decodeHex(std::span<const uint8_t> text, bool* complete) {
  std::vector<uint8_t> out;
  out.reserve(text.size() / 2);
  size_t i = 0;
  for (; i + 1 < text.size(); i += 2) {
    int high = text::hexDigitValue(text[i]);
    int low = text::hexDigitValue(text[i + 1]);
    if (high < 0 || low < 0) break;
    out.push_back(static_cast<uint8_t>(high << 4 | low));
  }
  if (complete != nullptr) *complete = i == text.size();
  return out;
}

}  // namespace richdoc::rvf
