// Style collections of the style-sheet records: a property stream holding one collection of
// text, paragraph or list styles, read into fresh style objects that start at their defaults.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "richdoc/model/TFontInfo.h"
#include "richdoc/model/TParaInfo.h"
#include "richdoc/model/TRVListInfo.h"

namespace richdoc::rvf {

struct StyleCollectionStatus {
  bool ok = false;                 // the collection read completely
  bool unknownProperties = false;  // some property was not known and skipped
};

// `data` starts with the collection type byte. `ansiCodePage` decodes 8-bit format strings.
StyleCollectionStatus readTextStyles(std::span<const uint8_t> data, std::vector<TFontInfo>& styles);
StyleCollectionStatus readParaStyles(std::span<const uint8_t> data, std::vector<TParaInfo>& styles);
StyleCollectionStatus readListStyles(std::span<const uint8_t> data, std::vector<TRVListInfo>& styles,
                                     int ansiCodePage);

}  // namespace richdoc::rvf
