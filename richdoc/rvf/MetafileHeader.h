// Recognition of the two metafile forms a TMetafile picture holds: a Windows metafile behind an
// Aldus placeable header, or an enhanced metafile. Metafiles are kept as data; the header gives
// the natural size and the units per inch.
//
// Placeable Windows metafile:            Enhanced metafile (EMR_HEADER record):
//   OFFSET SIZE FIELD                      OFFSET SIZE FIELD
//   0      4    key 0x9AC6CDD7             0      4    record type, 1
//   4      2    handle (0)                 4      4    record size (>= 88)
//   6      8    bounding box (4 x int16)   8      16   bounds in device units
//   14     2    units per inch             24     16   frame in 0.01 mm
//   16     4    reserved                   40     4    signature " EMF" (0x464D4520)
//   20     2    checksum: XOR of words 0-9 44     4    version
//   22     18   METAHEADER: type 1 or 2,   48     4    file size in bytes
//               header size 9 (words) ...
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace richdoc::rvf {

inline constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
inline constexpr uint32_t kEmfSignature = 0x464D4520;
inline constexpr int32_t kDefaultMetafileInch = 1440;

struct MetafileInfo {
  bool enhanced = false;
  int32_t width = 0;  // natural size in pixels at 96 per inch
  int32_t height = 0;
  int32_t unitsPerInch = 0;  // placeable metafiles; 1440 when the header gives none
};

// The metafile's header facts, or nullopt when `data` is neither form (or is cut short).
std::optional<MetafileInfo> readMetafileHeader(std::span<const uint8_t> data);

}  // namespace richdoc::rvf
