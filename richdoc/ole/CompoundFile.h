// A compound file (OLE structured storage) opened read-only from memory: header, FAT, directory,
// mini FAT and mini stream are read and checked on open; streams are read on demand. Every size
// from the file is compared with what the file can hold before it decides an allocation, and
// every chain walk is bounded (see SectorChainTable), so hostile bytes cost at most time and
// memory in proportion to their own size.
//
// The file's bytes are viewed, not copied: they must outlive the CompoundFile. Every operation
// raises OleFormatError on damaged data. Not thread-safe; cheap to open.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "richdoc/ole/CompoundDirectory.h"
#include "richdoc/ole/CompoundFileHeader.h"
#include "richdoc/ole/SectorChainTable.h"
#include "richdoc/ole/SectorFile.h"

namespace richdoc::ole {

class CompoundFile {
 public:
  explicit CompoundFile(std::span<const uint8_t> file);

  const CompoundFileHeader& header() const { return header_; }
  const CompoundDirectory& directory() const { return directory_; }
  static constexpr uint32_t kRoot = 0;

  // The bytes of stream entry `index`.
  std::vector<uint8_t> readStream(uint32_t index) const;
  // The stream named `name` directly below the root, or nothing when there is none.
  std::optional<std::vector<uint8_t>> readRootStream(std::u16string_view name) const;

 private:
  CompoundFileHeader header_;
  SectorFile file_;
  SectorChainTable fat_;
  CompoundDirectory directory_;
  std::vector<uint8_t> miniStream_;
  SectorChainTable miniFat_;
};

}  // namespace richdoc::ole
