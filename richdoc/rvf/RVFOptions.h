// What a reading view allows (RVFOptions), the warnings a load collects, and the reader's
// settings that are not part of the stream (style read modes, the system ANSI code page).
#pragma once

#include <array>
#include <string_view>

#include "richdoc/model/EnumInfo.h"
#include "richdoc/model/EnumSet.h"

namespace richdoc {

enum class TRVFOption {
  rvfoSavePicturesBody,
  rvfoSaveControlsBody,
  rvfoIgnoreUnknownPicFmt,
  rvfoIgnoreUnknownCtrls,
  rvfoIgnoreUnknownCtrlProperties,
  rvfoConvUnknownStylesToZero,
  rvfoConvLargeImageIdxToZero,
  rvfoSaveBinary,
  rvfoUseStyleNames,
  rvfoSaveBack,
  rvfoLoadBack,
  rvfoSaveTextStyles,
  rvfoSaveParaStyles,
  rvfoSaveLayout,
  rvfoLoadLayout,
  rvfoSaveDocProperties,
  rvfoLoadDocProperties,
  rvfoCanChangeUnits,
  rvfoSaveStyleTemplatesOnlyNames,
  rvfoSaveDocObjects,
  rvfoLoadDocObjects
};
template <>
struct EnumInfo<TRVFOption> {
  static constexpr std::array<std::string_view, 21> names{"rvfoSavePicturesBody",
                                                          "rvfoSaveControlsBody",
                                                          "rvfoIgnoreUnknownPicFmt",
                                                          "rvfoIgnoreUnknownCtrls",
                                                          "rvfoIgnoreUnknownCtrlProperties",
                                                          "rvfoConvUnknownStylesToZero",
                                                          "rvfoConvLargeImageIdxToZero",
                                                          "rvfoSaveBinary",
                                                          "rvfoUseStyleNames",
                                                          "rvfoSaveBack",
                                                          "rvfoLoadBack",
                                                          "rvfoSaveTextStyles",
                                                          "rvfoSaveParaStyles",
                                                          "rvfoSaveLayout",
                                                          "rvfoLoadLayout",
                                                          "rvfoSaveDocProperties",
                                                          "rvfoLoadDocProperties",
                                                          "rvfoCanChangeUnits",
                                                          "rvfoSaveStyleTemplatesOnlyNames",
                                                          "rvfoSaveDocObjects",
                                                          "rvfoLoadDocObjects"};
};
using TRVFOptions = EnumSet<TRVFOption>;

enum class TRVFWarning {
  rvfwUnknownPicFmt,
  rvfwUnknownCtrls,
  rvfwConvUnknownStyles,
  rvfwConvLargeImageIdx,
  rvfwConvToUnicode,
  rvfwConvFromUnicode,
  rvfwInvalidPicture,
  rvfwUnknownStyleProperties,
  rvfwUnknownCtrlProperties,
  rvfwConvUnits
};
template <>
struct EnumInfo<TRVFWarning> {
  static constexpr std::array<std::string_view, 10> names{
      "rvfwUnknownPicFmt",     "rvfwUnknownCtrls",           "rvfwConvUnknownStyles",
      "rvfwConvLargeImageIdx", "rvfwConvToUnicode",          "rvfwConvFromUnicode",
      "rvfwInvalidPicture",    "rvfwUnknownStyleProperties", "rvfwUnknownCtrlProperties",
      "rvfwConvUnits"};
};
using TRVFWarnings = EnumSet<TRVFWarning>;

enum class TRVFReaderStyleMode { rvf_sIgnore, rvf_sInsertMap, rvf_sInsertMerge };

// The options of the reader's visible view.
TRVFOptions readerViewRVFOptions();
// The options of the hidden editor used for printing and text extraction.
TRVFOptions printEditorRVFOptions();

struct RVFReadSettings {
  TRVFOptions Options = readerViewRVFOptions();
  TRVFReaderStyleMode RVFTextStylesReadMode = TRVFReaderStyleMode::rvf_sInsertMerge;
  TRVFReaderStyleMode RVFParaStylesReadMode = TRVFReaderStyleMode::rvf_sInsertMerge;
  // The system's ANSI code page, used for 8-bit strings and for DEFAULT_CHARSET text styles.
  int SystemAnsiCodePage = 1252;
  // For loads whose only use is the plain text: picture data is neither decoded nor kept (a
  // picture item stays, with its class but without data, and still counts as one text unit).
  bool TextOnly = false;
};

}  // namespace richdoc
