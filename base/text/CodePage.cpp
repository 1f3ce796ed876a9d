// Windows-1252 from its table, every other code page through an ICU converter.
#include "base/text/CodePage.h"

#include <unicode/ucnv.h>

#include <array>
#include <map>
#include <memory>

#include "base/text/Utf16.h"

namespace text {

namespace {

// 0x80..0x9F of Windows-1252; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Inverse of windows1252Char. Units below 0x80 and from 0xA0 to 0xFF are their own byte, as in
// Latin-1; any other unit is looked up in the table, and its index gives the byte 0x80 plus that
// index. A unit found nowhere, such as any code point beyond the table's 32 entries, gives nullopt
// so the caller can substitute.
std::optional<uint8_t> windows1252Byte(char16_t unit) {
  if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) return static_cast<uint8_t>(unit);
  for (size_t i = 0; i < kWindows1252High.size(); ++i) {
    if (kWindows1252High[i] == unit) return static_cast<uint8_t>(0x80 + i);
  }
  return std::nullopt;
}

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

// ICU converter names for the Windows code page numbers that need a name of their own; both
// kMacCodePage and 10000 open the same "macintosh" converter. Any other number becomes
// "windows-N", for example 1251 gives "windows-1251".
std::string icuName(int codePage) {
  switch (codePage) {
    case kMacCodePage:
    case 10000:
      return "macintosh";
    case 437:
      return "ibm-437";
    case 932:
      return "windows-31j";
    case 936:
      return "windows-936";
    case 949:
      return "windows-949";
    case 950:
      return "windows-950";
    default:
      return "windows-" + std::to_string(codePage);
  }
}

// The cached converter of `codePage`, nullptr when ICU has none.
UConverter* converterFor(int codePage) {
  // One cache per thread, because a UConverter holds conversion state and must not be used by two
  // threads at once. An entry is stored even when no converter opened, so a code page ICU lacks is
  // only looked up once per thread.
  thread_local std::map<int, ConverterPtr> cache;
  auto it = cache.find(codePage);
  if (it == cache.end()) {
    UConverter* converter = nullptr;
    // The ICU name is tried first and "cpN" second; the first name that opens wins. For 874 that
    // is "windows-874", then "cp874".
    for (const std::string& name : {icuName(codePage), "cp" + std::to_string(codePage)}) {
      UErrorCode status = U_ZERO_ERROR;  // alias warnings still give a usable converter
      converter = ucnv_open(name.c_str(), &status);
      if (U_FAILURE(status)) converter = nullptr;
      if (converter != nullptr) break;
    }
    if (converter != nullptr) {
      UErrorCode subst = U_ZERO_ERROR;
      // The substitution string is what makes encodeCodePage write "?" for characters the code
      // page cannot represent; the status of this call is not checked.
      ucnv_setSubstChars(converter, "?", 1, &subst);
    }
    it = cache.emplace(codePage, ConverterPtr(converter)).first;
  }
  return it->second.get();
}

}  // namespace

// Bytes 0x80 to 0x9F index the table and every other byte is the same code point, so 0x41 gives
// U+0041 and 0xE9 gives U+00E9.
char16_t windows1252Char(uint8_t byte) {
  return (byte >= 0x80 && byte < 0xA0) ? kWindows1252High[byte - 0x80] : static_cast<char16_t>(byte);
}

std::u16string ansiToUtf16(std::string_view bytes) {
  // One unit per byte, so the result has exactly as many units as the input has bytes, and this
  // conversion cannot fail.
  std::u16string out(bytes.size(), u'\0');
  for (size_t i = 0; i < bytes.size(); ++i) out[i] = windows1252Char(static_cast<uint8_t>(bytes[i]));
  return out;
}

std::string ansiToUtf8(std::string_view bytes) { return utf16ToUtf8(ansiToUtf16(bytes)); }

std::string ansiToUtf8(std::span<const uint8_t> bytes) {
  return ansiToUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Charsets the switch does not list fall back to the system's ANSI code page, and so does charset
// 1 when `defCodePage` is 0. Charset 2 only uses the system code page when that page is
// single-byte; otherwise it gives Windows-1252.
int codePageForCharset(int charset, int defCodePage, int systemAnsiCodePage) {
  switch (charset) {
    case 1:
      return defCodePage != 0 ? defCodePage : systemAnsiCodePage;
    case 0:
    case 254:
      return kWindows1252;
    case 2:
      return isMultiByteCodePage(systemAnsiCodePage) ? kWindows1252 : systemAnsiCodePage;
    case 77:
      return kMacCodePage;
    case 128:
      return 932;
    case 129:
      return 949;
    case 130:
      return 1361;
    case 134:
      return 936;
    case 136:
      return 950;
    case 161:
      return 1253;
    case 162:
      return 1254;
    case 163:
      return 1258;
    case 177:
      return 1255;
    case 178:
      return 1256;
    case 186:
      return 1257;
    case 204:
      return 1251;
    case 222:
      return 874;
    case 238:
      return 1250;
    case 255:
      return kOemCodePage;
    default:
      return systemAnsiCodePage;
  }
}

bool isMultiByteCodePage(int codePage) {
  return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950 || codePage == 1361;
}

// Windows-1252 never reaches ICU, so it decodes even where no converter exists.
std::optional<std::u16string> decodeCodePage(std::span<const uint8_t> bytes, int codePage) {
  if (codePage == kWindows1252) {
    return ansiToUtf16(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  UConverter* converter = converterFor(codePage);
  if (converter == nullptr) return std::nullopt;
  // Clears any state the cached converter kept from its previous call on this thread.
  ucnv_reset(converter);
  // The extra unit leaves room for the terminator ucnv_toUChars writes when it fits. If the output
  // ever needed more room, the status would report an overflow and the function would return
  // nullopt.
  std::u16string out(bytes.size() + 1, u'\0');  // no code page yields more units than bytes
  UErrorCode status = U_ZERO_ERROR;
  int32_t length =
      ucnv_toUChars(converter, reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                    reinterpret_cast<const char*>(bytes.data()), static_cast<int32_t>(bytes.size()), &status);
  // `length` counts only the converted units, so the resize drops the spare unit.
  if (U_FAILURE(status)) return std::nullopt;
  out.resize(static_cast<size_t>(length));
  return out;
}

std::optional<std::string> codePageToUtf8(std::string_view bytes, int codePage) {
  auto decoded =
      decodeCodePage(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), codePage);
  if (!decoded) return std::nullopt;
  return utf16ToUtf8(*decoded);
}

// On the built-in path each code point, not each unit, becomes one byte. A surrogate pair
// therefore gives a single "?", and so does a lone surrogate, which nextUtf16 returns as U+FFFD, a
// unit the table does not hold.
std::optional<std::string> encodeCodePage(std::u16string_view text, int codePage) {
  if (codePage == kWindows1252) {
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
      const char32_t c = nextUtf16(text, pos);
      const auto byte = c <= 0xFFFF ? windows1252Byte(static_cast<char16_t>(c)) : std::nullopt;
      out += byte ? static_cast<char>(*byte) : '?';
    }
    return out;
  }
  UConverter* converter = converterFor(codePage);
  if (converter == nullptr) return std::nullopt;
  ucnv_reset(converter);
  // The worst case is every unit needing the converter's largest byte sequence, plus room for the
  // terminator; a too-small buffer would fail through the status.
  std::string out(text.size() * static_cast<size_t>(ucnv_getMaxCharSize(converter)) + 1, '\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = ucnv_fromUChars(converter, out.data(), static_cast<int32_t>(out.size()),
                                   reinterpret_cast<const UChar*>(text.data()),
                                   static_cast<int32_t>(text.size()), &status);
  if (U_FAILURE(status)) return std::nullopt;
  out.resize(static_cast<size_t>(length));
  return out;
}

// Every fallback yields text, so this never fails. The last one gives one "?" per input byte.
std::u16string decodeWithFallback(std::span<const uint8_t> bytes, int codePage, int systemAnsiCodePage) {
  if (auto text = decodeCodePage(bytes, codePage)) return *text;
  if (auto text = decodeCodePage(bytes, systemAnsiCodePage)) return *text;
  return std::u16string(bytes.size(), u'?');
}

// Encoding and then decoding in the same code page yields the text as that page would store it.
// Unrepresentable characters come back as "?". If neither code page has a converter, the result is
// one "?" per input unit.
std::u16string roundTripWithFallback(std::u16string_view text, int codePage, int systemAnsiCodePage) {
  for (int page : {codePage, systemAnsiCodePage}) {
    if (auto bytes = encodeCodePage(text, page)) {
      auto view = std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
      if (auto back = decodeCodePage(view, page)) return *back;
    }
  }
  return std::u16string(text.size(), u'?');
}

}  // namespace text
