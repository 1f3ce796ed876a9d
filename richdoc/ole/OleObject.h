// What the reader shows and saves of an embedded OLE object, read from the container's data:
// the object's kind (CompObj stream, else the root's class id), its cached presentation picture
// and its native data. Loading never throws: damaged data gives an object that is not valid,
// with the reason, and the view shows it as a placeholder.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "richdoc/ole/PresentationStream.h"

namespace richdoc::ole {

struct OlePresentation {
  PresentationFormat format = PresentationFormat::kOther;
  int32_t aspect = 1;
  uint32_t widthHimetric = 0;
  uint32_t heightHimetric = 0;
  std::vector<uint8_t> bmpFile;  // for kDib: a BMP file of the picture; empty otherwise
};

class OleObject {
 public:
  // Presentation streams looked at, at most: objects carry one or two.
  static constexpr int kMaxPresentations = 16;

  // `storage` is the compound-file image; `drawAspect` the container's (1 content, 4 icon).
  static OleObject load(std::span<const uint8_t> storage, int32_t drawAspect);
  // Decodes the container's "Data" bytes (BDOC header and storage), then loads.
  static OleObject loadData(std::span<const uint8_t> data, bool oldStreamFormat);

  bool valid = false;
  std::string error;      // why it is not valid
  std::string className;  // ProgID ("Paint.Picture"), else the user type, else the class id
  std::string userType;   // "Bitmap Image"; may be empty
  int32_t drawAspect = 1;
  std::optional<OlePresentation> presentation;  // the cached picture for drawAspect, when any
  std::string presentationError;                // why a present picture could not be used

  // "Save object as...": the payload of the "\1Ole10Native" stream when the object has one,
  // else the whole storage; `saveSuffix` is a fitting file name suffix (".doc", ".bin" ...).
  std::vector<uint8_t> saveData;
  std::string saveSuffix;
};

}  // namespace richdoc::ole
