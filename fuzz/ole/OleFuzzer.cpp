// Fuzzes the embedded-object readers on arbitrary bytes: the container's "BDOC" data, the
// compound-file reader and the object streams (CompObj, presentations, DIB, Ole10Native). They
// must never crash, hang or allocate beyond the input's size; errors come back as OleFormatError.
// The first byte picks the entry point: bit 0 set, the rest is container data (bit 1: the old
// format without signature); else the rest is a compound file drawn with the aspect in the
// high four bits.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fuzz/support/FuzzSeeds.h"
#include "richdoc/ole/CompoundFile.h"
#include "richdoc/ole/OleFormatError.h"
#include "richdoc/ole/OleObject.h"
#include "rvfwriter/CompoundFileWriter.h"

namespace {

// Every stream of the first storages, to reach chains the object reader does not read.
void readStreams(std::span<const uint8_t> bytes) {
  using namespace richdoc::ole;
  try {
    const CompoundFile file(bytes);
    const size_t storages = std::min<size_t>(file.directory().size(), 32);
    for (uint32_t storage = 0; storage < storages; ++storage) {
      for (uint32_t index : file.directory().children(storage)) {
        if (file.directory().entry(index).type == EntryType::kStream) file.readStream(index);
      }
    }
  } catch (const OleFormatError&) {
  }
}

constexpr uint8_t kStorageContent = 0x10;  // a compound file drawn as its content (aspect 1)
constexpr uint8_t kStorageIcon = 0x40;     // ... drawn as an icon (aspect 4)
constexpr uint8_t kData = 0x01;            // container data with the BDOC signature
constexpr uint8_t kOldData = 0x03;         // container data in the old format (bounds, no signature)

std::vector<uint8_t> pattern(size_t size, uint8_t seed) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
  return bytes;
}

void append32(std::vector<uint8_t>& bytes, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
}

// A package: CompObj, native data, a stream of regular sectors and a picture of its content.
std::vector<uint8_t> packageStorage() {
  rvfwriter::CompoundFileWriter file;
  file.addStream(u"\u0001CompObj", rvfwriter::compObjStream("Package", "Package"));
  file.addStream(u"\u0001Ole10Native", rvfwriter::ole10NativeStream(pattern(300, 1)));
  file.addStream(u"CONTENTS", pattern(5000, 2));
  file.addStream(u"\u0002OlePres000",
                 rvfwriter::presentationStream(8, 1, 80, 53, rvfwriter::solidDib(3, 2, 0x3366CC)));
  return file.write();
}

}  // namespace

QV_FUZZ_SEEDS(([] {
  qvfuzz::Seeds seeds;
  const std::vector<uint8_t> package = packageStorage();
  seeds.add("package", {kStorageContent}, package);
  {
    // Two presentations, a metafile of the content and a bitmap of the icon; no native data.
    rvfwriter::CompoundFileWriter file;
    file.addStream(u"\u0001CompObj", rvfwriter::compObjStream("Microsoft Word Document", "Word.Document.8"));
    file.addStream(u"\u0002OlePres000", rvfwriter::presentationStream(3, 1, 2000, 1000, pattern(40, 3)));
    file.addStream(u"\u0002OlePres001",
                   rvfwriter::presentationStream(8, 4, 846, 846, rvfwriter::solidDib(8, 8, 0xFF0000)));
    const std::vector<uint8_t> word = file.write();
    seeds.add("word-content", {kStorageContent}, word);
    seeds.add("word-icon", {kStorageIcon}, word);
  }
  {
    // No CompObj: the root's class id names the object.
    rvfwriter::CompoundFileWriter file;
    file.setRootClassId({0x02, 0x00, 0x03, 0x00, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46});
    file.addStream(u"CONTENTS", pattern(10, 4));
    seeds.add("class-id", {kStorageContent}, file.write());
  }
  {
    // A directory of several sectors and native data past one FAT sector (128 sectors).
    rvfwriter::CompoundFileWriter file;
    file.addStream(u"\u0001CompObj", rvfwriter::compObjStream("Bitmap Image", "Paint.Picture"));
    file.addStream(u"\u0001Ole10Native", rvfwriter::ole10NativeStream(pattern(70000, 5)));
    file.addUnusedEntries(12);
    seeds.add("large", {kStorageContent}, file.write());
  }
  // The container's data: the BDOC header (drawn as an icon), or in the old format four 16-bit
  // bounds in place of signature and aspect.
  std::vector<uint8_t> header = {kData, 'B', 'D', 'O', 'C'};
  append32(header, 4);
  append32(header, static_cast<uint32_t>(package.size()));
  seeds.add("container-data", header, package);
  std::vector<uint8_t> oldHeader = {kOldData, 0, 0, 0, 0, 121, 0, 121, 0};
  append32(oldHeader, static_cast<uint32_t>(package.size()));
  seeds.add("container-data-old-format", oldHeader, package);
  return seeds;
}))

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t mode = data[0];
  const std::span<const uint8_t> rest(data + 1, size - 1);
  using richdoc::ole::OleObject;
  const OleObject object =
      (mode & 1) ? OleObject::loadData(rest, (mode & 2) != 0) : OleObject::load(rest, mode >> 4);
  if (!object.valid && object.error.empty()) __builtin_trap();
  if (object.valid && object.saveData.empty() && object.saveSuffix != ".bin") __builtin_trap();
  if (!(mode & 1)) readStreams(rest);
  return 0;
}
