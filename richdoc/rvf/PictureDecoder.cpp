// Picture validation through QImageReader, plus the truncation checks for JPEG and bitmaps.
#include "richdoc/rvf/PictureDecoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <cstring>

#include "richdoc/rvf/MetafileHeader.h"

namespace richdoc::rvf {

namespace {

template <typename T>
T at(std::span<const uint8_t> data, size_t offset) {
  T value;
  std::memcpy(&value, data.data() + offset, sizeof(T));  // callers checked the size first
  return value;
}

const char* qtFormat(GraphicClass graphicClass) {
  switch (graphicClass) {
    case GraphicClass::kBitmap:
      return "bmp";
    case GraphicClass::kIcon:
      return "ico";
    case GraphicClass::kJPEGImage:
      return "jpeg";
    case GraphicClass::kPngImage:
      return "png";
    case GraphicClass::kGIFImage:
      return "gif";
    case GraphicClass::kWICImage:  // any format the codecs know: decided from the content
    case GraphicClass::kMetafile:
      break;
  }
  return nullptr;
}

bool decodeWithQt(GraphicClass graphicClass, std::span<const uint8_t> data, TGraphic& graphic) {
  if (data.empty()) return false;
  // The bytes stay owned by the caller; QByteArray::fromRawData does not copy.
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data.data()),
                                                   static_cast<qsizetype>(data.size()));
  QBuffer buffer;
  buffer.setData(bytes);
  if (!buffer.open(QIODevice::ReadOnly)) return false;
  const char* format = qtFormat(graphicClass);
  QImageReader reader(&buffer, format ? QByteArray(format) : QByteArray());
  reader.setDecideFormatFromContent(format == nullptr);
  if (!reader.canRead()) return false;
  const QByteArray decodedAs = reader.format();  // known once canRead() has looked at the data
  QImage image;
  if (!reader.read(&image) || image.isNull()) return false;
  if (decodedAs == "jpeg" && !jpegIsComplete(data)) return false;
  if (decodedAs == "bmp" && !bitmapIsComplete(data)) return false;
  if (decodedAs == "png" && !pngIsComplete(data)) return false;
  if (decodedAs == "gif" && !gifIsComplete(data)) return false;
  graphic.Width = image.width();
  graphic.Height = image.height();
  return true;
}

}  // namespace

bool jpegIsComplete(std::span<const uint8_t> data) {
  // Walk the marker segments up to the first scan, then look for the end-of-image marker.
  if (data.size() < 4 || data[0] != 0xFF || data[1] != 0xD8) return false;
  size_t pos = 2;
  while (true) {
    if (data.size() - pos < 4 || data[pos] != 0xFF) return false;
    if (data[pos + 1] == 0xFF) {  // fill byte before a marker
      ++pos;
      continue;
    }
    const uint8_t marker = data[pos + 1];
    const size_t length = (size_t{data[pos + 2]} << 8) | data[pos + 3];
    if (length < 2 || length > data.size() - pos - 2) return false;
    pos += 2 + length;
    if (marker == 0xDA) break;  // start of scan: entropy-coded data follows
  }
  for (size_t i = data.size() - 1; i > pos; --i) {
    if (data[i] == 0xD9 && data[i - 1] == 0xFF) return true;
  }
  return false;
}

bool pngIsComplete(std::span<const uint8_t> data) {
  // Signature, then chunks (length, type, data, CRC) up to IEND, each within the data.
  constexpr size_t kSignature = 8;
  if (data.size() < kSignature) return false;
  size_t pos = kSignature;
  while (data.size() - pos >= 12) {
    const size_t length = (size_t{data[pos]} << 24) | (size_t{data[pos + 1]} << 16) |
                          (size_t{data[pos + 2]} << 8) | data[pos + 3];
    if (length > data.size() - pos - 12) return false;
    if (std::memcmp(data.data() + pos + 4, "IEND", 4) == 0) return true;
    pos += 12 + length;
  }
  return false;
}

bool gifIsComplete(std::span<const uint8_t> data) {
  // Header and screen descriptor, the global colour table, then extension and image blocks
  // (each a run of sub-blocks ended by an empty one) up to the trailer byte 0x3B.
  constexpr size_t kScreen = 13;
  if (data.size() < kScreen) return false;
  auto colourTable = [](uint8_t flags) -> size_t {
    return (flags & 0x80) ? 3 * (size_t{2} << (flags & 7)) : 0;
  };
  size_t pos = kScreen + colourTable(data[10]);
  auto skipSubBlocks = [&data, &pos]() {
    while (pos < data.size()) {
      const uint8_t size = data[pos++];
      if (size == 0) return true;
      if (size > data.size() - pos) return false;
      pos += size;
    }
    return false;
  };
  while (pos < data.size()) {
    const uint8_t block = data[pos++];
    if (block == 0x3B) return true;
    if (block == 0x21) {
      if (pos >= data.size()) return false;
      ++pos;  // extension label
    } else if (block == 0x2C) {
      if (data.size() - pos < 10) return false;
      pos += 9 + colourTable(data[pos + 8]);
      if (pos >= data.size()) return false;
      ++pos;  // LZW minimum code size
    } else {
      return false;
    }
    if (!skipSubBlocks()) return false;
  }
  return false;
}

bool bitmapIsComplete(std::span<const uint8_t> data) {
  constexpr size_t kFileHeader = 14;
  if (data.size() < kFileHeader + 12 || data[0] != 'B' || data[1] != 'M') return false;
  const uint64_t bitsOffset = at<uint32_t>(data, 10);
  const uint32_t infoSize = at<uint32_t>(data, kFileHeader);
  int64_t width = 0;
  int64_t height = 0;
  uint32_t bitCount = 0;
  uint32_t compression = 0;
  uint64_t imageSize = 0;
  if (infoSize == 12) {  // OS/2 core header
    width = at<uint16_t>(data, kFileHeader + 4);
    height = at<uint16_t>(data, kFileHeader + 6);
    bitCount = at<uint16_t>(data, kFileHeader + 10);
  } else {
    if (infoSize < 40 || data.size() < kFileHeader + 40) return false;
    width = at<int32_t>(data, kFileHeader + 4);
    height = at<int32_t>(data, kFileHeader + 8);
    bitCount = at<uint16_t>(data, kFileHeader + 14);
    compression = at<uint32_t>(data, kFileHeader + 16);
    imageSize = at<uint32_t>(data, kFileHeader + 20);
  }
  if (width < 0) width = -width;
  if (height < 0) height = -height;
  uint64_t needed = 0;
  constexpr uint32_t kRgb = 0;
  constexpr uint32_t kBitFields = 3;
  if (compression == kRgb || compression == kBitFields) {
    const uint64_t stride = ((static_cast<uint64_t>(width) * bitCount + 31) / 32) * 4;
    needed = stride * static_cast<uint64_t>(height);
  } else {
    needed = imageSize;  // compressed: the header's own count, when it gives one
  }
  return bitsOffset <= data.size() && needed <= data.size() - bitsOffset;
}

bool decodePicture(GraphicClass graphicClass, std::span<const uint8_t> data, TGraphic& graphic) {
  if (graphicClass == GraphicClass::kMetafile) {
    const auto info = readMetafileHeader(data);
    if (!info) return false;
    graphic.Width = info->width;
    graphic.Height = info->height;
    graphic.UnitsPerInch = info->enhanced ? 0 : info->unitsPerInch;
    return true;
  }
  return decodeWithQt(graphicClass, data, graphic);
}

}  // namespace richdoc::rvf
