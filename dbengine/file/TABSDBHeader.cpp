// Decoder of the database header.
#include "dbengine/file/TABSDBHeader.h"

#include "dbengine/base/ByteReader.h"

namespace dbengine {

TABSDBHeader TABSDBHeader::decode(std::span<const uint8_t> bytes, ErrorCode truncatedError) {
  ByteReader reader(bytes, truncatedError);
  // All 76 bytes are checked up front, so truncated input raises before decoding starts.
  reader.need(kSize);
  TABSDBHeader header;
  // Kept as stored; hasValidSignature compares it later.
  header.Signature = reader.chars(kSignatureSize);
  header.HeaderSize = reader.i16();
  header.Version = reader.f64();
  header.PageSize = reader.u16();
  header.PageCountInExtent = reader.u16();
  header.TotalPageCount = reader.i32();
  header.LastUsedPageNo = reader.i32();
  header.State = reader.i32();
  header.WriteChangesState = reader.u8();
  // Any nonzero byte means encrypted, not only 1.
  header.Encrypted = reader.u8() != 0;
  // The 32 reserved bytes from offset 44 are skipped.
  return header;
}

}  // namespace dbengine
