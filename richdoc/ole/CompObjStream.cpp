// Decoding the CompObj stream.
#include "richdoc/ole/CompObjStream.h"

#include "richdoc/ole/OleByteReader.h"
#include "richdoc/ole/OleStreamText.h"

namespace richdoc::ole {

// Skips the 28 bytes of reserved and version fields. The clipboard format is read only to get past
// it. ProgID is read only when at least 4 bytes remain for its length prefix; otherwise progId
// stays empty.
CompObjStream CompObjStream::decode(std::span<const uint8_t> bytes) {
  OleByteReader reader(bytes, "CompObj stream");
  reader.skip(28);
  CompObjStream stream;
  stream.userType = readAnsiString(reader);
  readClipboardFormat(reader);
  if (reader.remaining() >= 4) stream.progId = readAnsiString(reader);
  return stream;
}

}  // namespace richdoc::ole
