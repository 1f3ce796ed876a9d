// Decoding of a compressed block header.
#include "dbengine/blob/CompressedBlockHeader.h"

namespace dbengine {

CompressedBlockHeader CompressedBlockHeader::read(ByteReader& reader) {
  CompressedBlockHeader header;
  reader.fields(header.CompressedSize, header.UncompressedSize, header.Crc32, header.OffsetToNextHeader);
  return header;
}

}  // namespace dbengine
