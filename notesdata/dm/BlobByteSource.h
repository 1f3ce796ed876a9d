// A ByteSource over an engine BLOB stream, so deciphering and unpacking read BLOB values
// without copying them first. The stream must outlive the source.
#pragma once

#include "dbengine/blob/TABSCompressedBLOBStream.h"
#include "notesdata/dm/ByteStream.h"

namespace notesdata {

class BlobByteSource : public ByteSource {
 public:
  explicit BlobByteSource(dbengine::TABSCompressedBLOBStream& stream) : stream_(stream) {}

  // Damaged BLOB blocks raise the engine's errors.
  size_t read(std::span<uint8_t> buffer) override { return stream_.Read(buffer); }
  uint64_t size() const override { return static_cast<uint64_t>(stream_.Size()); }
  uint64_t position() const override { return static_cast<uint64_t>(stream_.Position()); }
  void seek(uint64_t position) override;

 private:
  dbengine::TABSCompressedBLOBStream& stream_;
};

}  // namespace notesdata
