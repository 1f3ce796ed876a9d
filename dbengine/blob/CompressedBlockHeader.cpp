// Decoding of a compressed block header.
#include "dbengine/blob/CompressedBlockHeader.h"

namespace dbengine {

CompressedBlockHeader CompressedBlockHeader::read(ByteReader& reader) {
  CompressedBlockHeader header;
  header.CompressedSize = reader.i32();
  header.UncompressedSize = reader.i32();
  header.Crc32 = reader.u32();
  header.OffsetToNextHeader = reader.i64();
  return header;
}

}  // namespace dbengine
