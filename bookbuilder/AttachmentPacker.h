// Packing a file for the Data column of Attach: one zlib stream at the default level (header
// 0x78 0x9C), nothing before or after it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace bookbuilder {

std::vector<uint8_t> PackAttachment(std::span<const uint8_t> file);

}  // namespace bookbuilder
