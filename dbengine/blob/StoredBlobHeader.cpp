// Decoding of the stored BLOB header.
#include "dbengine/blob/StoredBlobHeader.h"

namespace dbengine {

StoredBlobHeader StoredBlobHeader::read(ByteReader& reader) {
  StoredBlobHeader header;
  header.ItemNo = reader.u16();
  header.NumBlocks = reader.i32();
  header.StoredSize = reader.i64();
  header.UncompressedSize = reader.i64();
  return header;
}

}  // namespace dbengine
