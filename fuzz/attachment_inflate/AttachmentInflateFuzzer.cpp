// Feeds arbitrary bytes as packed attachment data, plain and after deciphering: the inflater
// must either finish or raise its own error, and never write more than it inflated.
#include <cstddef>
#include <cstdint>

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
