// Decoding a model picture for display, safely: the natural size comes from the header only,
// decoding happens once at display size, and nothing larger than the allocation limit is ever
// decoded (a 30,000 x 30,000 header shows the broken-picture mark, not an out-of-memory).
#pragma once

#include <QImage>
#include <QSize>

#include "richdoc/model/TGraphic.h"

namespace richdoc::view {

// Images above this many bytes of pixels are not decoded.
constexpr qint64 kMaxDecodedBytes = 128LL * 1024 * 1024;
// Display sizes are clamped to this many pixels per side, keeping the aspect ratio.
constexpr int kMaxDisplaySide = 10000;

// Sets the process-wide QImageReader allocation limit (idempotent; the view calls it).
void limitImageAllocations();

// Whether the graphic is a picture class the view decodes (everything but metafiles).
bool isDecodablePicture(const TGraphic& graphic);
bool isMetafile(const TGraphic& graphic);

// The picture's natural size in pixels from its header, or an empty size when unreadable.
QSize naturalPictureSize(const TGraphic& graphic);

// `size` clamped to kMaxDisplaySide per side, aspect kept; zero or negative sides become 1.
QSize clampDisplaySize(QSize size);

// The picture decoded at `displaySize` (scaled while decoding when the format can, else after).
// A null image when the data cannot be decoded or would exceed kMaxDecodedBytes.
QImage decodePicture(const TGraphic& graphic, QSize displaySize);

}  // namespace richdoc::view
