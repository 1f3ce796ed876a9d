// A table of sector chains: the FAT (for sectors of the file) or the mini FAT (for 64-byte
// sectors of the mini stream). Entry n holds the sector that follows sector n in its chain.
// Every walk is bounded: a number past the sectors that exist, a sector met twice (a cycle) or
// a chain longer than asked raises OleFormatError.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace richdoc::ole {

class SectorChainTable {
 public:
  SectorChainTable() = default;
  // `next` as read from the file; `sectorLimit` is the number of sectors that exist (chains
  // may only name sectors below it); `what` names the table in error messages.
  SectorChainTable(std::vector<uint32_t> next, uint32_t sectorLimit, std::string what);

  // The chain from `start` up to its end-of-chain mark; longer than `maxLength` is an error.
  std::vector<uint32_t> follow(uint32_t start, size_t maxLength) const;
  // The first `length` sectors of the chain from `start`; a chain that ends sooner is an error.
  std::vector<uint32_t> take(uint32_t start, size_t length) const;

  uint32_t limit() const { return limit_; }

 private:
  std::vector<uint32_t> walk(uint32_t start, size_t length, bool toEnd) const;

  std::vector<uint32_t> next_;
  uint32_t limit_ = 0;
  std::string what_;
};

}  // namespace richdoc::ole
