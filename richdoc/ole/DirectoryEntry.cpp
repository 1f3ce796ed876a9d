// Decoding a directory entry.
#include "richdoc/ole/DirectoryEntry.h"

#include <algorithm>

#include "richdoc/ole/OleByteReader.h"

namespace richdoc::ole {

DirectoryEntry DirectoryEntry::decode(std::span<const uint8_t> bytes, uint16_t majorVersion) {
  OleByteReader reader(bytes, "directory entry");
  // All 128 bytes are required before any field is decoded.
  reader.need(kSize);
  DirectoryEntry e;
  const auto nameBytes = reader.bytes(64);
  const uint16_t nameLength = reader.u16();
  const uint8_t type = reader.u8();
  if (type != 0 && type != 1 && type != 2 && type != 5) corruptOle("directory entry has an unknown type");
  e.type = static_cast<EntryType>(type);
  // The name and name length of an unused entry are ignored, so a bad length there does not raise.
  if (e.type != EntryType::kUnused) {
    if (nameLength > 64 || nameLength % 2 != 0) corruptOle("directory entry has a bad name length");
    // Decodes little-endian UTF-16 and stops at the first NUL. A length of 2 holds only the
    // terminator and gives an empty name.
    for (size_t i = 0; i + 1 < nameLength; i += 2) {
      const char16_t c = static_cast<char16_t>(nameBytes[i] | (nameBytes[i + 1] << 8));
      if (c == 0) break;
      e.name.push_back(c);
    }
  }
  // Skips the colour byte, which brings the reader to the left sibling link at offset 68.
  reader.skip(1);  // colour
  e.left = reader.u32();
  e.right = reader.u32();
  e.child = reader.u32();
  const auto classId = reader.bytes(16);
  std::copy(classId.begin(), classId.end(), e.classId.begin());
  reader.skip(4 + 16);  // state bits, times
  e.startSector = reader.u32();
  e.size = reader.u64();
  if (majorVersion == 3) e.size &= 0xFFFFFFFFu;  // older writers leave garbage in the high half
  return e;
}

}  // namespace richdoc::ole
