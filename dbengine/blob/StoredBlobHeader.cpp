// Decoding of the stored BLOB header.
#include "dbengine/blob/StoredBlobHeader.h"

namespace dbengine {

StoredBlobHeader StoredBlobHeader::read(ByteReader& reader) {
  StoredBlobHeader header;
  reader.fields(header.ItemNo, header.NumBlocks, header.StoredSize, header.UncompressedSize);
  return header;
}

}  // namespace dbengine
