// The file a picture of a document becomes: PNG, JPEG and GIF pictures as stored, bitmaps and
// icons converted to PNG, metafiles kept as their own file (shown by a placeholder).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "richdoc/model/TGraphic.h"

namespace qvexport {

struct PictureFile {
  std::string extension;  // with its dot: ".png", ".jpg", ".gif", ".wmf", ".emf", ...
  std::vector<uint8_t> bytes;
  bool displayable = true;  // false for metafiles: a browser cannot show them
  bool ok = true;           // false when the picture could not be converted (bytes empty)
};

// Safe from any thread (Qt's image readers only, no widgets).
PictureFile MakePictureFile(const richdoc::TGraphic& graphic);

}  // namespace qvexport
