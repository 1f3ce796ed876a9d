// Writes style collections (text, paragraph, list styles) as property streams, the data line
// of the style-sheet records. Only properties that differ from a fresh style are written; text
// styles always carry FontName and Unicode.
#pragma once

#include <cstdint>
#include <vector>

#include "richdoc/model/TFontInfo.h"
#include "richdoc/model/TParaInfo.h"
#include "richdoc/model/TRVListInfo.h"

namespace rvfwriter {

std::vector<uint8_t> writeTextStyleCollection(const std::vector<richdoc::TFontInfo>& styles);
std::vector<uint8_t> writeParaStyleCollection(const std::vector<richdoc::TParaInfo>& styles);
std::vector<uint8_t> writeListStyleCollection(const std::vector<richdoc::TRVListInfo>& styles);

}  // namespace rvfwriter
