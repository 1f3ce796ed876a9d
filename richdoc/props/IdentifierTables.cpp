// The identifier tables for colours, character sets and cursors.
#include "richdoc/props/IdentifierTables.h"

#include <array>

#include "richdoc/props/PropertyName.h"

namespace richdoc::props {

namespace {

// Values are kept unsigned so that negative cursor ids and colours with the top bit set can be
// written as plain constants. lookup casts them back to int32_t.
struct Ident {
  std::string_view name;
  uint32_t value;
};

// The high byte of system colours, OR-ed with a small index in the entries below.
constexpr uint32_t kSys = 0xFF000000u;

// The array size must equal the entry count. Extra entries fail to compile, and missing ones would
// leave value-initialized entries at the end, so change both together.
constexpr std::array<Ident, 52> kColors = {{
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
    {"clDefault", 0x20000000},
    {"clNone", 0x1FFFFFFF},
    {"clScrollBar", kSys | 0x00},
    {"clBackground", kSys | 0x01},
    {"clActiveCaption", kSys | 0x02},
    {"clInactiveCaption", kSys | 0x03},
    {"clMenu", kSys | 0x04},
    {"clWindow", kSys | 0x05},
    {"clWindowFrame", kSys | 0x06},
    {"clMenuText", kSys | 0x07},
    {"clWindowText", kSys | 0x08},
    {"clCaptionText", kSys | 0x09},
    {"clActiveBorder", kSys | 0x0A},
    {"clInactiveBorder", kSys | 0x0B},
    {"clAppWorkSpace", kSys | 0x0C},
    {"clHighlight", kSys | 0x0D},
    {"clHighlightText", kSys | 0x0E},
    {"clBtnFace", kSys | 0x0F},
    {"clBtnShadow", kSys | 0x10},
    {"clGrayText", kSys | 0x11},
    {"clBtnText", kSys | 0x12},
    {"clInactiveCaptionText", kSys | 0x13},
    {"clBtnHighlight", kSys | 0x14},
    {"cl3DDkShadow", kSys | 0x15},
    {"cl3DLight", kSys | 0x16},
    {"clInfoText", kSys | 0x17},
    {"clInfoBk", kSys | 0x18},
    {"clHotLight", kSys | 0x1A},
    {"clGradientActiveCaption", kSys | 0x1B},
    {"clGradientInactiveCaption", kSys | 0x1C},
    {"clMenuHighlight", kSys | 0x1D},
    {"clMenuBar", kSys | 0x1E},
}};

// Looked up by name only; there is no reverse function for character sets.
constexpr std::array<Ident, 18> kCharsets = {{
    {"ANSI_CHARSET", 0},
    {"DEFAULT_CHARSET", 1},
    {"SYMBOL_CHARSET", 2},
    {"MAC_CHARSET", 77},
    {"SHIFTJIS_CHARSET", 128},
    {"HANGEUL_CHARSET", 129},
    {"JOHAB_CHARSET", 130},
    {"GB2312_CHARSET", 134},
    {"CHINESEBIG5_CHARSET", 136},
    {"GREEK_CHARSET", 161},
    {"TURKISH_CHARSET", 162},
    {"HEBREW_CHARSET", 177},
    {"ARABIC_CHARSET", 178},
    {"BALTIC_CHARSET", 186},
    {"RUSSIAN_CHARSET", 204},
    {"THAI_CHARSET", 222},
    {"EASTEUROPE_CHARSET", 238},
    {"OEM_CHARSET", 255},
}};

// Cursor ids are negative; stored as their two's-complement pattern.
constexpr uint32_t cursor(int value) { return static_cast<uint32_t>(value); }

// crSize and crSizeAll both give -22, so either name is accepted. cursor(-2) is stored as
// 0xFFFFFFFE and turns back into -2 when lookup casts it.
constexpr std::array<Ident, 22> kCursors = {{
    {"crDefault", cursor(0)},     {"crArrow", cursor(-2)},      {"crCross", cursor(-3)},
    {"crIBeam", cursor(-4)},      {"crSizeNESW", cursor(-6)},   {"crSizeNS", cursor(-7)},
    {"crSizeNWSE", cursor(-8)},   {"crSizeWE", cursor(-9)},     {"crUpArrow", cursor(-10)},
    {"crHourGlass", cursor(-11)}, {"crDrag", cursor(-12)},      {"crNoDrop", cursor(-13)},
    {"crHSplit", cursor(-14)},    {"crVSplit", cursor(-15)},    {"crMultiDrag", cursor(-16)},
    {"crSQLWait", cursor(-17)},   {"crNo", cursor(-18)},        {"crAppStart", cursor(-19)},
    {"crHelp", cursor(-20)},      {"crHandPoint", cursor(-21)}, {"crSizeAll", cursor(-22)},
    {"crSize", cursor(-22)},
}};

// A linear, case-insensitive scan that returns the first entry whose name matches. E.g. "CLWINDOW"
// finds clWindow and yields 0xFF000005 as a negative int32_t.
template <size_t N>
std::optional<int32_t> lookup(const std::array<Ident, N>& table, std::string_view name) {
  for (const Ident& ident : table) {
    if (sameName(ident.name, name)) return static_cast<int32_t>(ident.value);
  }
  return std::nullopt;
}

}  // namespace

std::optional<int32_t> colorFromIdent(std::string_view name) { return lookup(kColors, name); }
std::optional<int32_t> charsetFromIdent(std::string_view name) { return lookup(kCharsets, name); }
std::optional<int32_t> cursorFromIdent(std::string_view name) { return lookup(kCursors, name); }

// kNone has no table, so it yields nullopt just as an unknown name does.
std::optional<int32_t> integerFromIdent(IntegerIdents table, std::string_view name) {
  switch (table) {
    case IntegerIdents::kColor:
      return colorFromIdent(name);
    case IntegerIdents::kCharset:
      return charsetFromIdent(name);
    case IntegerIdents::kCursor:
      return cursorFromIdent(name);
    case IntegerIdents::kNone:
      break;
  }
  return std::nullopt;
}

// A reverse lookup over the colour table only. It compares after the same int32_t cast, so system
// colours match their negative values. The first matching entry wins, and clDefault and clNone are
// found like any other colour.
std::string_view identForColor(int32_t color) {
  for (const Ident& ident : kColors) {
    if (static_cast<int32_t>(ident.value) == color) return ident.name;
  }
  return {};
}

}  // namespace richdoc::props
