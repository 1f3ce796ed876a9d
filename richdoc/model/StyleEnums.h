// Enumerations and set elements of the style sheet (text, paragraph and list styles), each with
// its identifier table in ordinal order.
#pragma once

#include <array>
#include <string_view>

#include "richdoc/model/EnumInfo.h"
#include "richdoc/model/EnumSet.h"

namespace richdoc {

using Names = std::string_view;

// The from and to arguments of every convertUnits method are of this type.
enum class TRVStyleUnits { rvstuPixels, rvstuTwips };
template <>
struct EnumInfo<TRVStyleUnits> {
  // Each table lists names in ordinal order; enumName indexes it by ordinal, and enumFromName
  // ignores ASCII case, so "RVSTUTWIPS" yields rvstuTwips.
  static constexpr std::array<Names, 2> names{"rvstuPixels", "rvstuTwips"};
};

// As a TFontStyles set, bit n is ordinal n: bold plus underline is bits 0 and 2, value 5;
// reordering the values changes stored sets.
enum class TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
template <>
struct EnumInfo<TFontStyle> {
  static constexpr std::array<Names, 4> names{"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
};
using TFontStyles = EnumSet<TFontStyle>;

// Kept as a separate set from TFontStyle, so its bits start again at 0: overline is bit 0, all
// caps bit 1.
enum class TRVFontStyle { rvfsOverline, rvfsAllCaps };
template <>
struct EnumInfo<TRVFontStyle> {
  static constexpr std::array<Names, 2> names{"rvfsOverline", "rvfsAllCaps"};
};
using TRVFontStyles = EnumSet<TRVFontStyle>;

// With one value, a TRVHoverEffects set uses only bit 0.
enum class TRVHoverEffect { rvheUnderline };
template <>
struct EnumInfo<TRVHoverEffect> {
  static constexpr std::array<Names, 1> names{"rvheUnderline"};
};
using TRVHoverEffects = EnumSet<TRVHoverEffect>;

// rvbdUnspecified has ordinal 0, so a value-initialized TRVBiDiMode is unspecified.
enum class TRVBiDiMode { rvbdUnspecified, rvbdLeftToRight, rvbdRightToLeft };
template <>
struct EnumInfo<TRVBiDiMode> {
  static constexpr std::array<Names, 3> names{"rvbdUnspecified", "rvbdLeftToRight", "rvbdRightToLeft"};
};

enum class TRVSubSuperScriptType { rvsssNormal, rvsssSubscript, rvsssSuperScript };
template <>
struct EnumInfo<TRVSubSuperScriptType> {
  static constexpr std::array<Names, 3> names{"rvsssNormal", "rvsssSubscript", "rvsssSuperScript"};
};

// Thirteen options take bits 0 to 12 of the 32 bits an EnumSet stores.
enum class TRVProtectOption {
  rvprStyleProtect,
  rvprStyleSplitProtect,
  rvprModifyProtect,
  rvprDeleteProtect,
  rvprConcateProtect,
  rvprRVFInsertProtect,
  rvprDoNotAutoSwitch,
  rvprParaStartProtect,
  rvprSticking,
  rvprSticking2,
  rvprSticking3,
  rvprStickToTop,
  rvprStickToBottom
};
template <>
struct EnumInfo<TRVProtectOption> {
  // The array size must equal the number of values, since enumCount and enumFromOrdinal read it;
  // here 13, so ordinal 13 gives nullopt.
  static constexpr std::array<Names, 13> names{
      "rvprStyleProtect",   "rvprStyleSplitProtect", "rvprModifyProtect",   "rvprDeleteProtect",
      "rvprConcateProtect", "rvprRVFInsertProtect",  "rvprDoNotAutoSwitch", "rvprParaStartProtect",
      "rvprSticking",       "rvprSticking2",         "rvprSticking3",       "rvprStickToTop",
      "rvprStickToBottom"};
};
using TRVProtectOptions = EnumSet<TRVProtectOption>;

// As a TRVTextOptions set, rvteoHidden is bit 4, value 16.
enum class TRVTextOption { rvteoHTMLCode, rvteoRTFCode, rvteoDocXCode, rvteoDocXInRunCode, rvteoHidden };
template <>
struct EnumInfo<TRVTextOption> {
  static constexpr std::array<Names, 5> names{"rvteoHTMLCode", "rvteoRTFCode", "rvteoDocXCode",
                                              "rvteoDocXInRunCode", "rvteoHidden"};
};
using TRVTextOptions = EnumSet<TRVTextOption>;

// Not a set; a single ordinal from 0 to 12 is stored, and the names table maps it both ways.
enum class TRVUnderlineType {
  rvutNormal,
  rvutThick,
  rvutDouble,
  rvutDotted,
  rvutThickDotted,
  rvutDashed,
  rvutThickDashed,
  rvutLongDashed,
  rvutThickLongDashed,
  rvutDashDotted,
  rvutThickDashDotted,
  rvutDashDotDotted,
  rvutThickDashDotDotted
};
template <>
struct EnumInfo<TRVUnderlineType> {
  static constexpr std::array<Names, 13> names{"rvutNormal",
                                               "rvutThick",
                                               "rvutDouble",
                                               "rvutDotted",
                                               "rvutThickDotted",
                                               "rvutDashed",
                                               "rvutThickDashed",
                                               "rvutLongDashed",
                                               "rvutThickLongDashed",
                                               "rvutDashDotted",
                                               "rvutThickDashDotted",
                                               "rvutDashDotDotted",
                                               "rvutThickDashDotDotted"};
};

// Distinct from TAlignment in the item enumerations: five values, with justify and distribute at
// ordinals 3 and 4.
enum class TRVAlignment { rvaLeft, rvaRight, rvaCenter, rvaJustify, rvaDistribute };
template <>
struct EnumInfo<TRVAlignment> {
  static constexpr std::array<Names, 5> names{"rvaLeft", "rvaRight", "rvaCenter", "rvaJustify",
                                              "rvaDistribute"};
};

enum class TRVLastLineAlignment { rvllaDefault, rvllaLeft, rvllaRight, rvllaCenter, rvllaJustify };
template <>
struct EnumInfo<TRVLastLineAlignment> {
  static constexpr std::array<Names, 5> names{"rvllaDefault", "rvllaLeft", "rvllaRight", "rvllaCenter",
                                              "rvllaJustify"};
};

// rvlsPercent is the one type whose LineSpacing TParaInfo::convertUnits leaves unconverted.
enum class TRVLineSpacingType { rvlsPercent, rvlsSpaceBetween, rvlsLineHeightAtLeast, rvlsLineHeightExact };
template <>
struct EnumInfo<TRVLineSpacingType> {
  static constexpr std::array<Names, 4> names{"rvlsPercent", "rvlsSpaceBetween", "rvlsLineHeightAtLeast",
                                              "rvlsLineHeightExact"};
};

// As a TRVParaOptions set, rvpaoNoWrap is bit 0 and rvpaoWidowOrphanControl bit 6.
enum class TRVParaOption {
  rvpaoNoWrap,
  rvpaoReadOnly,
  rvpaoStyleProtect,
  rvpaoDoNotWantReturns,
  rvpaoKeepLinesTogether,
  rvpaoKeepWithNext,
  rvpaoWidowOrphanControl
};
template <>
struct EnumInfo<TRVParaOption> {
  static constexpr std::array<Names, 7> names{"rvpaoNoWrap",
                                              "rvpaoReadOnly",
                                              "rvpaoStyleProtect",
                                              "rvpaoDoNotWantReturns",
                                              "rvpaoKeepLinesTogether",
                                              "rvpaoKeepWithNext",
                                              "rvpaoWidowOrphanControl"};
};
using TRVParaOptions = EnumSet<TRVParaOption>;

// Tab stop alignments; TParaInfo::convertUnits converts only a tab's Position, never its
// alignment.
enum class TRVTabAlign { rvtaLeft, rvtaRight, rvtaCenter };
template <>
struct EnumInfo<TRVTabAlign> {
  static constexpr std::array<Names, 3> names{"rvtaLeft", "rvtaRight", "rvtaCenter"};
};

// rvbNone has ordinal 0, so a value-initialized border style is no border.
enum class TRVBorderStyle { rvbNone, rvbSingle, rvbDouble, rvbTriple, rvbThickInside, rvbThickOutside };
template <>
struct EnumInfo<TRVBorderStyle> {
  static constexpr std::array<Names, 6> names{"rvbNone",   "rvbSingle",      "rvbDouble",
                                              "rvbTriple", "rvbThickInside", "rvbThickOutside"};
};

// Ten list types, so enumFromOrdinal accepts 0 to 9 only; rvlstUnicodeBullet is 9.
enum class TRVListType {
  rvlstBullet,
  rvlstPicture,
  rvlstImageList,
  rvlstDecimal,
  rvlstLowerAlpha,
  rvlstUpperAlpha,
  rvlstLowerRoman,
  rvlstUpperRoman,
  rvlstImageListCounter,
  rvlstUnicodeBullet
};
template <>
struct EnumInfo<TRVListType> {
  static constexpr std::array<Names, 10> names{
      "rvlstBullet",     "rvlstPicture",    "rvlstImageList",  "rvlstDecimal",          "rvlstLowerAlpha",
      "rvlstUpperAlpha", "rvlstLowerRoman", "rvlstUpperRoman", "rvlstImageListCounter", "rvlstUnicodeBullet"};
};

enum class TRVMarkerAlignment { rvmaLeft, rvmaRight, rvmaCenter };
template <>
struct EnumInfo<TRVMarkerAlignment> {
  static constexpr std::array<Names, 3> names{"rvmaLeft", "rvmaRight", "rvmaCenter"};
};

// As a TRVListLevelOptions set, continuous is bit 0, level reset bit 1 and legal-style numbering
// bit 2.
enum class TRVListLevelOption { rvloContinuous, rvloLevelReset, rvloLegalStyleNumbering };
template <>
struct EnumInfo<TRVListLevelOption> {
  static constexpr std::array<Names, 3> names{"rvloContinuous", "rvloLevelReset", "rvloLegalStyleNumbering"};
};
using TRVListLevelOptions = EnumSet<TRVListLevelOption>;

// fpDefault has ordinal 0, the value-initialized pitch.
enum class TFontPitch { fpDefault, fpVariable, fpFixed };
template <>
struct EnumInfo<TFontPitch> {
  static constexpr std::array<Names, 3> names{"fpDefault", "fpVariable", "fpFixed"};
};

}  // namespace richdoc
