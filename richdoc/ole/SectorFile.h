// A compound file seen as its sectors: sector n starts at (n + 1) * sector size. The last sector
// may be cut short by the end of the file; its view is then shorter than a sector.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "richdoc/ole/OleFormatError.h"

namespace richdoc::ole {

class SectorFile {
 public:
  SectorFile(std::span<const uint8_t> file, uint32_t sectorSize) : file_(file), sectorSize_(sectorSize) {
    count_ = file.size() <= sectorSize ? 0 : (file.size() - sectorSize + sectorSize - 1) / sectorSize;
    if (count_ > kMaxRegularSector) count_ = kMaxRegularSector;
  }

  uint32_t sectorSize() const { return sectorSize_; }
  // Sectors that start inside the file; every valid sector number is below it.
  uint32_t count() const { return static_cast<uint32_t>(count_); }
  size_t fileSize() const { return file_.size(); }

  std::span<const uint8_t> sector(uint32_t n) const {
    if (n >= count_) corruptOle("sector " + std::to_string(n) + " is past the end of the compound file");
    const size_t start = (static_cast<size_t>(n) + 1) * sectorSize_;
    const size_t length = std::min<size_t>(sectorSize_, file_.size() - start);
    return file_.subspan(start, length);
  }

 private:
  static constexpr uint64_t kMaxRegularSector = 0xFFFFFFFA;
  std::span<const uint8_t> file_;
  uint32_t sectorSize_;
  uint64_t count_ = 0;
};

}  // namespace richdoc::ole
