// UTF-8 helpers: UTF-16 lengths and cuts (word-at-a-time paths included), validation, repair.
#include <gtest/gtest.h>
#include <unicode/unistr.h>

#include <string>

#include "base/text/Utf8.h"

namespace text {
namespace {

// Serves as the reference UTF-16 length: ICU's length of the text after converting it from UTF-8.
int32_t icuLength(const std::string& text) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())))
      .length();
}

// Every byte substring is tried, so every start alignment and length meets the counting code.
// Substrings cut inside a multi-byte character are invalid and are skipped.
TEST(Utf8Counting, Utf16LengthAgreesWithIcuAtEveryLengthAndOffset) {
  const std::string mixed = "ab é€😀 z\r\tÜber 😀😀 end of text, plain ASCII tail 12345678";
  for (size_t start = 0; start < mixed.size(); ++start) {
    for (size_t length = 0; start + length <= mixed.size(); ++length) {
      const std::string piece = mixed.substr(start, length);
      if (!isValidUtf8(piece)) continue;
      ASSERT_EQ(utf16Length(piece), static_cast<size_t>(icuLength(piece))) << start << "+" << length;
    }
  }
}

// The limit counts UTF-16 units, not bytes. "éé" is four bytes but only two units, so it fits in 5
// whole.
TEST(Utf8Counting, CutKeepsWholeCharacters) {
  EXPECT_EQ(cutToUtf16Units("abc", 2), "ab");
  EXPECT_EQ(cutToUtf16Units("a😀b", 2), "a");  // the pair does not fit
  EXPECT_EQ(cutToUtf16Units("a😀b", 3), "a😀");
  EXPECT_EQ(cutToUtf16Units("éé", 5), "éé");
}

TEST(Utf8Counting, ValidationAndRepair) {
  EXPECT_TRUE(isValidUtf8("plain ascii text, long enough for words"));
  EXPECT_TRUE(isValidUtf8("0123456789é😀"));
  EXPECT_FALSE(isValidUtf8("0123456789\xC3"));            // cut sequence
  EXPECT_FALSE(isValidUtf8("\xC0\xAF"));                  // overlong
  EXPECT_FALSE(isValidUtf8("\xED\xA0\x80"));              // surrogate
  EXPECT_FALSE(isValidUtf8("abcdefgh\xF4\x90\x80\x80"));  // above U+10FFFF
  // Each bad byte, and the cut sequence at the end, becomes EF BF BD, the UTF-8 form of U+FFFD.
  EXPECT_EQ(sanitizeUtf8("a\xFF"
                         "b\xC3"),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD");
  EXPECT_EQ(sanitizeUtf8("ok é"), "ok é");
}

}  // namespace
}  // namespace text
