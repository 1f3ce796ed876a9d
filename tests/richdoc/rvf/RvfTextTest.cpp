// Text records: 8-bit, hexadecimal and raw UTF-16 lines, and fitting the text to its style
// (code pages, the Symbol font rule, Unicode to 8-bit).
#include <gtest/gtest.h>

#include "rvfwriter/RvfWriter.h"
#include "tests/richdoc/rvf/RvfTestSupport.h"

namespace richdoc {
namespace {

using testing::load;
using enum TRVItemOption;

// A text record header with only the style and paragraph number set; every other field keeps its
// TextRecord default.
rvfwriter::TextRecord rec(int32_t styleNo, int32_t paraNo) {
  rvfwriter::TextRecord record;
  record.styleNo = styleNo;
  record.paraNo = paraNo;
  return record;
}

// A stream whose text style 0 is `font`.
std::vector<uint8_t> withTextStyle(const TFontInfo& font,
                                   const std::function<void(rvfwriter::RvfWriter&)>& body) {
  // The single style replaces the reader's whole text table, so style 0 in the body's records is
  // font.
  rvfwriter::RvfWriter w;
  w.version();
  w.textStyles({font});
  body(w);
  return w.take();
}

TEST(RvfText, RawUnicodeAndHexUnicodeRecords) {
  rvfwriter::RvfWriter w;
  w.version();
  // Each raw line becomes one item. ParaNo 0 gives the emoji line a paragraph of its own, and its
  // surrogate pair stays within one item.
  w.text(rec(0, 0), {u"\u00e9t\u00e9", u"\U0001F600"}, rvfwriter::TextForm::kRawUnicode);
  // ParaNo -1 joins this line to the emoji paragraph, so the text has no CR between them.
  w.text(rec(1, -1), {u"hex\u0416"}, rvfwriter::TextForm::kHexUnicode);
  w.text(rec(0, 0), {u"after"});
  auto l = load(w.bytes());
  ASSERT_TRUE(l.result.ok);
  ASSERT_EQ(l.count(), 4u);
  EXPECT_EQ(l.item(0).ItemText, u"\u00e9t\u00e9");
  EXPECT_EQ(l.item(1).ItemText, u"\U0001F600");
  EXPECT_EQ(l.item(2).ItemText, u"hex\u0416");
  EXPECT_TRUE(l.item(2).ItemOptions.has(rvioUnicode));
  EXPECT_TRUE(l.item(2).ItemOptions.has(rvioSameAsPrev));
  EXPECT_EQ(l.text(), u"\u00e9t\u00e9\r\U0001F600hex\u0416\rafter");
}

TEST(RvfText, HexUnicodeLinesOfOddLengthOrBadDigits) {
  // A hex record of three lines: an odd-length line yields empty text, a bad digit pair ends the
  // text there, and a clean line reads in full.
  auto l = load("-8 1 3 1\r\n0 3 0 8 3 0\r\n41004\r\n4100ZZ4200\r\n41004200\r\n");
  ASSERT_TRUE(l.result.ok);
  ASSERT_EQ(l.count(), 3u);
  EXPECT_EQ(l.item(0).ItemText, u"");   // odd length
  EXPECT_EQ(l.item(1).ItemText, u"A");  // stops at the bad pair
  EXPECT_EQ(l.item(2).ItemText, u"AB");
}

TEST(RvfText, ZeroUnitInRawUnicodeEndsTheLineAndFailsAtTheNextHeader) {
  std::string stream = "-8 1 3 1\r\n0 2 0 8 0 0\r\n";
  // In these two raw lines, a zero unit follows "ab". The first item stops there and the second
  // reads empty. The leftover bytes put the next header out of step, so the load fails with both
  // items kept.
  stream += std::string(
      "a\0b\0\0\0c\0\x29\x20"
      "d\0\x29\x20",
      14);
  stream += "0 1 0 0 0 0\r\nnever\r\n";
  auto l = load(stream);
  EXPECT_FALSE(l.result.ok);
  ASSERT_EQ(l.count(), 2u);
  EXPECT_EQ(l.item(0).ItemText, u"ab");
  EXPECT_EQ(l.item(1).ItemText, u"");
}

TEST(RvfText, UnicodeRunMustStartAfterCrLf) {
  // The header ends with a bare LF, so the raw run cannot start and nothing is loaded.
  std::string stream = "-8 1 3 1\r\n0 1 0 8 0 0\n";
  stream += std::string("a\0\x29\x20", 4);
  auto l = load(stream);
  EXPECT_FALSE(l.result.ok);
  EXPECT_EQ(l.count(), 0u);
}

TEST(RvfText, EightBitTextIsDecodedInTheStyleCodePage) {
  struct Case {
    uint8_t charset;
    std::string bytes;
    std::u16string text;
  } cases[] = {
      {204, "\xCF\xF0\xE8\xE2\xE5\xF2", u"\u041F\u0440\u0438\u0432\u0435\u0442"},  // RUSSIAN_CHARSET: 1251
      {0, "caf\xE9", u"caf\u00e9"},                                                // ANSI_CHARSET: 1252
      {161, "\xE1", u"\u03B1"},                                                    // GREEK_CHARSET: 1253
      {1, "\x80", u"\u20AC"},                                                      // DEFAULT: system 1252
  };
  // Each charset selects the code page named beside its case. The bytes are decoded to Unicode,
  // the item is flagged rvioUnicode, and a conversion warning is raised.
  for (const auto& c : cases) {
    TFontInfo font;
    font.Charset = c.charset;
    auto l = load(withTextStyle(font, [&](rvfwriter::RvfWriter& w) { w.ansiText({}, {c.bytes}); }));
    ASSERT_TRUE(l.result.ok) << int(c.charset);
    ASSERT_EQ(l.count(), 1u);
    EXPECT_EQ(l.item(0).ItemText, c.text) << int(c.charset);
    EXPECT_TRUE(l.item(0).ItemOptions.has(rvioUnicode));
    EXPECT_TRUE(l.warned(TRVFWarning::rvfwConvToUnicode));
  }
}

TEST(RvfText, SymbolFontsMapBytesToThePrivateUseArea) {
  // Symbol and wingdings, whose names match regardless of case, and Arial with charset 2 all map
  // each byte b to U+F000 plus b. "A" becomes F041 and E0 becomes F0E0.
  for (auto [name, charset] :
       {std::pair<std::string, uint8_t>{"Symbol", 1}, {"wingdings", 1}, {"Arial", 2}}) {
    TFontInfo font;
    font.FontName = name;
    font.Charset = charset;
    auto l = load(withTextStyle(font, [](rvfwriter::RvfWriter& w) { w.ansiText({}, {"A\xE0"}); }));
    ASSERT_EQ(l.count(), 1u) << name;
    EXPECT_EQ(l.item(0).ItemText, u"\uF041\uF0E0") << name;
  }
}

TEST(RvfText, UnicodeTextInAnEightBitStyleLosesWhatTheCodePageLacks) {
  TFontInfo font;
  font.Unicode = false;
  font.Charset = 204;
  // Ж exists in the Cyrillic code page and é does not, so é becomes "?". The item loses
  // rvioUnicode and a warning is raised.
  auto l = load(withTextStyle(font, [](rvfwriter::RvfWriter& w) { w.text({}, {u"\u0416\u00e9x"}); }));
  ASSERT_EQ(l.count(), 1u);
  EXPECT_EQ(l.item(0).ItemText, u"\u0416?x");
  EXPECT_FALSE(l.item(0).ItemOptions.has(rvioUnicode));
  EXPECT_TRUE(l.warned(TRVFWarning::rvfwConvFromUnicode));

  // 8-bit text of an 8-bit style stays flagged as 8-bit but reads in its code page.
  auto ansi = load(withTextStyle(font, [](rvfwriter::RvfWriter& w) { w.ansiText({}, {"\xC6"}); }));
  EXPECT_EQ(ansi.item(0).ItemText, u"\u0416");
  EXPECT_FALSE(ansi.item(0).ItemOptions.has(rvioUnicode));
}

TEST(RvfText, DefaultTextStyleResolvesForFitting) {
  TFontInfo plain;
  TFontInfo cyrillic;
  cyrillic.Charset = 204;
  TParaInfo para;
  para.DefStyleNo = 1;
  rvfwriter::RvfWriter w;
  w.version();
  w.textStyles({plain, cyrillic});
  w.paraStyles({para});
  // For decoding, kDefaultTextStyleNo takes the paragraph's DefStyleNo of 1, so the byte reads in
  // the Cyrillic page while StyleNo keeps the default value.
  w.ansiText(rec(kDefaultTextStyleNo, 0), {"\xC6"});
  auto l = load(w.bytes());
  ASSERT_EQ(l.count(), 1u);
  EXPECT_EQ(l.item(0).StyleNo, kDefaultTextStyleNo);
  EXPECT_EQ(l.item(0).ItemText, u"\u0416");
}

TEST(RvfText, EightBitStringsBeforeUtf8IsDeclared) {
  // Without the UTF-8 flag, a tag's 8-bit bytes are converted to UTF-8. With the flag, they are
  // taken unchanged.
  auto l = load("-8 1 3\r\n0 1 0 0 0 \"caf\xE9\"\r\nx\r\n");
  ASSERT_EQ(l.count(), 1u);
  EXPECT_EQ(l.item(0).Tag(), "caf\xC3\xA9");
  auto utf8 = load("-8 1 3 1\r\n0 1 0 0 0 \"caf\xC3\xA9\"\r\nx\r\n");
  EXPECT_EQ(utf8.item(0).Tag(), "caf\xC3\xA9");
}

}  // namespace
}  // namespace richdoc
