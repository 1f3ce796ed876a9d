// Decoder of the locked-bytes area's size field.
#include "dbengine/file/TABSLockedBytes.h"

#include "dbengine/base/ByteReader.h"

namespace dbengine {

TABSLockedBytes TABSLockedBytes::decode(std::span<const uint8_t> bytes, ErrorCode truncatedError) {
  ByteReader reader(bytes, truncatedError);
  TABSLockedBytes area;
  area.LockedByteSize = reader.i16();
  return area;
}

}  // namespace dbengine
