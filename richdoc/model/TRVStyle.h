// The style sheet: text, paragraph and list style tables plus sheet-wide settings. Items refer
// to styles by index only; the sheet owns its styles. Cells and notes use their root's sheet.
#pragma once

#include <cstdint>
#include <vector>

#include "richdoc/model/Colors.h"
#include "richdoc/model/StyleEnums.h"
#include "richdoc/model/TFontInfo.h"
#include "richdoc/model/TGraphic.h"
#include "richdoc/model/TParaInfo.h"
#include "richdoc/model/TRVListInfo.h"

namespace richdoc {

class TRVStyle {
 public:
  std::vector<TFontInfo> TextStyles;
  std::vector<TParaInfo> ParaStyles;
  std::vector<TRVListInfo> ListStyles;
  TRVStyleUnits Units = TRVStyleUnits::rvstuPixels;
  int32_t DefUnicodeStyle = -1;
  int32_t DefCodePage = 0;  // 0: the system's ANSI code page
  int32_t DefTabWidth = 48;
  TColor Color = kClWindow;  // document background when the view's colour is none
  TGraphic InvalidPicture;   // shown in place of a picture whose data cannot be decoded

  // The reader's sheet before any document is loaded: twips, six text styles, two paragraph
  // styles, no list styles.
  static TRVStyle readerInitialStyle();

  // The text style actually used by an item of `styleNo` in paragraph style `paraNo`:
  // kDefaultTextStyleNo resolves to the paragraph's DefStyleNo (0 when that is -1).
  // Returns -1 when the result is not a valid index.
  int32_t actualTextStyleNo(int32_t styleNo, int32_t paraNo) const;

  // The style for actualTextStyleNo(), or nullptr when it does not exist.
  const TFontInfo* textStyleFor(int32_t styleNo, int32_t paraNo) const;
};

}  // namespace richdoc
