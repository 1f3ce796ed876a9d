// The 512-byte header of a compound file (OLE structured storage).
//
//   OFFSET SIZE FIELD
//   0      8    signature D0 CF 11 E0 A1 B1 1A E1
//   8      16   class id (unused)
//   24     2    minor version
//   26     2    major version: 3 (512-byte sectors) or 4 (4096-byte sectors)
//   28     2    byte order mark FFFE
//   30     2    sector shift: 9 for version 3, 12 for version 4
//   32     2    mini sector shift: 6
//   34     6    reserved
//   40     4    directory sector count (0 for version 3)
//   44     4    FAT sector count
//   48     4    first directory sector
//   52     4    transaction signature
//   56     4    mini stream cutoff: 4096 (smaller streams live in the mini stream)
//   60     4    first mini FAT sector
//   64     4    mini FAT sector count
//   68     4    first DIFAT sector
//   72     4    DIFAT sector count
//   76     436  the first 109 FAT sector numbers (the header's part of the DIFAT)
//
// Sector n starts at byte (n + 1) * sector size: the header occupies sector "-1" (and, with
// 4096-byte sectors, the rest of the first 4096 bytes).
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace richdoc::ole {

// Special sector numbers in FAT, DIFAT and directory fields.
inline constexpr uint32_t kMaxRegularSector = 0xFFFFFFFA;
inline constexpr uint32_t kDifatSector = 0xFFFFFFFC;
inline constexpr uint32_t kFatSector = 0xFFFFFFFD;
inline constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
inline constexpr uint32_t kFreeSector = 0xFFFFFFFF;

inline constexpr std::array<uint8_t, 8> kCompoundFileSignature = {0xD0, 0xCF, 0x11, 0xE0,
                                                                  0xA1, 0xB1, 0x1A, 0xE1};

class CompoundFileHeader {
 public:
  static constexpr size_t kSize = 512;
  static constexpr size_t kHeaderDifatEntries = 109;

  // Decodes and checks the header of `file`; raises OleFormatError when it is not one.
  static CompoundFileHeader decode(std::span<const uint8_t> file);

  uint16_t majorVersion = 3;
  uint32_t sectorSize = 512;
  uint32_t miniSectorSize = 64;
  uint32_t fatSectorCount = 0;
  uint32_t firstDirectorySector = kEndOfChain;
  uint32_t miniStreamCutoff = 4096;
  uint32_t firstMiniFatSector = kEndOfChain;
  uint32_t miniFatSectorCount = 0;
  uint32_t firstDifatSector = kEndOfChain;
  uint32_t difatSectorCount = 0;
  std::array<uint32_t, kHeaderDifatEntries> difat{};
};

}  // namespace richdoc::ole
