// System colours resolve to fixed values rather than the running style's palette, so a document
// looks the same in the window, in `qvt render` and on paper.
#include "richdoc/view/ViewUnits.h"

namespace richdoc::view {

QColor toQColor(TColor color) {
  if (color == kClNone || color == kClDefault) return {};
  if ((color & 0xFF000000u) == 0xFF000000u) {
    switch (color & 0xFFu) {
      case 5:   // clWindow
      case 20:  // clBtnHighlight
        return QColor(255, 255, 255);
      case 8:   // clWindowText
      case 7:   // clMenuText
      case 18:  // clBtnText
        return QColor(0, 0, 0);
      case 15:  // clBtnFace
        return QColor(240, 240, 240);
      case 16:  // clBtnShadow
        return QColor(160, 160, 160);
      case 13:  // clHighlight
        return QColor(0, 120, 215);
      case 14:  // clHighlightText
        return QColor(255, 255, 255);
      case 17:  // clGrayText
        return QColor(109, 109, 109);
      default:
        return QColor(128, 128, 128);
    }
  }
  if (color & 0xFF000000u) return {};
  return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

}  // namespace richdoc::view
