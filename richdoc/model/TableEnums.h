// Enumerations and sets of tables and table cells, with their identifiers in ordinal order.
#pragma once

#include <array>
#include <string_view>

#include "richdoc/model/EnumInfo.h"
#include "richdoc/model/EnumSet.h"

namespace richdoc {

// Used by both tables and cells, which both default to rvbsColor.
enum class TRVItemBackgroundStyle { rvbsColor, rvbsStretched, rvbsTiled, rvbsCentered };
// Each names entry sits at the ordinal of its enumerator, so the enumerators and names must be
// kept in the same order.
template <>
struct EnumInfo<TRVItemBackgroundStyle> {
  static constexpr std::array<std::string_view, 4> names{"rvbsColor", "rvbsStretched", "rvbsTiled",
                                                         "rvbsCentered"};
};

// A table's default Options hold the first five, rvtoEditing through rvtoColSelect.
enum class TRVTableOption {
  rvtoEditing,
  rvtoRowSizing,
  rvtoColSizing,
  rvtoRowSelect,
  rvtoColSelect,
  rvtoNoCellSelect,
  rvtoRTFSaveCellPixelBestWidth,
  rvtoRTFAllowAutofit,
  rvtoHideGridLines,
  rvtoCellBelowBorders,
  rvtoOverlappingCorners,
  rvtoIgnoreContentWidth,
  rvtoIgnoreContentHeight
};
// The array length 13 must equal the enumerator count. Adding an option means adding its name at
// the same position and raising the length.
template <>
struct EnumInfo<TRVTableOption> {
  static constexpr std::array<std::string_view, 13> names{"rvtoEditing",
                                                          "rvtoRowSizing",
                                                          "rvtoColSizing",
                                                          "rvtoRowSelect",
                                                          "rvtoColSelect",
                                                          "rvtoNoCellSelect",
                                                          "rvtoRTFSaveCellPixelBestWidth",
                                                          "rvtoRTFAllowAutofit",
                                                          "rvtoHideGridLines",
                                                          "rvtoCellBelowBorders",
                                                          "rvtoOverlappingCorners",
                                                          "rvtoIgnoreContentWidth",
                                                          "rvtoIgnoreContentHeight"};
};
using TRVTableOptions = EnumSet<TRVTableOption>;

// A table's default PrintOptions hold rvtoHalftoneBorders and rvtoRowsSplit but not
// rvtoWhiteBackground.
enum class TRVTablePrintOption { rvtoHalftoneBorders, rvtoRowsSplit, rvtoWhiteBackground };
template <>
struct EnumInfo<TRVTablePrintOption> {
  static constexpr std::array<std::string_view, 3> names{"rvtoHalftoneBorders", "rvtoRowsSplit",
                                                         "rvtoWhiteBackground"};
};
using TRVTablePrintOptions = EnumSet<TRVTablePrintOption>;

// Used by both table and cell borders: a table's BorderStyle defaults to rvtbRaised and its
// CellBorderStyle to rvtbLowered.
enum class TRVTableBorderStyle { rvtbRaised, rvtbLowered, rvtbColor, rvtbRaisedColor, rvtbLoweredColor };
template <>
struct EnumInfo<TRVTableBorderStyle> {
  static constexpr std::array<std::string_view, 5> names{"rvtbRaised", "rvtbLowered", "rvtbColor",
                                                         "rvtbRaisedColor", "rvtbLoweredColor"};
};

// A cell defaults to rvcVDefault (ordinal 3) while a row defaults to rvcTop, so the two default
// values are different.
enum class TRVCellVAlign { rvcTop, rvcMiddle, rvcBottom, rvcVDefault };
template <>
struct EnumInfo<TRVCellVAlign> {
  static constexpr std::array<std::string_view, 4> names{"rvcTop", "rvcMiddle", "rvcBottom", "rvcVDefault"};
};

// Ordinals 0 to 3 stand for no rotation and 90, 180 and 270 degrees, in that order.
enum class TRVCellRotation { rvrotNone, rvrot90, rvrot180, rvrot270 };
template <>
struct EnumInfo<TRVCellRotation> {
  static constexpr std::array<std::string_view, 4> names{"rvrotNone", "rvrot90", "rvrot180", "rvrot270"};
};

// A cell's Options start as the empty set, which resetProperties() also restores.
enum class TRVTableCellOption { rvtcoReverseLineOrder, rvtcoUseVerticalFonts };
template <>
struct EnumInfo<TRVTableCellOption> {
  static constexpr std::array<std::string_view, 2> names{"rvtcoReverseLineOrder", "rvtcoUseVerticalFonts"};
};
using TRVTableCellOptions = EnumSet<TRVTableCellOption>;

}  // namespace richdoc
