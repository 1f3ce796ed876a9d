// Decoder of the internal file header.
#include "dbengine/page/InternalFileHeader.h"

#include "dbengine/base/ByteReader.h"

namespace dbengine {

// Requires all kSize bytes up front, then reads the four fields in layout order. HeaderSize is
// taken as stored, not compared with kSize.
InternalFileHeader InternalFileHeader::decode(std::span<const uint8_t> pageData, ErrorCode truncatedError) {
  ByteReader reader(pageData, truncatedError);
  reader.need(kSize);
  InternalFileHeader header;
  reader.fields(header.HeaderSize, header.StoredSize, header.DecompressedSize, header.CompressionAlgorithm);
  return header;
}

}  // namespace dbengine
