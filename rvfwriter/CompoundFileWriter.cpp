// Compound-file layout and the standard object streams.
#include "rvfwriter/CompoundFileWriter.h"

#include <algorithm>

namespace rvfwriter {

namespace {

constexpr uint32_t kSector = 512;
constexpr uint32_t kMiniSector = 64;
// Streams shorter than kCutoff bytes go into the mini stream; the same value is written into the
// header.
constexpr uint32_t kCutoff = 4096;
constexpr uint32_t kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kFatMark = 0xFFFFFFFD, kDifatMark = 0xFFFFFFFC;
constexpr uint32_t kNone = 0xFFFFFFFF;

// Rounds up: 4097 bytes need 9 sectors of 512.
uint32_t sectorsFor(size_t bytes, uint32_t size) { return static_cast<uint32_t>((bytes + size - 1) / size); }

// Values are stored little-endian, low byte first.
void put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v), b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void append32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// Writes a length that counts the terminating zero, then the bytes and the zero: "ab" becomes 3,
// 'a', 'b', 0. An empty string is just a zero length.
void appendAnsi(std::vector<uint8_t>& b, const std::string& s) {
  if (s.empty()) return append32(b, 0);
  append32(b, static_cast<uint32_t>(s.size() + 1));
  b.insert(b.end(), s.begin(), s.end());
  b.push_back(0);
}

// Fills one 128-byte directory entry. The name is cut to 31 units, and its byte length includes
// the terminator ("Root Entry" gives 22). Then come the type, a left sibling of none, the right
// sibling, the child, an optional class id, the start sector and the size.
void writeEntry(std::vector<uint8_t>& file, size_t at, const std::u16string& name, uint8_t type,
                uint32_t right, uint32_t child, uint32_t start, uint32_t size,
                const std::array<uint8_t, 16>* classId) {
  for (size_t i = 0; i < name.size() && i < 31; ++i) put16(file, at + 2 * i, name[i]);
  put16(file, at + 64, static_cast<uint16_t>(std::min<size_t>(name.size(), 31) * 2 + 2));
  file[at + 66] = type;
  file[at + 67] = 1;  // black
  put32(file, at + 68, kNone);
  put32(file, at + 72, right);
  put32(file, at + 76, child);
  if (classId) std::copy(classId->begin(), classId->end(), file.begin() + at + 80);
  put32(file, at + 116, start);
  put32(file, at + 120, size);
}

}  // namespace

void CompoundFileWriter::addStream(std::u16string name, std::vector<uint8_t> data) {
  streams_.push_back({std::move(name), std::move(data)});
}

std::vector<uint8_t> CompoundFileWriter::write(CompoundFileLayout* layoutOut) const {
  CompoundFileLayout layout;
  // Place the small streams in the mini stream and the others in sectors of their own.
  uint32_t miniSectors = 0, streamSectors = 0;
  std::vector<uint32_t> miniNext, regularStart;
  for (const Stream& s : streams_) {
    // Empty streams are flagged as mini but take no sectors and get kEnd as their start.
    const bool mini = s.data.size() < kCutoff;
    layout.streamInMini.push_back(mini);
    if (s.data.empty()) {
      layout.streamStart.push_back(kEnd);
    } else if (mini) {
      const uint32_t n = sectorsFor(s.data.size(), kMiniSector);
      layout.streamStart.push_back(miniSectors);
      // The mini sectors of one stream are consecutive; each points to the next and the last to
      // kEnd.
      for (uint32_t i = 0; i < n; ++i) miniNext.push_back(i + 1 < n ? miniSectors + i + 1 : kEnd);
      miniSectors += n;
    } else {
      layout.streamStart.push_back(streamSectors);  // relative for now
      streamSectors += sectorsFor(s.data.size(), kSector);
    }
  }
  // The root entry, one entry per stream, then unusedEntries_ spare entries; four 128-byte entries
  // fit in a sector.
  const uint32_t entries = 1 + static_cast<uint32_t>(streams_.size()) + unusedEntries_;
  layout.directorySectors = sectorsFor(static_cast<size_t>(entries) * 128, kSector);
  // The mini FAT holds one 4-byte link per mini sector, 128 per sector.
  const uint32_t miniFatSectors = sectorsFor(miniNext.size() * 4, kSector);
  // The mini stream itself is stored in regular sectors: 10 mini sectors are 640 bytes, so 2
  // sectors.
  const uint32_t miniStreamSectors = sectorsFor(static_cast<size_t>(miniSectors) * kMiniSector, kSector);
  const uint32_t rest = layout.directorySectors + miniFatSectors + miniStreamSectors + streamSectors;
  uint32_t fat = 1, difat = 0;
  while (true) {  // the FAT must also map itself and the DIFAT
    // The header lists 109 FAT sectors; beyond that, each DIFAT sector lists 127 more, and its
    // last 4 bytes link onward. The loop grows `fat` until it covers every sector, including its
    // own. With 200 other sectors, 1 FAT sector needs ceil(201 * 4 / 512) = 2, and 2 need ceil(202
    // * 4 / 512) = 2, so it stops at 2.
    difat = fat > 109 ? sectorsFor((fat - 109) * 4, kSector - 4) : 0;
    const uint32_t needed = sectorsFor((static_cast<size_t>(rest) + fat + difat) * 4, kSector);
    if (needed <= fat) break;
    fat = needed;
  }
  // Sectors are laid out in order: FAT, DIFAT, directory, mini FAT, mini stream, then the large
  // streams.
  layout.fatSectors = fat;
  layout.firstDifatSector = difat ? fat : kEnd;
  layout.firstDirectorySector = fat + difat;
  layout.firstMiniFatSector = miniFatSectors ? layout.firstDirectorySector + layout.directorySectors : kEnd;
  layout.miniStreamStart = layout.firstDirectorySector + layout.directorySectors + miniFatSectors;
  const uint32_t firstStreamSector = layout.miniStreamStart + miniStreamSectors;
  // Large streams were numbered from 0 among themselves; shifting them by the first sector after
  // the mini stream makes them absolute.
  for (size_t i = 0; i < streams_.size(); ++i) {
    if (!layout.streamInMini[i] && !streams_[i].data.empty()) layout.streamStart[i] += firstStreamSector;
  }
  const uint32_t total = firstStreamSector + streamSectors;

  // One sector more than the sector count, for the header at the start of the buffer.
  std::vector<uint8_t> file((static_cast<size_t>(total) + 1) * kSector, 0);
  // Header.
  const uint8_t signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  std::copy(std::begin(signature), std::end(signature), file.begin());
  // 9 and 6 are the base-2 logarithms of kSector and kMiniSector.
  put16(file, 24, 0x3E), put16(file, 26, 3), put16(file, 28, 0xFFFE), put16(file, 30, 9), put16(file, 32, 6);
  put32(file, 44, fat);
  put32(file, 48, layout.firstDirectorySector);
  put32(file, 56, kCutoff);
  put32(file, 60, layout.firstMiniFatSector);
  put32(file, 64, miniFatSectors);
  put32(file, 68, layout.firstDifatSector);
  put32(file, 72, difat);
  // FAT sectors are 0 to fat - 1, so the header's slots name them directly and leave the rest
  // free.
  for (uint32_t i = 0; i < 109; ++i) put32(file, 76 + 4 * i, i < fat ? i : kFree);
  for (uint32_t d = 0; d < difat; ++d) {
    const size_t at = CompoundFileLayout::sectorOffset(fat + d);
    // Each DIFAT sector continues the list 127 entries at a time after the header's 109. Its last
    // 4 bytes link to the next DIFAT sector or end the chain.
    for (uint32_t i = 0; i < 127; ++i) {
      const uint32_t fatIndex = 109 + d * 127 + i;
      put32(file, at + 4 * i, fatIndex < fat ? fatIndex : kFree);
    }
    put32(file, at + 508, d + 1 < difat ? fat + d + 1 : kEnd);
  }
  // FAT.
  std::vector<uint32_t> next(static_cast<size_t>(fat) * 128, kFree);
  // Links a run of consecutive sectors into a chain ending in kEnd; every chain built here is
  // contiguous.
  auto chain = [&next](uint32_t start, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) next[start + i] = i + 1 < count ? start + i + 1 : kEnd;
  };
  for (uint32_t i = 0; i < fat; ++i) next[i] = kFatMark;
  for (uint32_t i = 0; i < difat; ++i) next[fat + i] = kDifatMark;
  chain(layout.firstDirectorySector, layout.directorySectors);
  if (miniFatSectors) chain(layout.firstMiniFatSector, miniFatSectors);
  if (miniStreamSectors) chain(layout.miniStreamStart, miniStreamSectors);
  for (size_t i = 0; i < streams_.size(); ++i) {
    if (!layout.streamInMini[i] && !streams_[i].data.empty()) {
      chain(layout.streamStart[i], sectorsFor(streams_[i].data.size(), kSector));
    }
  }
  for (uint32_t i = 0; i < next.size(); ++i) put32(file, CompoundFileLayout::fatEntryOffset(i), next[i]);
  // Mini FAT and mini stream.
  for (uint32_t i = 0; i < miniFatSectors * 128; ++i) {
    put32(file, layout.miniFatEntryOffset(i), i < miniNext.size() ? miniNext[i] : kFree);
  }
  for (size_t i = 0; i < streams_.size(); ++i) {
    const auto& data = streams_[i].data;
    if (data.empty()) continue;
    // A mini stream's data goes at its mini-sector offset inside the mini stream; a large stream's
    // data goes at its own sector.
    const size_t at = layout.streamInMini[i] ? CompoundFileLayout::sectorOffset(layout.miniStreamStart) +
                                                   layout.streamStart[i] * kMiniSector
                                             : CompoundFileLayout::sectorOffset(layout.streamStart[i]);
    std::copy(data.begin(), data.end(), file.begin() + at);
  }
  // Directory: the root's children chained through right siblings (a valid, if unbalanced, tree).
  writeEntry(file, layout.directoryEntryOffset(0), u"Root Entry", 5, kNone, streams_.empty() ? kNone : 1,
             miniSectors ? layout.miniStreamStart : kEnd, miniSectors * kMiniSector, &classId_);
  for (uint32_t i = 0; i < streams_.size(); ++i) {
    // Stream i is directory entry i + 1, so its right sibling is entry i + 2; the last stream has
    // none.
    const uint32_t right = i + 1 < streams_.size() ? i + 2 : kNone;
    writeEntry(file, layout.directoryEntryOffset(i + 1), streams_[i].name, 2, right, kNone,
               layout.streamStart[i], static_cast<uint32_t>(streams_[i].data.size()), nullptr);
  }
  // The remaining entries in the directory sectors stay zero, except left, right and child, which
  // are set to none.
  for (uint32_t i = 1 + static_cast<uint32_t>(streams_.size()); i < layout.directorySectors * 4; ++i) {
    const size_t at = layout.directoryEntryOffset(i);
    put32(file, at + 68, kNone), put32(file, at + 72, kNone), put32(file, at + 76, kNone);
  }
  if (layoutOut) *layoutOut = std::move(layout);
  return file;
}

std::vector<uint8_t> compObjStream(const std::string& userType, const std::string& progId) {
  // A fixed header padded with zeros to 28 bytes, followed by the user type, a zero
  // clipboard-format field and the ProgID.
  std::vector<uint8_t> b = {1, 0, 0xFE, 0xFF, 3, 0x0A, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
  b.resize(28, 0);
  appendAnsi(b, userType);
  append32(b, 0);  // no clipboard format
  appendAnsi(b, progId);
  append32(b, 0x71B239F4);  // Unicode marker; no Unicode strings follow
  return b;
}

std::vector<uint8_t> presentationStream(uint32_t format, int32_t aspect, uint32_t widthHimetric,
                                        uint32_t heightHimetric, std::span<const uint8_t> data) {
  std::vector<uint8_t> b;
  append32(b, 0xFFFFFFFF);
  append32(b, format);
  append32(b, 4);  // no target device
  append32(b, static_cast<uint32_t>(aspect));
  append32(b, 0xFFFFFFFF);  // lindex
  append32(b, 2);           // advf
  append32(b, 0);
  append32(b, widthHimetric);
  append32(b, heightHimetric);
  // The byte count of the data, then the data itself.
  append32(b, static_cast<uint32_t>(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

std::vector<uint8_t> ole10NativeStream(std::span<const uint8_t> payload) {
  std::vector<uint8_t> b;
  // A 4-byte little-endian length, then the payload.
  append32(b, static_cast<uint32_t>(payload.size()));
  b.insert(b.end(), payload.begin(), payload.end());
  return b;
}

std::vector<uint8_t> solidDib(int32_t width, int32_t height, uint32_t rgb) {
  // A 40-byte bitmap info header followed by 24-bit pixels, all of the same colour.
  std::vector<uint8_t> b;
  append32(b, 40);
  append32(b, static_cast<uint32_t>(width));
  append32(b, static_cast<uint32_t>(height));
  // One plane and 24 bits per pixel.
  b.push_back(1), b.push_back(0), b.push_back(24), b.push_back(0);
  // Rows are padded to a multiple of 4 bytes: width 5 takes 15 bytes, so the stride is 16.
  const uint32_t stride = (static_cast<uint32_t>(width) * 3 + 3) / 4 * 4;
  // No compression; the image size is stride times height.
  append32(b, 0);
  append32(b, stride * static_cast<uint32_t>(height));
  // 2835 pixels per metre horizontally and vertically (about 72 per inch), then zero for both
  // colour counts.
  for (int i = 0; i < 4; ++i) append32(b, i < 2 ? 2835 : 0);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      // The low byte of `rgb` is written first, then bits 8 to 15, then bits 16 to 23.
      b.push_back(static_cast<uint8_t>(rgb)), b.push_back(static_cast<uint8_t>(rgb >> 8));
      b.push_back(static_cast<uint8_t>(rgb >> 16));
    }
    // Zero bytes fill each row up to the stride.
    b.resize(b.size() + (stride - static_cast<uint32_t>(width) * 3), 0);
  }
  return b;
}

}  // namespace rvfwriter
