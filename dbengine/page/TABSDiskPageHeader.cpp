// Decoder of the page header.
#include "dbengine/page/TABSDiskPageHeader.h"

#include "dbengine/base/ByteReader.h"

namespace dbengine {

// Checking kSize up front makes a page shorter than 40 bytes fail as a whole, even though the 8
// reserved bytes at offset 32 are never decoded; fields are then read back to back in layout
// order.
TABSDiskPageHeader TABSDiskPageHeader::decode(std::span<const uint8_t> page, ErrorCode truncatedError) {
  ByteReader reader(page, truncatedError);
  reader.need(kSize);
  TABSDiskPageHeader header;
  header.Signature = reader.chars(4);
  header.State = reader.i32();
  header.PageType = reader.u16();
  header.NextPageNo = reader.i32();
  header.CRC32 = reader.u32();
  header.CRCType = reader.u8();
  header.HashType = reader.u8();
  header.Cipherype = reader.u8();
  header.MACType = reader.u8();
  header.ObjectID = reader.i32();
  header.RecordPageNo = reader.i32();
  header.RecordPageItemNo = reader.u16();
  return header;
}

}  // namespace dbengine
