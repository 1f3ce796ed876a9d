// Decoding a presentation stream.
#include "richdoc/ole/PresentationStream.h"

#include "richdoc/ole/OleByteReader.h"
#include "richdoc/ole/OleStreamText.h"

namespace richdoc::ole {

// Reads the fields in stream order without seeking, so each skip must consume exactly the bytes of
// the fields it passes over. Any clipboard format other than the three picture formats becomes
// kOther, and its data is still returned.
PresentationStream PresentationStream::decode(std::span<const uint8_t> bytes) {
  OleByteReader reader(bytes, "presentation stream");
  PresentationStream p;
  const ClipboardFormat format = readClipboardFormat(reader);
  switch (format.standard) {
    case kClipboardDib:
      p.format = PresentationFormat::kDib;
      break;
    case kClipboardMetafilePict:
      p.format = PresentationFormat::kMetafile;
      break;
    case kClipboardEnhMetafile:
      p.format = PresentationFormat::kEnhMetafile;
      break;
    default:
      p.format = PresentationFormat::kOther;
  }
  const uint32_t targetDeviceSize = reader.u32();
  // The size counts its own 4 bytes. Below 4, the subtraction on the next line would wrap to a
  // huge skip.
  if (targetDeviceSize < 4) corruptOle("presentation stream has a bad target device size");
  reader.skip(targetDeviceSize - 4);
  p.aspect = reader.i32();
  reader.skip(4 + 4 + 4);  // lindex, advf, reserved
  p.widthHimetric = reader.u32();
  p.heightHimetric = reader.u32();
  p.data = reader.bytes(reader.u32());
  return p;
}

}  // namespace richdoc::ole
