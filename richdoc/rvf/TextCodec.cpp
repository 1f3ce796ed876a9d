// ICU-backed code page conversion. Converters are opened once per code page and thread.
#include "richdoc/rvf/TextCodec.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <map>
#include <memory>

#include "richdoc/props/StreamText.h"

namespace richdoc::rvf {

namespace {

// Lets the per-thread cache close each converter with ucnv_close when the thread's map is
// destroyed.
struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

// Maps a Windows code page number to an ICU converter name: kMacCodePage and 10000 share one name,
// a few pages have fixed names, and the rest become "windows-N", e.g. 1251 gives "windows-1251".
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
  // A UConverter holds conversion state and must not be used by two threads at once, so each
  // thread keeps its own map.
  thread_local std::map<int, ConverterPtr> cache;
  auto it = cache.find(codePage);
  if (it == cache.end()) {
    UConverter* converter = nullptr;
    // The mapped name is tried first and "cpN" second, e.g. "windows-874" then "cp874"; the first
    // that opens without a failure status is kept.
    for (const std::string& name : {icuName(codePage), "cp" + std::to_string(codePage)}) {
      UErrorCode status = U_ZERO_ERROR;  // alias warnings still give a usable converter
      converter = ucnv_open(name.c_str(), &status);
      if (U_FAILURE(status)) converter = nullptr;
      if (converter != nullptr) break;
    }
    if (converter != nullptr) {
      UErrorCode subst = U_ZERO_ERROR;
      // With "?" as the substitute, characters encodeCodePage cannot map come out as "?"; an error
      // from this call is not checked.
      ucnv_setSubstChars(converter, "?", 1, &subst);
    }
    // A failed open is cached as nullptr too, so a code page ICU lacks is not looked up again on
    // this thread.
    it = cache.emplace(codePage, ConverterPtr(converter)).first;
  }
  return it->second.get();
}

}  // namespace

// Charset 1 uses defCodePage unless it is 0; charset 2 uses the system page unless that is
// multi-byte, e.g. system 936 gives 1252 and system 1250 gives 1250; unlisted charsets give the
// system page.
int codePageForCharset(int charset, int defCodePage, int systemAnsiCodePage) {
  switch (charset) {
    case 1:
      return defCodePage != 0 ? defCodePage : systemAnsiCodePage;
    case 0:
    case 254:
      return 1252;
    case 2:
      return isMultiByteCodePage(systemAnsiCodePage) ? 1252 : systemAnsiCodePage;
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

std::optional<std::u16string> decodeCodePage(std::span<const uint8_t> bytes, int codePage) {
  UConverter* converter = converterFor(codePage);
  if (converter == nullptr) return std::nullopt;
  // The converter is reused by every call on this thread, so state left by an earlier conversion
  // is cleared first.
  ucnv_reset(converter);
  std::u16string out(bytes.size() + 1, u'\0');  // no code page yields more units than bytes
  UErrorCode status = U_ZERO_ERROR;
  // The extra unit leaves room for the terminator ucnv_toUChars writes when space allows; length
  // counts only converted units, so the resize below cuts the rest off.
  int32_t length =
      ucnv_toUChars(converter, reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                    reinterpret_cast<const char*>(bytes.data()), static_cast<int32_t>(bytes.size()), &status);
  if (U_FAILURE(status)) return std::nullopt;
  out.resize(static_cast<size_t>(length));
  return out;
}

std::optional<std::string> encodeCodePage(std::u16string_view text, int codePage) {
  UConverter* converter = converterFor(codePage);
  if (converter == nullptr) return std::nullopt;
  ucnv_reset(converter);
  // Each UTF-16 unit yields at most ucnv_getMaxCharSize bytes in this code page, plus one byte for
  // the terminator.
  std::string out(text.size() * static_cast<size_t>(ucnv_getMaxCharSize(converter)) + 1, '\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = ucnv_fromUChars(converter, out.data(), static_cast<int32_t>(out.size()),
                                   reinterpret_cast<const UChar*>(text.data()),
                                   static_cast<int32_t>(text.size()), &status);
  if (U_FAILURE(status)) return std::nullopt;
  out.resize(static_cast<size_t>(length));
  return out;
}

std::u16string decodeWithFallback(std::span<const uint8_t> bytes, int codePage, int systemAnsiCodePage) {
  if (auto text = decodeCodePage(bytes, codePage)) return *text;
  if (auto text = decodeCodePage(bytes, systemAnsiCodePage)) return *text;
  return std::u16string(bytes.size(), u'?');
}

// Encodes and decodes again in the same page, so characters the page lacks come back as "?"; the
// first page where both steps succeed gives the result, else one "?" per UTF-16 unit.
std::u16string roundTripWithFallback(std::u16string_view text, int codePage, int systemAnsiCodePage) {
  for (int page : {codePage, systemAnsiCodePage}) {
    if (auto bytes = encodeCodePage(text, page)) {
      auto view = std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
      if (auto back = decodeCodePage(view, page)) return *back;
    }
  }
  return std::u16string(text.size(), u'?');
}

std::string utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    // A high surrogate followed by a low one becomes one code point, e.g. D83D DE00 gives 0x10000
    // + (0x3D << 10) + 0x200 = 0x1F600; a surrogate without its partner becomes U+FFFD.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    props::appendUtf8(out, cp);
  }
  return out;
}

std::u16string utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    UChar32 cp;
    int32_t index = static_cast<int32_t>(i);
    // U8_NEXT_OR_FFFD moves index past one sequence of at least one byte and yields U+FFFD for an
    // ill-formed one, so the loop always advances.
    U8_NEXT_OR_FFFD(reinterpret_cast<const uint8_t*>(text.data()), index, static_cast<int32_t>(text.size()),
                    cp);
    i = static_cast<size_t>(index);
    // Code points above U+FFFF are split into a surrogate pair, e.g. 0x1F600 gives D83D DE00.
    if (cp >= 0x10000) {
      out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

}  // namespace richdoc::rvf
