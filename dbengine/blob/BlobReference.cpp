// Decoding of the in-record BLOB reference.
#include "dbengine/blob/BlobReference.h"

#include "dbengine/base/ByteReader.h"

namespace dbengine {

BlobReference BlobReference::decode(std::span<const uint8_t> bytes) {
  ByteReader reader(bytes, ErrorCode::kCannotReadBlob);
  BlobReference ref;
  ref.PageNo = reader.i32();
  ref.PageItemNo = reader.u16();
  return ref;
}

}  // namespace dbengine
