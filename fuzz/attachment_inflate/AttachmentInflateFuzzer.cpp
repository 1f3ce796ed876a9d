// Feeds arbitrary bytes as packed attachment data, plain and after deciphering: the inflater
// must either finish or raise its own error, and never write more than it inflated.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/support/FuzzSeeds.h"
#include "notesdata/attach/AttachmentUnpacker.h"
#include "notesdata/cipher/ContentCipher.h"
#include "notesdata/records/NotesError.h"

namespace {

// Counts instead of storing, so large inflated outputs stay cheap.
class CountingSink : public notesdata::ByteSink {
 public:
  void write(std::span<const uint8_t> bytes) override {
    if (bytes.empty() || bytes.size() > notesdata::kUnpackWriteSize) __builtin_trap();
    total += bytes.size();
  }
  uint64_t total = 0;
};

void inflate(std::span<const uint8_t> data) {
  notesdata::MemorySource source(data);
  CountingSink sink;
  try {
    uint64_t written = notesdata::InflateAttachment(source, sink);
    if (written != sink.total || source.position() > data.size()) __builtin_trap();
  } catch (const notesdata::ENotesError& e) {
    if (e.kind() != notesdata::ENotesError::Kind::kDecompression) __builtin_trap();
  }
}

}  // namespace

// Packed files as the writer stores them: zlib streams of empty, short and multi-piece files.
QV_FUZZ_SEEDS(([] {
  qvfuzz::Seeds seeds;
  for (size_t size : {size_t{0}, size_t{40}, size_t{40000}}) {
    std::vector<uint8_t> file(size);
    for (size_t i = 0; i < size; ++i) file[i] = static_cast<uint8_t>("notes book "[i % 11] + i / 4000);
    uLongf packedSize = compressBound(static_cast<uLong>(size));
    std::vector<uint8_t> packed(packedSize);
    compress2(packed.data(), &packedSize, file.data(), static_cast<uLong>(size), Z_DEFAULT_COMPRESSION);
    packed.resize(packedSize);
    seeds.add("packed-" + std::to_string(size), packed);
  }
  return seeds;
}))

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  inflate(bytes);
  notesdata::MemorySource source(bytes);
  notesdata::VectorSink plain;
  notesdata::DecryptContent(source, "fuzz", plain);
  if (plain.bytes().size() != size) __builtin_trap();
  inflate(plain.bytes());
  return 0;
}
