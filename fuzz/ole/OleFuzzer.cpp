// Fuzzes the embedded-object readers on arbitrary bytes: the container's "BDOC" data, the
// compound-file reader and the object streams (CompObj, presentations, DIB, Ole10Native). They
// must never crash, hang or allocate beyond the input's size; errors come back as OleFormatError.
// The first byte picks the entry point: bit 0 set, the rest is container data (bit 1: the old
// format without signature); else the rest is a compound file.
#include <cstddef>
#include <cstdint>
#include <span>

#include "richdoc/ole/CompoundFile.h"
#include "richdoc/ole/OleFormatError.h"
#include "richdoc/ole/OleObject.h"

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

}  // namespace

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
