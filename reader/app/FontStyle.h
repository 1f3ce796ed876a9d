// The font style code shared by the settings file and the item caption style column:
// bold 8 + italic 4 + underline 2 + strike-out 1.
#pragma once

#include <QFont>

namespace reader {

inline int FontStyleToInt(const QFont& font) {
  return (font.bold() ? 8 : 0) | (font.italic() ? 4 : 0) | (font.underline() ? 2 : 0) |
         (font.strikeOut() ? 1 : 0);
}

// Applies the style code to `font` (other bits are ignored).
inline void IntToFontStyle(int code, QFont& font) {
  font.setBold((code & 8) != 0);
  font.setItalic((code & 4) != 0);
  font.setUnderline((code & 2) != 0);
  font.setStrikeOut((code & 1) != 0);
}

}  // namespace reader
