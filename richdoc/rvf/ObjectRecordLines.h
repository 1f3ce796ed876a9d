// Shared pieces of the picture, control and table records: the optional VAlign header tail,
// the data line that holds the object (hexadecimal or a binary chunk) and the read-mode switch
// one line before a binary chunk.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "richdoc/model/TCustomRVItemInfo.h"
#include "richdoc/rvf/RVFKindReader.h"

namespace richdoc::rvf {

// The header tail of pictures and controls: a VAlign ordinal, or nothing (rvvaBaseline).
// False for a malformed number or an ordinal outside TRVVAlign.
bool readVAlignTail(TCustomRVItemInfo& item, RVFHeaderTokens& tail);

// With ReadType 2 the last data line is a binary chunk: switch the line reader one line early.
void prepareBinaryLine(int32_t index, RVFReadContext& context);

// The bytes of an object data line: the chunk itself for ReadType 2, else hexadecimal decoded
// up to its first invalid pair; `complete` tells whether the whole line was valid.
std::vector<uint8_t> objectLineBytes(std::span<const uint8_t> line, const TRVFHeader& header, bool& complete);

}  // namespace richdoc::rvf
