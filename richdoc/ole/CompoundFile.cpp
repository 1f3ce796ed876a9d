// Opening a compound file and reading its streams.
#include "richdoc/ole/CompoundFile.h"

#include <algorithm>

#include "richdoc/ole/AllocationTables.h"
#include "richdoc/ole/OleFormatError.h"

namespace richdoc::ole {

namespace {

// Concatenates the sectors of `chain` from `source` into `size` bytes.
template <typename SectorAt>
std::vector<uint8_t> gather(const std::vector<uint32_t>& chain, uint32_t sectorSize, uint64_t size,
                            SectorAt sectorAt) {
  // Copies each sector in chain order. Only the bytes still missing from the stream are taken, so
  // the last sector may be cut short. For size 1000 and 512-byte sectors, 512 bytes are taken and
  // then 488.
  std::vector<uint8_t> out;
  // Callers compare size with what the file can hold before calling, which bounds this reserve.
  out.reserve(static_cast<size_t>(size));
  for (uint32_t sector : chain) {
    const auto bytes = sectorAt(sector);
    // out.size() never exceeds size. Any sectors after the stream is complete give want = 0 and
    // add nothing.
    const size_t want = std::min<uint64_t>(sectorSize, size - out.size());
    if (bytes.size() < want) corruptOle("stream runs past the end of the compound file");
    out.insert(out.end(), bytes.begin(), bytes.begin() + want);
  }
  return out;
}

size_t sectorsFor(uint64_t size, uint32_t sectorSize) {
  // Rounds up: 1000 bytes in 512-byte sectors gives 2. Size 0 gives 0.
  return static_cast<size_t>((size + sectorSize - 1) / sectorSize);
}

}  // namespace

// Members are initialised in declaration order, and each one uses the ones before it: header_,
// file_, fat_, directory_, then the body fills miniStream_ and miniFat_. Reordering the member
// declarations would break this chain.
CompoundFile::CompoundFile(std::span<const uint8_t> file)
    : header_(CompoundFileHeader::decode(file)),
      file_(file, header_.sectorSize),
      fat_(readFat(file_, header_)),
      directory_(CompoundDirectory::read(file_, header_, fat_)) {
  const DirectoryEntry& root = directory_.root();
  // A root size of 0 leaves miniStream_ empty, so no mini sectors are passed to readMiniFat.
  if (root.size > 0) {
    if (root.size > static_cast<uint64_t>(file_.count()) * file_.sectorSize()) {
      corruptOle("mini stream is larger than the compound file");
    }
    const auto chain = fat_.take(root.startSector, sectorsFor(root.size, file_.sectorSize()));
    miniStream_ =
        gather(chain, file_.sectorSize(), root.size, [this](uint32_t s) { return file_.sector(s); });
  }
  // Counts the 64-byte mini sectors that the mini stream holds. A 4100-byte mini stream gives 65.
  const auto miniSectors = static_cast<uint32_t>(sectorsFor(miniStream_.size(), header_.miniSectorSize));
  miniFat_ = readMiniFat(file_, header_, fat_, miniSectors);
}

// Streams smaller than the cutoff of 4096 bytes are read from the mini stream through the mini
// FAT. Larger streams are read from file sectors through the FAT.
std::vector<uint8_t> CompoundFile::readStream(uint32_t index) const {
  const DirectoryEntry& entry = directory_.entry(index);
  if (entry.type != EntryType::kStream) corruptOle("directory entry is not a stream");
  // An empty stream returns before any chain is walked, whatever its start sector.
  if (entry.size == 0) return {};
  if (entry.size < header_.miniStreamCutoff) {
    if (entry.size > miniStream_.size()) corruptOle("stream is larger than the mini stream");
    const uint32_t miniSize = header_.miniSectorSize;
    // Mini sector numbers index 64-byte slices of miniStream_, not file sectors.
    const auto chain = miniFat_.take(entry.startSector, sectorsFor(entry.size, miniSize));
    return gather(chain, miniSize, entry.size, [this, miniSize](uint32_t s) {
      const size_t start = static_cast<size_t>(s) * miniSize;  // below the limit, so inside
      // The slice is clipped to the end of miniStream_. A short last mini sector then makes gather
      // raise if the stream needs more bytes than it holds.
      return std::span<const uint8_t>(miniStream_)
          .subspan(start, std::min<size_t>(miniSize, miniStream_.size() - start));
    });
  }
  if (entry.size > static_cast<uint64_t>(file_.count()) * file_.sectorSize()) {
    corruptOle("stream is larger than the compound file");
  }
  const auto chain = fat_.take(entry.startSector, sectorsFor(entry.size, file_.sectorSize()));
  return gather(chain, file_.sectorSize(), entry.size, [this](uint32_t s) { return file_.sector(s); });
}

std::optional<std::vector<uint8_t>> CompoundFile::readRootStream(std::u16string_view name) const {
  const uint32_t index = directory_.find(kRoot, name);
  // A missing name or a non-stream entry gives nullopt, so the type check in readStream never
  // raises for this call.
  if (index == kNoEntry || directory_.entry(index).type != EntryType::kStream) return std::nullopt;
  return readStream(index);
}

}  // namespace richdoc::ole
