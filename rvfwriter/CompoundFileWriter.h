// Writes small compound files (OLE structured storage, version 3, 512-byte sectors) with streams
// directly below the root, and the standard streams an embedded object carries: CompObj,
// presentations and Ole10Native. Streams under 4096 bytes go to the mini stream, as real files
// do. The layout is fixed and reported, so tests can damage chosen structures:
//
//   sectors: FAT | DIFAT (only past 109 FAT sectors) | directory | mini FAT | mini stream | streams
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace rvfwriter {

struct CompoundFileLayout {
  uint32_t fatSectors = 0;
  uint32_t firstDifatSector = 0;
  uint32_t firstDirectorySector = 0;
  uint32_t directorySectors = 0;
  uint32_t firstMiniFatSector = 0;
  uint32_t miniStreamStart = 0;       // regular sector where the mini stream begins
  std::vector<uint32_t> streamStart;  // per added stream: its first (mini) sector
  std::vector<bool> streamInMini;

  // Byte offset of sector `n` in the file.
  static size_t sectorOffset(uint32_t n) { return (static_cast<size_t>(n) + 1) * 512; }
  // Byte offset of FAT entry `n` (the FAT is written in its first sectors, in order).
  static size_t fatEntryOffset(uint32_t n) { return sectorOffset(n / 128) + (n % 128) * 4; }
  // Byte offset of directory entry `n`.
  size_t directoryEntryOffset(uint32_t n) const {
    return sectorOffset(firstDirectorySector + n / 4) + (n % 4) * 128;
  }
  // Byte offset of mini FAT entry `n`.
  size_t miniFatEntryOffset(uint32_t n) const {
    return sectorOffset(firstMiniFatSector + n / 128) + (n % 128) * 4;
  }
};

class CompoundFileWriter {
 public:
  void addStream(std::u16string name, std::vector<uint8_t> data);
  void setRootClassId(const std::array<uint8_t, 16>& id) { classId_ = id; }
  // Unused directory entries appended after the streams' (to make huge directories).
  void addUnusedEntries(uint32_t count) { unusedEntries_ = count; }

  std::vector<uint8_t> write(CompoundFileLayout* layout = nullptr) const;

 private:
  struct Stream {
    std::u16string name;
    std::vector<uint8_t> data;
  };
  std::vector<Stream> streams_;
  std::array<uint8_t, 16> classId_{};
  uint32_t unusedEntries_ = 0;
};

// "\1CompObj": the object's user type ("Bitmap Image") and ProgID ("Paint.Picture").
std::vector<uint8_t> compObjStream(const std::string& userType, const std::string& progId);
// "\2OlePres000": a presentation in standard clipboard format `format` (8 DIB, 3 metafile).
std::vector<uint8_t> presentationStream(uint32_t format, int32_t aspect, uint32_t widthHimetric,
                                        uint32_t heightHimetric, std::span<const uint8_t> data);
// "\1Ole10Native": a length-prefixed payload.
std::vector<uint8_t> ole10NativeStream(std::span<const uint8_t> payload);
// A DIB (BITMAPINFOHEADER and 24-bit rows) of `width` x `height` in one colour (0xRRGGBB).
std::vector<uint8_t> solidDib(int32_t width, int32_t height, uint32_t rgb);

}  // namespace rvfwriter
