// The directory of a compound file: every entry, read from the directory's FAT chain, and the
// storage tree they form (each storage's children are a binary tree through the left and right
// sibling links, rooted at its child link). Walks visit each entry at most once, so a link
// cycle or an entry shared by two storages is corruption, not a hang.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "richdoc/ole/CompoundFileHeader.h"
#include "richdoc/ole/DirectoryEntry.h"
#include "richdoc/ole/SectorChainTable.h"
#include "richdoc/ole/SectorFile.h"

namespace richdoc::ole {

class CompoundDirectory {
 public:
  // More entries than any embedded object needs; a bigger directory is rejected as hostile.
  static constexpr size_t kMaxEntries = 65536;

  static CompoundDirectory read(const SectorFile& file, const CompoundFileHeader& header,
                                const SectorChainTable& fat);

  const DirectoryEntry& root() const { return entries_[0]; }
  const DirectoryEntry& entry(uint32_t index) const { return entries_.at(index); }
  size_t size() const { return entries_.size(); }

  // The entry numbers of the children of storage `storage`, in tree order.
  std::vector<uint32_t> children(uint32_t storage) const;
  // The child of `storage` named `name` (compared without regard to ASCII case, as storages
  // do), or kNoEntry.
  uint32_t find(uint32_t storage, std::u16string_view name) const;

 private:
  std::vector<DirectoryEntry> entries_;
};

}  // namespace richdoc::ole
