// A device-independent bitmap (as presentations hold it) checked and turned into a BMP file that
// any picture decoder reads. The header's claims are checked against the bytes before anyone
// allocates for them: a DIB claiming 2^31 pixels is rejected here, not decoded.
//
//   BITMAPINFOHEADER (40 bytes; the V4 and V5 forms are longer and start the same)
//   OFFSET SIZE FIELD
//   0      4    header size: 40, 52, 56, 108 or 124
//   4      4    width (pixels, > 0)
//   8      4    height (pixels; negative: rows run top-down)
//   12     2    planes: 1
//   14     2    bits per pixel: 1, 4, 8, 16, 24 or 32
//   16     4    compression: 0 none, 1 RLE8, 2 RLE4, 3 bit fields
//   20     4    image size (may be 0 when uncompressed)
//   24     8    resolution
//   32     4    colours used (0: all 2^bits for 8 bits or fewer)
//   36     4    important colours
//   then: 3 masks of 4 bytes (bit fields with a 40-byte header), the colour table (4 bytes per
//   colour), the pixel rows (each padded to 4 bytes).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace richdoc::ole {

class DibPicture {
 public:
  static constexpr int32_t kMaxSide = 32768;
  static constexpr uint64_t kMaxPixels = uint64_t{1} << 24;

  // Raises OleFormatError when the DIB is damaged or claims more than the limits above.
  static DibPicture decode(std::span<const uint8_t> dib);

  int32_t width = 0;
  int32_t height = 0;            // positive
  std::vector<uint8_t> bmpFile;  // "BM" file header + the DIB
};

}  // namespace richdoc::ole
