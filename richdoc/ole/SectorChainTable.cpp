// Bounded walks over FAT and mini FAT chains.
#include "richdoc/ole/SectorChainTable.h"

#include <algorithm>

#include "richdoc/ole/CompoundFileHeader.h"
#include "richdoc/ole/OleFormatError.h"

namespace richdoc::ole {

SectorChainTable::SectorChainTable(std::vector<uint32_t> next, uint32_t sectorLimit, std::string what)
    : next_(std::move(next)), what_(std::move(what)) {
  // Capping by the table size as well keeps every next_[sector] lookup in range for sectors below
  // limit_; e.g. a sectorLimit of 100 with 80 entries gives a limit of 80.
  limit_ = static_cast<uint32_t>(std::min<size_t>(sectorLimit, next_.size()));
}

std::vector<uint32_t> SectorChainTable::follow(uint32_t start, size_t maxLength) const {
  return walk(start, maxLength, true);
}

std::vector<uint32_t> SectorChainTable::take(uint32_t start, size_t length) const {
  return walk(start, length, false);
}

// Shared by follow (toEnd true, length is a maximum) and take (toEnd false, length is exact). For
// take(5, 3) on the chain 5→7→9→…, it returns {5, 7, 9} without looking at what follows 9.
std::vector<uint32_t> SectorChainTable::walk(uint32_t start, size_t length, bool toEnd) const {
  std::vector<uint32_t> chain;
  // Each sector appears at most once, so no chain is longer than the table.
  if (length > limit_ && !toEnd) corruptOle(what_ + " chain is longer than the file");
  std::vector<bool> visited(limit_, false);
  uint32_t sector = start;
  while (toEnd || chain.size() < length) {
    // Tested before the range check, so the end mark is not reported as a sector past the end. It
    // is accepted only when following a chain to its end.
    if (sector == kEndOfChain) {
      if (toEnd) return chain;
      corruptOle(what_ + " chain ends early");
    }
    if (sector >= limit_)
      corruptOle(what_ + " chain names sector " + std::to_string(sector) + " past the end");
    if (visited[sector]) corruptOle(what_ + " chain has a cycle at sector " + std::to_string(sector));
    // Reached only when following: the chain already holds maxLength sectors and yet another one
    // is named.
    if (chain.size() == length) corruptOle(what_ + " chain is too long");
    visited[sector] = true;
    chain.push_back(sector);
    sector = next_[sector];
  }
  return chain;
}

}  // namespace richdoc::ole
