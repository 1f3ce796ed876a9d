// Writes an embedded control (TOleContainer, TMyShockwaveFlash) as the component stream that
// control records carry, with its data property: "Data" (BDOC header and storage) or
// "FlashMovie" (length and movie bytes).
#pragma once

#include <cstdint>
#include <vector>

#include "richdoc/model/TControl.h"

namespace rvfwriter {

std::vector<uint8_t> writeControlStream(const richdoc::TControl& control);

}  // namespace rvfwriter
