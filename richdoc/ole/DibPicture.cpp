// Checking a DIB and wrapping it in a BMP file header.
#include "richdoc/ole/DibPicture.h"

#include <cstdlib>

#include "richdoc/ole/OleByteReader.h"

namespace richdoc::ole {

namespace {
constexpr uint32_t kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitFields = 3;
constexpr size_t kFileHeaderSize = 14;

// Writes value little-endian at out[at] to out[at + 3]. The vector must already be that long.
void putU32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}
}  // namespace

DibPicture DibPicture::decode(std::span<const uint8_t> dib) {
  OleByteReader reader(dib, "DIB header");
  const uint32_t headerSize = reader.u32();
  if (headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 && headerSize != 124) {
    corruptOle("DIB has an unsupported header size");
  }
  const int32_t width = reader.i32();
  const int32_t height = reader.i32();
  const uint16_t planes = reader.u16();
  const uint16_t bits = reader.u16();
  const uint32_t compression = reader.u32();
  const uint32_t imageSize = reader.u32();
  reader.skip(8);
  const uint32_t coloursUsed = reader.u32();
  // Skips to the end of the header: 4 bytes for a 40-byte header, 88 for a 124-byte one. Every
  // accepted size is at least 40, so the subtraction cannot wrap.
  reader.skip(headerSize - 36);

  // INT32_MIN is rejected because std::abs of it would overflow.
  if (width <= 0 || height == 0 || height == INT32_MIN) corruptOle("DIB has no pixels");
  const int32_t rows = std::abs(height);
  // 4096 by 4096 is exactly 2^24 pixels and passes. 8192 by 4096 fails.
  if (width > kMaxSide || rows > kMaxSide || static_cast<uint64_t>(width) * rows > kMaxPixels) {
    corruptOle("DIB is larger than a presentation can be");
  }
  if (planes != 1) corruptOle("DIB has a bad plane count");
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
    corruptOle("DIB has a bad pixel size");
  }
  const bool rle = compression == kBiRle8 || compression == kBiRle4;
  // RLE8 needs 8 bits per pixel, RLE4 needs 4, and bit fields need 16 or 32. RLE pictures must run
  // bottom-up, that is, with a positive height.
  if (compression > kBiBitFields || (compression == kBiRle8 && bits != 8) ||
      (compression == kBiRle4 && bits != 4) || (compression == kBiBitFields && bits != 16 && bits != 32) ||
      (rle && height < 0)) {
    corruptOle("DIB has an unsupported compression");
  }
  // With a 40-byte header the three colour masks follow it. Longer headers hold the masks within
  // their own bytes.
  if (compression == kBiBitFields && headerSize == 40) reader.skip(12);
  uint64_t colours = coloursUsed;
  // At 8 bits or fewer a count of 0 means 2^bits colours, for example 256 colours and 1024 bytes
  // at 8 bits. Above 8 bits, coloursUsed is taken as it stands.
  if (bits <= 8) {
    if (colours == 0) colours = uint64_t{1} << bits;
    if (colours > (uint64_t{1} << bits)) corruptOle("DIB has too many colours");
  }
  // Dividing the remainder by 4 avoids overflow in colours * 4.
  if (colours > reader.remaining() / 4) corruptOle("DIB colour table is truncated");
  reader.skip(static_cast<size_t>(colours) * 4);
  const size_t pixelOffset = reader.position();

  if (compression == kBiRgb || compression == kBiBitFields) {
    // Rows are padded to 4 bytes. Width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12 bytes per row.
    const uint64_t stride = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
    if (stride * static_cast<uint64_t>(rows) > reader.remaining()) corruptOle("DIB pixels are truncated");
  } else if (imageSize == 0 || imageSize > reader.remaining()) {
    corruptOle("DIB compressed pixels are truncated");
  }

  DibPicture picture;
  picture.width = width;
  picture.height = rows;
  picture.bmpFile.assign(kFileHeaderSize, 0);
  picture.bmpFile[0] = 'B';
  picture.bmpFile[1] = 'M';
  putU32(picture.bmpFile, 2, static_cast<uint32_t>(kFileHeaderSize + dib.size()));
  // The pixel offset counts from the start of the BMP file. A 40-byte header with 256 colours
  // gives pixelOffset 1064 and an offset field of 1078.
  putU32(picture.bmpFile, 10, static_cast<uint32_t>(kFileHeaderSize + pixelOffset));
  picture.bmpFile.insert(picture.bmpFile.end(), dib.begin(), dib.end());
  return picture;
}

}  // namespace richdoc::ole
