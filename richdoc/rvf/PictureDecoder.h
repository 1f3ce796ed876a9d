// Decides whether the bytes of a picture record are a picture of the class the record names,
// using Qt's image readers (no decoders of our own), and records the natural size. Metafiles
// are recognised by their headers and kept as data. Safe to call from any thread.
#pragma once

#include <span>

#include "richdoc/model/TGraphic.h"
#include "richdoc/rvf/ClassRegistry.h"

namespace richdoc::rvf {

// Fills `graphic`'s size facts from `data` and returns true when `data` decodes as a picture of
// `graphicClass`; `graphic.Data` is left for the caller to set.
bool decodePicture(GraphicClass graphicClass, std::span<const uint8_t> data, TGraphic& graphic);

// Completeness checks Qt's readers do not make (they decode cut-off files with a warning).
bool jpegIsComplete(std::span<const uint8_t> data);
bool bitmapIsComplete(std::span<const uint8_t> data);
bool pngIsComplete(std::span<const uint8_t> data);
bool gifIsComplete(std::span<const uint8_t> data);

}  // namespace richdoc::rvf
