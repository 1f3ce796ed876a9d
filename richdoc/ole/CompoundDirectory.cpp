// Reading the directory and walking its storage trees.
#include "richdoc/ole/CompoundDirectory.h"

#include <algorithm>

#include "richdoc/ole/OleFormatError.h"

namespace richdoc::ole {

// Reads every directory sector in chain order and decodes each sector's entries in turn, so entry
// n sits at index n. The resulting indices are the numbers that the left, right and child links of
// the entries refer to.
CompoundDirectory CompoundDirectory::read(const SectorFile& file, const CompoundFileHeader& header,
                                          const SectorChainTable& fat) {
  // Entries per sector: 512 / 128 = 4 for version 3 files and 4096 / 128 = 32 for version 4 files.
  const size_t perSector = file.sectorSize() / DirectoryEntry::kSize;
  // Rounds up the number of sectors needed for kMaxEntries entries: 65536 / 4 = 16384 sectors for
  // version 3 and 65536 / 32 = 2048 for version 4.
  const size_t maxSectors = (kMaxEntries + perSector - 1) / perSector;
  const auto chain = fat.follow(header.firstDirectorySector, fat.limit());
  if (chain.size() > maxSectors) corruptOle("directory has too many entries");
  if (chain.empty()) corruptOle("compound file has no directory");
  CompoundDirectory directory;
  directory.entries_.reserve(chain.size() * perSector);
  for (uint32_t sector : chain) {
    const auto bytes = file.sector(sector);
    for (size_t i = 0; i < perSector; ++i) {
      // A sector too short for a whole entry raises instead of decoding part of one.
      if ((i + 1) * DirectoryEntry::kSize > bytes.size()) corruptOle("directory sector is cut short");
      directory.entries_.push_back(DirectoryEntry::decode(
          bytes.subspan(i * DirectoryEntry::kSize, DirectoryEntry::kSize), header.majorVersion));
    }
  }
  // root() returns entries_[0] without a type check, so it depends on this check.
  if (directory.entries_[0].type != EntryType::kRoot) corruptOle("directory does not start with the root");
  return directory;
}

// storage is checked with entry(), which uses at(), so a number past the end throws
// std::out_of_range rather than OleFormatError.
std::vector<uint32_t> CompoundDirectory::children(uint32_t storage) const {
  const DirectoryEntry& parent = entry(storage);
  std::vector<uint32_t> result;
  // Streams and unused entries have no children, so the result is empty.
  if (parent.type != EntryType::kStorage && parent.type != EntryType::kRoot) return result;
  std::vector<bool> visited(entries_.size(), false);
  // Marking the storage itself makes a sibling link back to it count as a cycle.
  visited[storage] = true;
  // In-order walk with an explicit stack: no recursion for a hostile file to overflow.
  std::vector<uint32_t> stack;
  uint32_t current = parent.child;
  // In-order walk: left subtree, then the node, then its right subtree. With child B, B.left = A
  // and B.right = C, the result is A, B, C.
  while (current != kNoEntry || !stack.empty()) {
    while (current != kNoEntry) {
      // The range check comes before the visited[current] lookup, which would otherwise index past
      // the end.
      if (current >= entries_.size()) corruptOle("directory link points past the last entry");
      if (visited[current]) corruptOle("directory links form a cycle");
      const DirectoryEntry& e = entries_[current];
      if (e.type != EntryType::kStorage && e.type != EntryType::kStream) {
        corruptOle("directory link points to an unused entry or the root");
      }
      visited[current] = true;
      stack.push_back(current);
      current = e.left;
    }
    // The stack is never empty here: the inner loop left current at kNoEntry, and the outer
    // condition then requires a non-empty stack.
    const uint32_t index = stack.back();
    stack.pop_back();
    result.push_back(index);
    current = entries_[index].right;
  }
  return result;
}

uint32_t CompoundDirectory::find(uint32_t storage, std::u16string_view name) const {
  // Only A to Z are folded, by adding 32. Every other code unit must match exactly.
  auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
  for (uint32_t index : children(storage)) {
    const std::u16string& candidate = entries_[index].name;
    // The four-iterator std::equal also requires equal lengths, so a name that is only a prefix
    // does not match. The first match in tree order is returned.
    if (std::equal(candidate.begin(), candidate.end(), name.begin(), name.end(),
                   [&](char16_t a, char16_t b) { return lower(a) == lower(b); })) {
      return index;
    }
  }
  return kNoEntry;
}

}  // namespace richdoc::ole
