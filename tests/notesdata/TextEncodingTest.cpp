// Stored text escaping and picture codes.
#include <gtest/gtest.h>

#include "notesdata/records/ImageCode.h"
#include "notesdata/records/TextEscaping.h"
#include "tests/support/CaseName.h"

namespace notesdata {
namespace {

struct EscapeCase {
  std::u16string plain;
  std::u16string stored;
};

class EscapeTextTest : public ::testing::TestWithParam<EscapeCase> {};

// Each case checks both directions: escaping gives the stored text, and unescaping restores the
// plain text.
TEST_P(EscapeTextTest, EscapesAndUnescapes) {
  EXPECT_EQ(EscapeText(GetParam().plain), GetParam().stored);
  EXPECT_EQ(UnescapeText(GetParam().stored), GetParam().plain);
}

// A backslash is stored as "\b" and a quote as "\s", so a plain "\s" is stored as "\bs" and is not
// read back as a quote.
INSTANTIATE_TEST_SUITE_P(Cases, EscapeTextTest,
                         ::testing::Values(EscapeCase{u"", u""}, EscapeCase{u"plain", u"plain"},
                                           EscapeCase{u"Bob's notes", u"Bob\\ss notes"},
                                           EscapeCase{u"C:\\temp", u"C:\\btemp"}, EscapeCase{u"\\s", u"\\bs"},
                                           EscapeCase{u"'\\'", u"\\s\\b\\s"},
                                           EscapeCase{u"\\\\''", u"\\b\\b\\s\\s"},
                                           EscapeCase{u"\\b", u"\\bb"}),
                         [](const auto& testCase) { return qvtest::CaseName(testCase.param.plain); });

// UnescapeText replaces "\s" before "\b". In the other order, "\bs" would become "\s" and then a
// quote.
TEST(UnescapeText, FirstPassFindsNoQuoteInsideEscapedBackslash) {
  // backslash, b, s: the "\s" pass finds nothing, then "\b" becomes a backslash.
  EXPECT_EQ(UnescapeText(u"\\bs"), u"\\s");
  // Text that was never escaped still unescapes by the same two passes.
  EXPECT_EQ(UnescapeText(u"\\x\\s\\"), u"\\x'\\");
}

// Each code is read as base-5 digits, least significant first. For length 2, code 7 gives 7 % 5 =
// 2 ('s') and then 1 ('\''), which is "s'". All 3906 strings of length 0 to 5 must lose every
// quote and round-trip.
TEST(EscapeText, RoundTripsEveryShortStringOfTheSpecialCharacters) {
  const std::u16string alphabet = u"\\'sbx";
  for (int length = 0; length <= 5; ++length) {
    int combos = 1;
    for (int i = 0; i < length; ++i) combos *= static_cast<int>(alphabet.size());
    for (int code = 0; code < combos; ++code) {
      std::u16string text;
      for (int i = 0, c = code; i < length; ++i, c /= static_cast<int>(alphabet.size()))
        text += alphabet[c % 5];
      std::u16string stored = EscapeText(text);
      ASSERT_EQ(stored.find(u'\''), stored.npos);
      ASSERT_EQ(UnescapeText(stored), text);
    }
  }
}

// The UTF-8 overload changes only the single-byte backslash and quote, and leaves multi-byte
// characters as they are.
TEST(EscapeText, Utf8OverloadLeavesMultibyteTextAlone) {
  EXPECT_EQ(EscapeText(std::string("Größe 'x' \\ é")), "Größe \\sx\\s \\b é");
  EXPECT_EQ(UnescapeText(std::string("Größe \\sx\\s \\b é")), "Größe 'x' \\ é");
}

// Indexes up to 20 are stored unchanged, and from 21 up they map to codes from 100000 (23 to
// 100002, 26 to 100005). A code below that range, such as 99999, reads back as itself, and -1
// passes through both ways.
TEST(ImageCode, MapsBuiltInAndCustomPictures) {
  struct Case {
    int32_t index;
    int32_t code;
  };
  for (auto c : {Case{0, 0}, Case{20, 20}, Case{21, 100000}, Case{23, 100002}, Case{26, 100005}}) {
    EXPECT_EQ(ImageIndexToStored(c.index), c.code) << c.index;
    EXPECT_EQ(StoredToImageIndex(c.code), c.index) << c.code;
  }
  EXPECT_EQ(StoredToImageIndex(99999), 99999);
  EXPECT_EQ(StoredToImageIndex(-1), -1);
  EXPECT_EQ(ImageIndexToStored(-1), -1);
  // Codes from a damaged book wrap instead of overflowing.
  EXPECT_EQ(ImageIndexToStored(INT32_MAX), INT32_MIN + kCustomImageCodeOffset - 1);
}

}  // namespace
}  // namespace notesdata
