// Decoder of the internal file header.
#include "dbengine/page/InternalFileHeader.h"

#include "dbengine/base/ByteReader.h"

namespace dbengine {

InternalFileHeader InternalFileHeader::decode(std::span<const uint8_t> pageData, ErrorCode truncatedError) {
  ByteReader reader(pageData, truncatedError);
  reader.need(kSize);
  InternalFileHeader header;
  header.HeaderSize = reader.u8();
  header.StoredSize = reader.i32();
  header.DecompressedSize = reader.i32();
  header.CompressionAlgorithm = reader.u8();
  return header;
}

}  // namespace dbengine
