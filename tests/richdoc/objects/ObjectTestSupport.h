// Fixtures of the picture, table and control tests: small images made with Qt at test time,
// metafile headers, and RVF documents assembled from records.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "richdoc/model/TRVRootData.h"
#include "richdoc/model/TRVStyle.h"
#include "richdoc/rvf/RVFReader.h"

namespace objtest {

using Bytes = std::vector<uint8_t>;

// A 6 x 4 picture with a gradient, saved by Qt in `format` ("png", "jpeg", "bmp", "ico").
inline Bytes qtImage(const char* format) {
  QImage image(6, 4, QImage::Format_ARGB32);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) image.setPixel(x, y, qRgba(x * 40, y * 60, 90, 255));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, format)) return {};
  return Bytes(bytes.begin(), bytes.end());
}

// A 1 x 1 GIF89a (Qt has no GIF writer): header, screen descriptor with a 2-colour table,
// image descriptor, LZW data for one pixel, trailer.
inline Bytes tinyGif() {
  return {'G', 'I',  'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0,    0, 0,   0,
          0,   0x2C, 0,   0,   0,   0,   1, 0, 1, 0, 0,    2, 2, 0x44, 0x01, 0, 0x3B};
}

// A placeable Windows metafile: 22-byte header (bounding box 0,0 - 1440,720 at `inch` per
// inch), a METAHEADER and the end-of-file record.
inline Bytes placeableMetafile(uint16_t inch, bool goodChecksum = true) {
  Bytes b;
  auto u16 = [&b](uint16_t v) { b.push_back(v & 0xFF), b.push_back(v >> 8); };
  auto u32 = [&](uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
  u32(0x9AC6CDD7), u16(0), u16(0), u16(0), u16(1440), u16(720), u16(inch), u32(0);
  uint16_t checksum = 0;
  for (size_t i = 0; i < 20; i += 2) checksum ^= static_cast<uint16_t>(b[i] | (b[i + 1] << 8));
  u16(goodChecksum ? checksum : static_cast<uint16_t>(checksum ^ 1));
  u16(1), u16(9), u16(0x0300), u32(12), u16(0), u32(3), u16(0);  // METAHEADER (size in words)
  u32(3), u16(0);                                                // META_EOF record
  return b;
}

// An enhanced metafile header record (frame 0,0 - 2540,1270 in 0.01 mm) and an EOF record.
inline Bytes enhancedMetafile() {
  Bytes b(88, 0);
  auto put = [&b](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  put(0, 1), put(4, 88), put(32, 2540), put(36, 1270), put(40, 0x464D4520), put(44, 0x10000);
  put(48, 88 + 20), put(52, 2);
  Bytes eof = {0x0E, 0, 0, 0, 20, 0, 0, 0, 0, 0, 0, 0, 0x10, 0, 0, 0, 20, 0, 0, 0};
  b.insert(b.end(), eof.begin(), eof.end());
  return b;
}

inline void append(Bytes& to, std::string_view text) { to.insert(to.end(), text.begin(), text.end()); }
inline void append(Bytes& to, const Bytes& bytes) { to.insert(to.end(), bytes.begin(), bytes.end()); }

// A text record of one line of ASCII `text` in text style 0, paragraph style 0, stored as
// UTF-16 in hexadecimal (ReadType 3, rvioUnicode).
inline Bytes textRecord(std::string_view text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  Bytes b;
  append(b, "0 1 0 8 3 0\r\n");
  for (char c : text) {
    b.push_back(kDigits[(c >> 4) & 0xF]);
    b.push_back(kDigits[c & 0xF]);
    append(b, "00");
  }
  append(b, "\r\n");
  return b;
}

// A document of version 1.3 with UTF-8 strings holding `records`.
inline Bytes document(std::initializer_list<Bytes> records) {
  Bytes b;
  append(b, "-8 1 3 1\r\n");
  for (const Bytes& record : records) append(b, record);
  return b;
}

// A root document with the reader's initial style sheet; `style` must outlive it.
struct LoadedDocument {
  richdoc::TRVStyle style = richdoc::TRVStyle::readerInitialStyle();
  richdoc::TRVRootData root{&style};
  richdoc::rvf::RVFLoadResult result;

  explicit LoadedDocument(const Bytes& stream) {
    style.InvalidPicture.ClassName = "TBitmap";
    style.InvalidPicture.Data = {'B', 'M'};
    result = richdoc::rvf::LoadRVFFromStream(root, stream);
  }
  bool has(richdoc::TRVFWarning warning) const { return result.warnings.has(warning); }
};

}  // namespace objtest
