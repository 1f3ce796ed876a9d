// Enumerations of document items: item options, item properties asked through GetBoolValue,
// and the per-kind enumerations of breaks, rect-based items and sequences.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "richdoc/model/EnumInfo.h"
#include "richdoc/model/EnumSet.h"

namespace richdoc {

// Kind codes carried in StyleNo for items that are not text, and for records that make no item.
namespace kind {
constexpr int32_t kBreak = -1;
constexpr int32_t kCheckpoint = -2;  // record only
constexpr int32_t kPicture = -3;
constexpr int32_t kHotspot = -4;
constexpr int32_t kControl = -5;
constexpr int32_t kBullet = -6;
constexpr int32_t kBackground = -7;  // record only
constexpr int32_t kVersion = -8;     // record only
constexpr int32_t kDocRecord = -9;   // record only
constexpr int32_t kHotPicture = -10;
constexpr int32_t kListMarker = -11;
constexpr int32_t kTab = -12;
constexpr int32_t kTable = -60;
constexpr int32_t kLabel = -200;
constexpr int32_t kSequence = -202;
constexpr int32_t kFootnote = -203;
constexpr int32_t kEndnote = -204;
constexpr int32_t kNoteReference = -205;
constexpr int32_t kSidenote = -206;
constexpr int32_t kTextBox = -207;
constexpr int32_t kPageNumber = -208;
constexpr int32_t kPageCount = -209;
}  // namespace kind

// The text style number that stands for "the default text style of the item's paragraph style".
constexpr int32_t kDefaultTextStyleNo = 2147483647;

enum class TRVItemOption {
  rvioSameAsPrev,
  rvioPageBreakBefore,
  rvioBR,
  rvioUnicode,
  rvioClearLeft,
  rvioClearRight,
  rvioGroupWithNext
};
template <>
struct EnumInfo<TRVItemOption> {
  static constexpr std::array<std::string_view, 7> names{
      "rvioSameAsPrev", "rvioPageBreakBefore", "rvioBR",           "rvioUnicode",
      "rvioClearLeft",  "rvioClearRight",      "rvioGroupWithNext"};
};
using TRVItemOptions = EnumSet<TRVItemOption>;

enum class TRVItemBoolProperty { rvbpFullWidth, rvbpValid, rvbpRequiresRVFLines, rvbpFloating, rvbpJump };

enum class TRVBreakStyle { rvbsLine, rvbsRectangle, rvbs3d, rvbsDotted, rvbsDashed };
template <>
struct EnumInfo<TRVBreakStyle> {
  static constexpr std::array<std::string_view, 5> names{"rvbsLine", "rvbsRectangle", "rvbs3d", "rvbsDotted",
                                                         "rvbsDashed"};
};

enum class TRVVAlign {
  rvvaBaseline,
  rvvaMiddle,
  rvvaAbsTop,
  rvvaAbsBottom,
  rvvaAbsMiddle,
  rvvaLeft,
  rvvaRight
};
template <>
struct EnumInfo<TRVVAlign> {
  static constexpr std::array<std::string_view, 7> names{
      "rvvaBaseline", "rvvaMiddle", "rvvaAbsTop", "rvvaAbsBottom", "rvvaAbsMiddle", "rvvaLeft", "rvvaRight"};
};

enum class TRVSeqType { rvseqDecimal, rvseqLowerAlpha, rvseqUpperAlpha, rvseqLowerRoman, rvseqUpperRoman };
template <>
struct EnumInfo<TRVSeqType> {
  static constexpr std::array<std::string_view, 5> names{"rvseqDecimal", "rvseqLowerAlpha", "rvseqUpperAlpha",
                                                         "rvseqLowerRoman", "rvseqUpperRoman"};
};

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
template <>
struct EnumInfo<TAlignment> {
  static constexpr std::array<std::string_view, 3> names{"taLeftJustify", "taRightJustify", "taCenter"};
};

}  // namespace richdoc
