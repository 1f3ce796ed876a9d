// QImageReader works on an in-memory buffer over the model's bytes; no copy of the data is made.
#include "richdoc/view/PictureImage.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <algorithm>

namespace richdoc::view {

namespace {

// Wraps the graphic's bytes without copying them. The returned array is valid only while `graphic`
// is alive and unchanged.
QByteArray bytesOf(const TGraphic& graphic) {
  return QByteArray::fromRawData(reinterpret_cast<const char*>(graphic.Data.data()),
                                 static_cast<qsizetype>(graphic.Data.size()));
}

}  // namespace

// Qt's reader limit is in megabytes, derived here from the byte budget kMaxDecodedBytes.
void limitImageAllocations() { QImageReader::setAllocationLimit(int(kMaxDecodedBytes / (1024 * 1024))); }

bool isMetafile(const TGraphic& graphic) { return graphic.ClassName == "TMetafile"; }

bool isDecodablePicture(const TGraphic& graphic) { return !graphic.empty() && !isMetafile(graphic); }

// reader.size() normally reads only the image header. When the format does not report a size, the
// graphic's stored positive Width/Height are used.
QSize naturalPictureSize(const TGraphic& graphic) {
  if (!isDecodablePicture(graphic)) return {};
  QByteArray bytes = bytesOf(graphic);
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  QSize size = reader.size();
  if (!size.isValid() && graphic.Width > 0 && graphic.Height > 0) size = QSize(graphic.Width, graphic.Height);
  return size;
}

// Zero or negative sides become 1. If either side exceeds kMaxDisplaySide, both sides are scaled
// by one factor so the longer side equals the limit; a side twice the limit halves both.
QSize clampDisplaySize(QSize size) {
  int width = std::max(size.width(), 1);
  int height = std::max(size.height(), 1);
  if (width > kMaxDisplaySide || height > kMaxDisplaySide) {
    double scale = double(kMaxDisplaySide) / std::max(width, height);
    width = std::max(1, int(width * scale));
    height = std::max(1, int(height * scale));
  }
  return {width, height};
}

QImage decodePicture(const TGraphic& graphic, QSize displaySize) {
  if (!isDecodablePicture(graphic) || displaySize.isEmpty()) return {};
  // Refuses display sizes whose 4-byte-per-pixel image would exceed the budget.
  if (qint64(displaySize.width()) * displaySize.height() * 4 > kMaxDecodedBytes) return {};
  QByteArray bytes = bytesOf(graphic);
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QSize natural = reader.size();
  if (natural.isValid()) {
    // An oversized source is decoded only by readers that can scale while decoding, so the
    // full-size image is never allocated.
    if (qint64(natural.width()) * natural.height() * 4 > kMaxDecodedBytes) {
      // Only formats that scale while decoding can show such a picture.
      if (!reader.supportsOption(QImageIOHandler::ScaledSize)) return {};
    }
    if (natural != displaySize && reader.supportsOption(QImageIOHandler::ScaledSize))
      reader.setScaledSize(displaySize);
  }
  QImage image = reader.read();
  if (image.isNull()) return {};
  // A final smooth rescale gives exactly the display size, even if this stretches the aspect
  // ratio.
  if (image.size() != displaySize)
    image = image.scaled(displaySize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return image;
}

}  // namespace richdoc::view
