// The reader's initial style sheet and default text style resolution.
#include "richdoc/model/TRVStyle.h"

#include "richdoc/model/ItemEnums.h"

namespace richdoc {

namespace {

// Every style the reader starts with shares Arial, SizeDouble 20 and Unicode; only the name, font
// style set, colour and jump flag differ between them.
TFontInfo textStyle(const char* name, TFontStyles style, TColor color, bool jump) {
  TFontInfo font;
  font.StyleName = name;
  font.FontName = "Arial";
  font.SizeDouble = 20;
  font.Unicode = true;
  font.Style = style;
  font.Color = color;
  font.Jump = jump;
  return font;
}

}  // namespace

// Units is set to twips here because the sheet's own default is pixels, so lengths loaded into
// this sheet are taken as twips.
TRVStyle TRVStyle::readerInitialStyle() {
  TRVStyle sheet;
  sheet.Units = TRVStyleUnits::rvstuTwips;
  using enum TFontStyle;
  sheet.TextStyles = {
      textStyle("Normal text", {}, kClWindowText, false), textStyle("Heading", {fsBold}, kClBlue, false),
      textStyle("Subheading", {fsBold}, kClNavy, false),  textStyle("Keywords", {fsItalic}, kClMaroon, false),
      textStyle("Jump 1", {fsUnderline}, kClGreen, true), textStyle("Jump 2", {fsUnderline}, kClGreen, true),
  };
  // The plain paragraph style keeps every TParaInfo default and must stay at index 0, ahead of
  // "Centered" at index 1, since items refer to paragraph styles only by index.
  TParaInfo plain;
  TParaInfo centered;
  centered.StyleName = "Centered";
  centered.Alignment = TRVAlignment::rvaCenter;
  sheet.ParaStyles = {plain, centered};
  return sheet;
}

// For example, kDefaultTextStyleNo in paragraph style 1, whose DefStyleNo is -1, resolves to 0. A
// paraNo outside ParaStyles also falls back to 0. Any explicit styleNo is only range-checked, so 7
// with six text styles gives -1.
int32_t TRVStyle::actualTextStyleNo(int32_t styleNo, int32_t paraNo) const {
  if (styleNo == kDefaultTextStyleNo) {
    styleNo = 0;
    if (paraNo >= 0 && static_cast<size_t>(paraNo) < ParaStyles.size() && ParaStyles[paraNo].DefStyleNo >= 0)
      styleNo = ParaStyles[paraNo].DefStyleNo;
  }
  if (styleNo < 0 || static_cast<size_t>(styleNo) >= TextStyles.size()) return -1;
  return styleNo;
}

// The pointer aims into TextStyles, so it stays valid only while that vector is not resized.
const TFontInfo* TRVStyle::textStyleFor(int32_t styleNo, int32_t paraNo) const {
  int32_t actual = actualTextStyleNo(styleNo, paraNo);
  return actual < 0 ? nullptr : &TextStyles[actual];
}

}  // namespace richdoc
