// UTF-16 helpers of the search: validation and in-place repair of lone surrogates, cuts that
// keep surrogate pairs whole, and UTF-8 lengths of code points.
#include <gtest/gtest.h>

#include <string>

#include "base/text/Utf16.h"
#include "base/text/Utf8.h"

namespace text {
namespace {

constexpr char16_t kHigh = 0xD83D;  // with kLow, U+1F600
constexpr char16_t kLow = 0xDE00;
constexpr char16_t kFffd = 0xFFFD;

struct RepairCase {
  const char* name;
  std::u16string text;
  std::u16string repaired;  // equal to `text` when it is valid
};

class Utf16Repair : public testing::TestWithParam<RepairCase> {};

TEST_P(Utf16Repair, ValidatesAndRepairsWithoutMovingPositions) {
  const RepairCase& c = GetParam();
  EXPECT_EQ(isValidUtf16(c.text), c.text == c.repaired);
  const std::u16string repaired = sanitizeUtf16(c.text);
  EXPECT_EQ(repaired, c.repaired);
  EXPECT_TRUE(isValidUtf16(repaired));
  // The repair is what the UTF-8 conversion makes of the text.
  EXPECT_EQ(utf16ToUtf8(repaired), utf16ToUtf8(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf16Repair,
    testing::Values(RepairCase{"Empty", u"", u""}, RepairCase{"Plain", u"abc é", u"abc é"},
                    RepairCase{"PairAtTheEnd", {u'a', kHigh, kLow}, {u'a', kHigh, kLow}},
                    RepairCase{"HighAtTheEnd", {u'a', kHigh}, {u'a', kFffd}},
                    RepairCase{"LowAtTheStart", {kLow, u'a'}, {kFffd, u'a'}},
                    RepairCase{"HighBeforeAPair", {kHigh, kHigh, kLow}, {kFffd, kHigh, kLow}},
                    RepairCase{"PairThenLow", {kHigh, kLow, kLow}, {kHigh, kLow, kFffd}},
                    RepairCase{"HighBeforeText", {kHigh, u'b'}, {kFffd, u'b'}}),
    [](const testing::TestParamInfo<RepairCase>& param) { return std::string(param.param.name); });

TEST(Utf16Cut, KeepsSurrogatePairsWhole) {
  const std::u16string text = u"a😀b";
  EXPECT_EQ(cutToUnits(text, 1), u"a");
  EXPECT_EQ(cutToUnits(text, 2), u"a");  // the pair does not fit
  EXPECT_EQ(cutToUnits(text, 3), u"a😀");
  EXPECT_EQ(cutToUnits(text, 9), text);
  EXPECT_EQ(cutToUnits(text, 0), u"");
}

TEST(Utf16Cut, Utf8LengthOfEachCodePointAgreesWithTheEncoder) {
  for (const char32_t codePoint : {U'a', U'\x7F', U'\x80', U'é', U'\x7FF', U'\x800', U'€', U'\xFFFF',
                                   U'\x10000', U'😀', U'\x10FFFF', char32_t{0xD800}, char32_t{0x110000}}) {
    std::string utf8;
    appendUtf8(utf8, codePoint);
    EXPECT_EQ(utf8Length(codePoint), utf8.size()) << static_cast<uint32_t>(codePoint);
  }
}

}  // namespace
}  // namespace text
