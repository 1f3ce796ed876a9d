// A text style: font, colours, effects and the flags that make text Unicode or a hyperlink.
// Every field starts at the default a property stream leaves unwritten.
#pragma once

#include <cstdint>
#include <string>

#include "richdoc/model/Colors.h"
#include "richdoc/model/StyleEnums.h"
#include "richdoc/model/TCustomRVInfo.h"

namespace richdoc {

class TFontInfo : public TCustomRVInfo {
 public:
  static constexpr uint8_t kDefaultCharset = 1;
  static constexpr uint8_t kSymbolCharset = 2;

  TFontInfo() : TCustomRVInfo("Font Style") {}

  int32_t StyleTemplateId = -1;
  std::string FontName = "Arial";
  int32_t SizeDouble = 20;  // half points
  uint8_t Charset = kDefaultCharset;
  TFontStyles Style;
  TRVFontStyles StyleEx;
  int32_t VShift = 0;  // percent of the font height, positive raises
  TColor Color = kClWindowText;
  TColor BackColor = kClNone;
  TColor HoverColor = kClNone;
  TColor HoverBackColor = kClNone;
  TRVHoverEffects HoverEffects;
  int16_t JumpCursor = 101;
  int32_t CharScale = 100;
  int32_t CharSpacing = 0;  // length
  TRVBiDiMode BiDiMode = TRVBiDiMode::rvbdUnspecified;
  TRVSubSuperScriptType SubSuperScriptType = TRVSubSuperScriptType::rvsssNormal;
  TRVProtectOptions Protection;
  TRVTextOptions Options;
  TRVUnderlineType UnderlineType = TRVUnderlineType::rvutNormal;
  TColor UnderlineColor = kClNone;
  TColor HoverUnderlineColor = kClNone;
  int32_t ParaStyleTemplateId = -1;
  int32_t NextStyleNo = -1;
  bool Unicode = true;
  bool Jump = false;

  void convertUnits(TRVStyleUnits from, TRVStyleUnits to);
};

}  // namespace richdoc
