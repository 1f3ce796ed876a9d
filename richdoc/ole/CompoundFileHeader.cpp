// Decoding the compound-file header.
#include "richdoc/ole/CompoundFileHeader.h"

#include <algorithm>

#include "richdoc/ole/OleByteReader.h"

namespace richdoc::ole {

namespace {
// The mark is read as a little-endian u16, so bytes FE FF give 0xFFFE.
constexpr uint16_t kByteOrderMark = 0xFFFE;
constexpr uint32_t kMiniStreamCutoff = 4096;
}  // namespace

CompoundFileHeader CompoundFileHeader::decode(std::span<const uint8_t> file) {
  OleByteReader reader(file, "compound-file header");
  // All 512 header bytes are required before any field is decoded.
  reader.need(kSize);
  const auto signature = reader.bytes(kCompoundFileSignature.size());
  if (!std::equal(signature.begin(), signature.end(), kCompoundFileSignature.begin())) {
    corruptOle("not a compound file (bad signature)");
  }
  // Skips to offset 26, the major version.
  reader.skip(16 + 2);  // class id, minor version
  CompoundFileHeader h;
  h.majorVersion = reader.u16();
  if (reader.u16() != kByteOrderMark) corruptOle("compound file has a bad byte order mark");
  const uint16_t sectorShift = reader.u16();
  const uint16_t miniSectorShift = reader.u16();
  // Only version 3 with 512-byte sectors and version 4 with 4096-byte sectors are accepted.
  if (!(h.majorVersion == 3 && sectorShift == 9) && !(h.majorVersion == 4 && sectorShift == 12)) {
    corruptOle("compound file has an unsupported version or sector size");
  }
  if (miniSectorShift != 6) corruptOle("compound file has a bad mini sector size");
  // 1 << 9 = 512, 1 << 12 = 4096, and the mini sector size is 1 << 6 = 64.
  h.sectorSize = 1u << sectorShift;
  h.miniSectorSize = 1u << miniSectorShift;
  // Skips offsets 34 to 43, which brings the reader to the FAT sector count at offset 44.
  reader.skip(6 + 4);  // reserved, directory sector count (the chain says how long it is)
  h.fatSectorCount = reader.u32();
  h.firstDirectorySector = reader.u32();
  reader.skip(4);  // transaction signature
  h.miniStreamCutoff = reader.u32();
  if (h.miniStreamCutoff != kMiniStreamCutoff) corruptOle("compound file has a bad mini stream cutoff");
  h.firstMiniFatSector = reader.u32();
  h.miniFatSectorCount = reader.u32();
  h.firstDifatSector = reader.u32();
  h.difatSectorCount = reader.u32();
  // Reads the 109 header DIFAT entries, 436 bytes from offset 76, which ends exactly at byte 512.
  for (uint32_t& sector : h.difat) sector = reader.u32();
  return h;
}

}  // namespace richdoc::ole
