// The engine's checksum: CRC-32 with the reflected polynomial 0xEDB88320 but initial value 0
// and no final complement, so it differs from zlib's crc32() on the same bytes.
#pragma once

#include <cstdint>
#include <span>

namespace dbengine {

// Continues `crc` over `data`; start with 0.
uint32_t engineCrc(std::span<const uint8_t> data, uint32_t crc = 0);

}  // namespace dbengine
