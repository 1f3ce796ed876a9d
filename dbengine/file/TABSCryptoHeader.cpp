// Decoder of the crypto header.
#include "dbengine/file/TABSCryptoHeader.h"

#include <algorithm>

#include "dbengine/base/ByteReader.h"

namespace dbengine {

TABSCryptoHeader TABSCryptoHeader::decode(std::span<const uint8_t> bytes, ErrorCode truncatedError) {
  ByteReader reader(bytes, truncatedError);
  // All 280 bytes are required before any field is read, so short input raises truncatedError at
  // once.
  reader.need(kSize);
  TABSCryptoHeader header;
  // Read in layout order at offsets 0, 2 and 3: int16, then two bytes.
  reader.fields(header.CryptoHeaderSize, header.CryptoAlgorithm, header.CryptoMode);
  const auto block = reader.bytes(kControlBlockSize);
  std::copy(block.begin(), block.end(), header.ControlBlock.begin());
  // The CRC sits at offset 260; the 16 reserved bytes after it are never read.
  header.ControlBlockCRC = reader.u32();
  return header;
}

}  // namespace dbengine
