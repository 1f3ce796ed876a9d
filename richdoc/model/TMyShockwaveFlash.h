// An embedded Flash movie as read from a document: where the movie comes from and, when it is
// embedded, the movie file's bytes. Playing it (temporary file, player) is the view's business.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "richdoc/model/TControl.h"

namespace richdoc {

class TMyShockwaveFlash : public TControl {
 public:
  static constexpr int32_t kEmbedded = 0;  // FSrcType: the movie bytes are in FStream
  static constexpr int32_t kFromUrl = 1;   // FSrcType: the movie is played from FSrcURL

  TMyShockwaveFlash() { ClassName = "TMyShockwaveFlash"; }

  std::vector<uint8_t> FStream;  // the movie file's bytes ("FlashMovie"), empty for none
  int32_t FSrcType = kEmbedded;
  std::string FSrcURL;  // UTF-8
};

}  // namespace richdoc
