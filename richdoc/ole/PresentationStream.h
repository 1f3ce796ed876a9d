// A "\2OlePres000" ... "\2OlePres999" stream: a picture of the object cached by its server, so
// that containers can draw the object without running it.
//
//   FIELD              SIZE
//   ClipboardFormat    ClipboardFormatOrAnsiString (CF_DIB 8, CF_METAFILEPICT 3, ...)
//   TargetDeviceSize   4    4 + the size of the TargetDevice that follows
//   TargetDevice       TargetDeviceSize - 4
//   Aspect             4    1 content, 2 thumbnail, 4 icon, 8 print
//   Lindex             4
//   Advf               4
//   Reserved           4
//   Width, Height      4+4  in 0.01 mm (HIMETRIC)
//   Size               4
//   Data               Size: a DIB (BITMAPINFOHEADER ...) or a metafile's records
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace richdoc::ole {

enum class PresentationFormat { kOther, kDib, kMetafile, kEnhMetafile };

class PresentationStream {
 public:
  static constexpr std::u16string_view kNamePrefix = u"\u0002OlePres";

  // Raises OleFormatError when the stream is damaged. `data` views `bytes`.
  static PresentationStream decode(std::span<const uint8_t> bytes);

  PresentationFormat format = PresentationFormat::kOther;
  int32_t aspect = 1;
  uint32_t widthHimetric = 0;
  uint32_t heightHimetric = 0;
  std::span<const uint8_t> data;
};

}  // namespace richdoc::ole
