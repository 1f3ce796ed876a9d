// Decoding the container's data header.
#include "richdoc/ole/BdocHeader.h"

#include <algorithm>

#include "richdoc/ole/OleByteReader.h"

namespace richdoc::ole {

// Reads the 12-byte header and then `size` bytes of storage. The reader raises an OleFormatError
// when the data is shorter than any field it is asked for.
BdocHeader BdocHeader::decode(std::span<const uint8_t> data, bool oldStreamFormat) {
  OleByteReader reader(data, "OLE data header");
  BdocHeader header;
  const auto signature = reader.bytes(4);
  header.hasSignature = std::equal(kBdocSignature.begin(), kBdocSignature.end(), signature.begin());
  if (!header.hasSignature && !oldStreamFormat) corruptOle("Invalid stream format");
  // The aspect is always read to get past bytes 4-7, but it is kept only when the signature is
  // there; old-format data keeps kDrawContent.
  const int32_t aspect = reader.i32();
  if (header.hasSignature) header.drawAspect = aspect;
  const int32_t size = reader.i32();
  // A negative size is rejected before the cast to size_t, which would otherwise turn it into a
  // huge length.
  if (size < 0) corruptOle("OLE data size is negative");
  header.storage = reader.bytes(static_cast<size_t>(size));
  return header;
}

}  // namespace richdoc::ole
