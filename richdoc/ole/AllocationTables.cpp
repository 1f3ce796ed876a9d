// FAT and mini FAT assembly.
#include "richdoc/ole/AllocationTables.h"

#include <algorithm>
#include <cstring>

#include "richdoc/ole/OleFormatError.h"

namespace richdoc::ole {

namespace {

// Reads `entries` 4-byte values with memcpy, stopping at the sector's end. Example: a 10-byte
// sector asked for 4 entries gives available = min(4, 2) = 2, and the other 2 are filled with
// kFreeSector.
void appendEntries(std::span<const uint8_t> sector, size_t entries, std::vector<uint32_t>& out) {
  const size_t available = std::min(entries, sector.size() / 4);
  for (size_t i = 0; i < available; ++i) {
    uint32_t value;
    std::memcpy(&value, sector.data() + 4 * i, 4);
    out.push_back(value);
  }
  out.resize(out.size() + (entries - available), kFreeSector);  // a cut-short last sector
}

// FAT sector numbers come first from the header's difat array and then from the DIFAT chain,
// stopping once fatSectorCount numbers are collected.
std::vector<uint32_t> fatSectorNumbers(const SectorFile& file, const CompoundFileHeader& header) {
  const uint32_t wanted = header.fatSectorCount;
  // Checking the header count against the sectors that exist before reserve() keeps a damaged
  // count from causing a huge allocation.
  if (wanted > file.count()) corruptOle("FAT has more sectors than the compound file");
  std::vector<uint32_t> sectors;
  sectors.reserve(wanted);
  for (size_t i = 0; i < header.difat.size() && sectors.size() < wanted; ++i)
    sectors.push_back(header.difat[i]);

  // With 512-byte sectors each DIFAT sector has 128 entries: 127 FAT sector numbers and then the
  // link at index 127.
  const size_t perSector = file.sectorSize() / 4 - 1;  // the last entry links the next DIFAT sector
  std::vector<bool> visited(file.count(), false);
  uint32_t difat = header.firstDifatSector;
  for (uint32_t step = 0; sectors.size() < wanted; ++step) {
    // The loop fails after difatSectorCount DIFAT sectors, or on a link beyond the last sector, if
    // the FAT is still short.
    if (step >= header.difatSectorCount || difat >= file.count())
      corruptOle("DIFAT ends before the FAT is complete");
    // A sector seen twice means the links loop back on themselves, which would otherwise make the
    // walk run forever.
    if (visited[difat]) corruptOle("DIFAT chain has a cycle");
    visited[difat] = true;
    std::vector<uint32_t> entries;
    appendEntries(file.sector(difat), perSector + 1, entries);
    for (size_t i = 0; i < perSector && sectors.size() < wanted; ++i) sectors.push_back(entries[i]);
    difat = entries[perSector];
  }
  return sectors;
}

}  // namespace

// Each FAT sector adds sectorSize/4 links. The sector numbers gathered from the DIFAT are
// range-checked one by one here before they are read.
SectorChainTable readFat(const SectorFile& file, const CompoundFileHeader& header) {
  const size_t perSector = file.sectorSize() / 4;
  const auto sectors = fatSectorNumbers(file, header);  // checked against the file's size
  std::vector<uint32_t> next;
  next.reserve(sectors.size() * perSector);
  for (uint32_t sector : sectors) {
    if (sector >= file.count()) corruptOle("FAT sector " + std::to_string(sector) + " is past the end");
    appendEntries(file.sector(sector), perSector, next);
  }
  return SectorChainTable(std::move(next), file.count(), "FAT");
}

// A zero mini FAT count, or a start that is end-of-chain, gives an empty table with limit 0.
SectorChainTable readMiniFat(const SectorFile& file, const CompoundFileHeader& header,
                             const SectorChainTable& fat, uint32_t miniSectorLimit) {
  if (header.miniFatSectorCount == 0 || header.firstMiniFatSector == kEndOfChain) {
    return SectorChainTable({}, 0, "mini FAT");
  }
  if (header.miniFatSectorCount > file.count())
    corruptOle("mini FAT has more sectors than the compound file");
  // The mini FAT's own sectors are found through the FAT, starting at firstMiniFatSector, with the
  // header's sector count passed along.
  const auto chain = fat.take(header.firstMiniFatSector, header.miniFatSectorCount);
  std::vector<uint32_t> next;
  next.reserve(chain.size() * (file.sectorSize() / 4));
  for (uint32_t sector : chain) appendEntries(file.sector(sector), file.sectorSize() / 4, next);
  // The limit is the number of mini sectors, not file sectors, so mini FAT links are checked
  // against the mini stream.
  return SectorChainTable(std::move(next), miniSectorLimit, "mini FAT");
}

}  // namespace richdoc::ole
