// Engine CRC on top of zlib's table-driven crc32: zlib complements the register on entry and
// exit, so complementing around its call gives the uncomplemented register.
#include "dbengine/base/EngineCrc.h"

#include <zlib.h>

#include <limits>

namespace dbengine {

uint32_t engineCrc(std::span<const uint8_t> data, uint32_t crc) {
  uLong zcrc = ~crc & 0xFFFFFFFFu;
  const uint8_t* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    const uInt chunk = static_cast<uInt>(std::min<size_t>(left, std::numeric_limits<uInt>::max()));
    zcrc = crc32(zcrc, p, chunk);
    p += chunk;
    left -= chunk;
  }
  return ~static_cast<uint32_t>(zcrc);
}

}  // namespace dbengine
