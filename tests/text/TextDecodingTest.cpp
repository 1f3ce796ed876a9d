// Decoding the three forms text arrives in: Windows-1252 (every byte, the five unassigned ones
// included, maps to one character and back), UTF-8 and UTF-16 (malformed input becomes U+FFFD,
// one per ill-formed subpart, in every conversion that reads it).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text/CodePage.h"
#include "base/text/Utf16.h"
#include "base/text/Utf8.h"
#include "tests/support/CaseName.h"

namespace text {
namespace {

// Selects which group of conversions a case goes through, and which of its input fields is read.
enum class Form { kWindows1252, kUtf8, kUtf16 };

// Only one input field is used per case: `bytes` for the Windows-1252 and UTF-8 forms, `units` for
// UTF-16. The other is left empty.
struct DecodeCase {
  std::string name;
  Form form;
  std::string bytes;     // Windows-1252 or UTF-8 input
  std::u16string units;  // UTF-16 input
  std::u16string expected;
};

// Views the string's storage as bytes without copying; the view is valid only while the string
// lives.
std::span<const uint8_t> asBytes(const std::string& bytes) {
  return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
}

// Writes each unit as its low byte and then its high byte. For example, 0xD83D becomes 0x3D 0xD8.
std::string littleEndian(std::u16string_view units) {
  std::string bytes;
  for (char16_t unit : units) bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
  return bytes;
}

class TextDecoding : public testing::TestWithParam<DecodeCase> {};

// The expected UTF-8 is derived from the expected UTF-16, so every conversion of a case is checked
// against one expectation.
TEST_P(TextDecoding, EveryConversionAgrees) {
  const DecodeCase& c = GetParam();
  const std::string expectedUtf8 = utf16ToUtf8(c.expected);
  switch (c.form) {
    case Form::kWindows1252: {
      EXPECT_EQ(ansiToUtf16(c.bytes), c.expected);
      EXPECT_EQ(ansiToUtf8(c.bytes), expectedUtf8);
      EXPECT_EQ(ansiToUtf8(asBytes(c.bytes)), expectedUtf8);
      EXPECT_EQ(decodeCodePage(asBytes(c.bytes), kWindows1252), c.expected);
      EXPECT_EQ(codePageToUtf8(c.bytes, kWindows1252), expectedUtf8);
      // Encoding must give back exactly the input bytes, including the unassigned ones decoded to
      // C1 controls.
      EXPECT_EQ(encodeCodePage(c.expected, kWindows1252), c.bytes);  // every byte comes back
      EXPECT_EQ(roundTripWithFallback(c.expected, kWindows1252, kWindows1252), c.expected);
      break;
    }
    case Form::kUtf8: {
      EXPECT_EQ(utf8ToUtf16(c.bytes), c.expected);
      EXPECT_EQ(utf8ToUtf32(c.bytes), utf16ToUtf32(c.expected));
      EXPECT_EQ(sanitizeUtf8(c.bytes), expectedUtf8);
      // Input counts as valid exactly when it equals its own repaired form.
      EXPECT_EQ(isValidUtf8(c.bytes), c.bytes == expectedUtf8);
      break;
    }
    case Form::kUtf16: {
      // Going through UTF-8 and back turns each lone surrogate into U+FFFD, as direct decoding
      // does.
      EXPECT_EQ(utf8ToUtf16(utf16ToUtf8(c.units)), c.expected);
      EXPECT_EQ(utf16ToUtf32(c.units), utf8ToUtf32(expectedUtf8));
      const std::string le = littleEndian(c.units);
      EXPECT_EQ(utf16LeBytesToText(asBytes(le)), c.units);
      EXPECT_EQ(utf16LeBytes(c.units), std::vector<uint8_t>(le.begin(), le.end()));
      // The output starts with "stale" to show that the call replaces the contents rather than
      // appending.
      std::u32string codePoints = U"stale";
      utf16LeBytesToCodePoints(asBytes(le), codePoints);
      EXPECT_EQ(codePoints, utf8ToUtf32(expectedUtf8));
      break;
    }
  }
}

// Worked counts: C0 can never lead a sequence, so "C0 AF" gives two replacements, one per byte. E0
// may not be followed by 80, so "E0 80 AF" gives three. "E2 82" at the end is the start of a valid
// sequence, so it gives only one.
const DecodeCase kCases[] = {
    // Windows-1252: the five bytes the code page leaves unassigned are the C1 controls.
    {"cp1252 unassigned 81", Form::kWindows1252, "\x81", u"", u"\u0081"},
    {"cp1252 unassigned 8D", Form::kWindows1252, "\x8D", u"", u"\u008D"},
    {"cp1252 unassigned 8F", Form::kWindows1252, "\x8F", u"", u"\u008F"},
    {"cp1252 unassigned 90", Form::kWindows1252, "\x90", u"", u"\u0090"},
    {"cp1252 unassigned 9D", Form::kWindows1252, "\x9D", u"", u"\u009D"},
    {"cp1252 euro and quotes", Form::kWindows1252, "\x80\x93\x94\x9F", u"", u"\u20AC\u201C\u201D\u0178"},
    {"cp1252 Latin-1 half", Form::kWindows1252, "caf\xE9 \xA0\xFF", u"", u"caf\u00E9 \u00A0\u00FF"},
    {"cp1252 ASCII and NUL", Form::kWindows1252, std::string("a\0b", 3), u"", std::u16string(u"a\0b", 3)},
    // UTF-8: well formed, then each kind of damage.
    {"utf8 mixed widths", Form::kUtf8, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", u"",
     u"a\u00E9\u20AC\U0001F600"},
    {"utf8 stray continuation", Form::kUtf8, "a\x80z", u"", u"a\uFFFDz"},
    {"utf8 invalid lead bytes", Form::kUtf8, "\xC0\xFF", u"", u"\uFFFD\uFFFD"},
    {"utf8 cut at end", Form::kUtf8, "ab\xE2\x82", u"", u"ab\uFFFD"},
    {"utf8 cut before ASCII", Form::kUtf8, "\xF0\x9F\x98z", u"", u"\uFFFDz"},
    {"utf8 overlong slash", Form::kUtf8, "\xC0\xAF", u"", u"\uFFFD\uFFFD"},
    {"utf8 overlong three bytes", Form::kUtf8, "\xE0\x80\xAF", u"", u"\uFFFD\uFFFD\uFFFD"},
    {"utf8 encoded surrogate", Form::kUtf8, "\xED\xA0\x80", u"", u"\uFFFD\uFFFD\uFFFD"},
    {"utf8 above 10FFFF", Form::kUtf8, "\xF4\x90\x80\x80", u"", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"utf8 C1 control", Form::kUtf8, "\xC2\x81", u"", u"\u0081"},
    // UTF-16: pairs decode, lone halves are replaced wherever they stand.
    {"utf16 pair", Form::kUtf16, "", u"x\U0001F600y", u"x\U0001F600y"},
    {"utf16 lone high at end", Form::kUtf16, "", u"ab\xD83D", u"ab\uFFFD"},
    {"utf16 lone high before text", Form::kUtf16, "", u"\xD83Dz", u"\uFFFDz"},
    {"utf16 lone low", Form::kUtf16, "", u"\xDE00z", u"\uFFFDz"},
    {"utf16 swapped pair", Form::kUtf16, "", u"\xDE00\xD83D", u"\uFFFD\uFFFD"},
    {"utf16 two highs then low", Form::kUtf16, "", u"\xD83D\xD83D\xDE00", u"\uFFFD\U0001F600"},
};

// Each case is named from its text. For example, "cp1252 unassigned 81" becomes
// "cp1252_unassigned_81", which stays stable and can be found in kCases.
INSTANTIATE_TEST_SUITE_P(Table, TextDecoding, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DecodeCase>& testCase) {
                           return qvtest::CaseName(testCase.param.name);
                         });

// Every one of the 256 bytes must decode to exactly one character, none of them U+FFFD, and encode
// back to the same 256 bytes.
TEST(TextDecoding, EveryWindows1252ByteRoundTrips) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  const std::u16string decoded = ansiToUtf16(all);
  ASSERT_EQ(decoded.size(), all.size());
  EXPECT_EQ(decoded.find(u'\uFFFD'), std::u16string::npos);
  EXPECT_EQ(encodeCodePage(decoded, kWindows1252), all);
}

// The bytes are 'a' 0 'b' 0, then a zero unit, then 'c' 0. Code-point decoding stops at the zero
// unit and gives "ab". Text decoding keeps the zero and 'c' and drops the trailing odd byte 0x7F.
TEST(TextDecoding, Utf16LeBytesStopAtTerminatorAndDropAnOddByte) {
  const std::string le = littleEndian(u"ab") + std::string("\0\0c\0", 4);
  std::u32string codePoints;
  utf16LeBytesToCodePoints(asBytes(le), codePoints);
  EXPECT_EQ(codePoints, U"ab");
  EXPECT_EQ(utf16LeBytesToText(asBytes(le + "\x7F")), std::u16string(u"ab\0c", 4));
  EXPECT_EQ(upToTerminator(std::u16string_view(u"ab\0c", 4)), u"ab");
  EXPECT_EQ(upToTerminator(u"abc"), u"abc");
}

// Page 12345 has no converter, as the nullopt results show. With a fallback page, its bytes decode
// through that page instead. When neither page converts, each byte becomes '?'. A character the
// target page cannot hold, such as U+041F in Windows-1252, also becomes '?', while page 1251 keeps
// it.
TEST(CodePages, OtherPagesThroughConvertersWithFallbacks) {
  EXPECT_EQ(decodeCodePage(asBytes("\xCF\xF0"), 1251), u"\u041F\u0440");
  EXPECT_EQ(codePageToUtf8("\xE1", 1253), "\xCE\xB1");
  EXPECT_EQ(decodeCodePage(asBytes("a"), 12345), std::nullopt);
  EXPECT_EQ(codePageToUtf8("a", 12345), std::nullopt);
  EXPECT_EQ(decodeWithFallback(asBytes("\xE9"), 12345, kWindows1252), u"\u00E9");
  EXPECT_EQ(decodeWithFallback(asBytes("ab"), 12345, 54321), u"??");
  EXPECT_EQ(encodeCodePage(u"a\u041F", kWindows1252), "a?");
  EXPECT_EQ(roundTripWithFallback(u"\u041F", 1251, kWindows1252), u"\u041F");
  EXPECT_EQ(roundTripWithFallback(u"\u041F", kWindows1252, kWindows1252), u"?");
}

}  // namespace
}  // namespace text
