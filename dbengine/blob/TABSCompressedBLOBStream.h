// A read-only stream over one stored BLOB value, in uncompressed positions. With block
// compression the stored data is a run of independently compressed blocks:
//
//   [block header (20)][compressed bytes] [block header (20)][compressed bytes] ...
//
// Every block but the last decompresses to exactly BlockSize bytes, so position p lies in
// block p div BlockSize. Without compression the stored data is the value itself.
//
// The stream keeps the last decompressed block, so sequential and byte-by-byte reads
// decompress each block once and memory stays at one block. Not thread-safe.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "dbengine/blob/BlobStoredData.h"
#include "dbengine/blob/CompressedBlockHeader.h"
#include "dbengine/blob/TABSBLOBDescriptor.h"

namespace dbengine {

class TABSCompressedBLOBStream {
 public:
  enum class SeekOrigin { soBeginning, soCurrent, soEnd };

  // Checks the stored data against the descriptor at once: 20149 for a zero block size,
  // 10082/10083 for block headers that run past the data (in repair mode the block list is
  // cut at the last complete header instead), 10081 for uncompressed data shorter than the
  // value. The stream shares ownership of `stored`.
  TABSCompressedBLOBStream(std::shared_ptr<BlobStoredData> stored, const TABSBLOBDescriptor& descriptor,
                           bool repair = false);

  int64_t Size() const { return descriptor_.UncompressedSize; }
  int64_t Position() const { return position_; }
  // Moves to an uncompressed position; positions outside 0..Size raise 10079.
  int64_t Seek(int64_t offset, SeekOrigin origin);
  // Delivers up to `count` bytes from the current position and returns how many it delivered
  // (fewer only at the end). Damaged blocks raise 10086-10090.
  size_t Read(void* buffer, size_t count);
  size_t Read(std::span<uint8_t> buffer) { return Read(buffer.data(), buffer.size()); }

  // Bytes of the stored (compressed) form, and stored size / value size (1 when empty).
  int64_t CompressedSize() const { return compressedSize_; }
  double CompressionRate() const;

 private:
  struct Block {
    int64_t headerPosition;
    CompressedBlockHeader header;
  };

  void indexBlocks(bool repair);
  const std::vector<uint8_t>& loadBlock(int64_t index);
  size_t readStored(void* buffer, size_t count);

  std::shared_ptr<BlobStoredData> stored_;
  TABSBLOBDescriptor descriptor_;
  bool compressed_;
  int64_t position_ = 0;
  int64_t compressedSize_ = 0;
  std::vector<Block> blocks_;
  std::vector<uint8_t> compressedScratch_;
  std::vector<uint8_t> block_;
  int64_t cachedBlock_ = -1;
};

}  // namespace dbengine
