// Reading the FAT (through the DIFAT: the header's 109 FAT sector numbers, then a chain of DIFAT
// sectors each holding more numbers and, last, the next DIFAT sector) and the mini FAT (a FAT
// chain of its own). Sizes from the header are checked against the sectors that exist before
// anything is allocated.
#pragma once

#include "richdoc/ole/CompoundFileHeader.h"
#include "richdoc/ole/SectorChainTable.h"
#include "richdoc/ole/SectorFile.h"

namespace richdoc::ole {

SectorChainTable readFat(const SectorFile& file, const CompoundFileHeader& header);

// `miniSectorLimit` is the number of mini sectors the mini stream holds.
SectorChainTable readMiniFat(const SectorFile& file, const CompoundFileHeader& header,
                             const SectorChainTable& fat, uint32_t miniSectorLimit);

}  // namespace richdoc::ole
