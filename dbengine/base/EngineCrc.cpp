// Engine CRC on top of libdeflate's crc32 (the zlib one, several times faster where the
// processor multiplies without carry): it complements the register on entry and exit, so
// complementing around its call gives the uncomplemented register.
#include "dbengine/base/EngineCrc.h"

#include <libdeflate.h>

namespace dbengine {

uint32_t engineCrc(std::span<const uint8_t> data, uint32_t crc) {
  // libdeflate answers a null buffer with the initial value, whatever the register.
  if (data.empty()) return crc;
  return ~libdeflate_crc32(~crc, data.data(), data.size());
}

}  // namespace dbengine
