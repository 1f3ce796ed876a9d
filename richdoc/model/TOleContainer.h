// An embedded OLE object as read from a document: the container's stored properties and the
// object's structured-storage bytes, kept untouched for the view to hand to the platform.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "richdoc/model/Colors.h"
#include "richdoc/model/EnumInfo.h"
#include "richdoc/model/TControl.h"

namespace richdoc {

enum class TAutoActivate { aaManual, aaGetFocus, aaDoubleClick };
template <>
struct EnumInfo<TAutoActivate> {
  static constexpr std::array<std::string_view, 3> names{"aaManual", "aaGetFocus", "aaDoubleClick"};
};

enum class TSizeMode { smClip, smCenter, smScale, smStretch, smAutoSize };
template <>
struct EnumInfo<TSizeMode> {
  static constexpr std::array<std::string_view, 5> names{"smClip", "smCenter", "smScale", "smStretch",
                                                         "smAutoSize"};
};

enum class TBorderStyle { bsNone, bsSingle };
template <>
struct EnumInfo<TBorderStyle> {
  static constexpr std::array<std::string_view, 2> names{"bsNone", "bsSingle"};
};

class TOleContainer : public TControl {
 public:
  static constexpr int32_t kContentAspect = 1;
  static constexpr int32_t kIconAspect = 4;

  TOleContainer() {
    ClassName = "TOleContainer";
    Width = 121;
    Height = 121;
  }

  bool AllowInPlace = true;
  bool AllowActiveDoc = true;
  TAutoActivate AutoActivate = TAutoActivate::aaDoubleClick;
  bool AutoVerbMenu = true;
  TBorderStyle BorderStyle = TBorderStyle::bsSingle;
  bool CopyOnSave = true;
  bool OldStreamFormat = false;
  TSizeMode SizeMode = TSizeMode::smClip;
  TColor Color = 0xFF000005;  // clWindow

  // From the "Data" property; empty when no object is embedded.
  int32_t DrawAspect = kContentAspect;
  std::vector<uint8_t> Storage;  // the object's compound-file image
};

}  // namespace richdoc
