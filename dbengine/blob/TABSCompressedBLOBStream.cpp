// Block index, block decoding with size and checksum checks, and reads in uncompressed
// positions for stored BLOB values.
#include "dbengine/blob/TABSCompressedBLOBStream.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "dbengine/base/EngineCrc.h"
#include "dbengine/base/ErrorTable.h"
#include "dbengine/blob/BlockDecompressor.h"

namespace dbengine {

// All structural checks run here, so Read later only has to decode and verify blocks.
TABSCompressedBLOBStream::TABSCompressedBLOBStream(std::shared_ptr<BlobStoredData> stored,
                                                   const TABSBLOBDescriptor& descriptor, bool repair)
    : stored_(std::move(stored)),
      descriptor_(descriptor),
      compressed_(descriptor.CompressionAlgorithm != TABSCompressionAlgorithm::acaNone) {
  const int64_t storedSize = stored_->size();
  if (descriptor_.UncompressedSize < 0) raiseError(ErrorCode::kInvalidBlobSize);
  if (descriptor_.StartPosition < 0 || descriptor_.StartPosition > storedSize)
    raiseError(ErrorCode::kStreamSeek, {descriptor_.StartPosition, 0, storedSize});
  // Counts every stored byte after StartPosition, including the block headers.
  compressedSize_ = storedSize - descriptor_.StartPosition;
  if (compressed_) {
    if (descriptor_.BlockSize <= 0) raiseError(ErrorCode::kZeroBlockSize);
    // Block headers are indexed once, up front; blocks themselves are decompressed only when read.
    indexBlocks(repair);
  } else if (compressedSize_ < descriptor_.UncompressedSize) {
    if (!repair) raiseError(ErrorCode::kStreamTooSmall, {compressedSize_, descriptor_.UncompressedSize});
    // In repair mode the value is cut to the bytes that are actually stored, instead of raising.
    descriptor_.UncompressedSize = compressedSize_;
  }
}

void TABSCompressedBLOBStream::indexBlocks(bool repair) {
  const int64_t storedSize = stored_->size();
  int64_t position = descriptor_.StartPosition;
  // Each header takes at least 20 bytes of the stored data, which bounds this loop and the
  // block list whatever NumBlocks says.
  for (int64_t i = 0; i < descriptor_.NumBlocks; ++i) {
    // The header must fit in the remaining stored bytes; in repair mode the list ends at the last
    // complete header.
    if (storedSize - position < static_cast<int64_t>(CompressedBlockHeader::kSize)) {
      if (repair) break;
      raiseError(ErrorCode::kStreamBlockHeaderTooSmall,
                 {storedSize, position + static_cast<int64_t>(CompressedBlockHeader::kSize)});
    }
    std::array<uint8_t, CompressedBlockHeader::kSize> raw{};
    // A short read here raises even in repair mode, since the size check above said the bytes
    // exist.
    if (stored_->readAt(position, raw) != raw.size())
      raiseError(ErrorCode::kStreamBlockHeaderTooSmall,
                 {storedSize, position + static_cast<int64_t>(raw.size())});
    ByteReader reader(raw, ErrorCode::kStreamBlockHeaderTooSmall);
    const auto header = CompressedBlockHeader::read(reader);
    // Recorded before its step is checked, so in repair mode a block whose next-header offset is
    // bad is still kept.
    blocks_.push_back({position, header});
    const int64_t step = header.OffsetToNextHeader;
    // A step of at least 20 guarantees progress. Comparing it with storedSize - position avoids
    // overflowing position + step.
    if (step < static_cast<int64_t>(CompressedBlockHeader::kSize) || step > storedSize - position) {
      if (repair) break;
      raiseError(ErrorCode::kStreamBlockPosition, {position + step, position, storedSize});
    }
    position += step;
  }
}

const std::vector<uint8_t>& TABSCompressedBLOBStream::loadBlock(int64_t index) {
  // Repeated reads inside one block reuse the decoded bytes.
  if (index == cachedBlock_) return block_;
  // Cleared first, so a raise partway through never leaves block_ claimed as a valid copy of an
  // older block.
  cachedBlock_ = -1;
  const Block& block = blocks_[static_cast<size_t>(index)];
  const CompressedBlockHeader& header = block.header;
  const int64_t dataPosition = block.headerPosition + static_cast<int64_t>(CompressedBlockHeader::kSize);
  // Clamped at zero, so a header lying at the very end still yields a sane bound.
  const int64_t available = std::max<int64_t>(0, stored_->size() - dataPosition);
  if (header.CompressedSize < 0 || header.CompressedSize > available)
    raiseError(ErrorCode::kStreamBlockRead,
               {dataPosition, stored_->size(), header.CompressedSize, available});

  std::span<const uint8_t> input;
  // In-memory data is handed to the codec as a subspan, with no copy.
  if (const auto* bytes = stored_->inMemory()) {
    input = std::span<const uint8_t>(*bytes).subspan(static_cast<size_t>(dataPosition),
                                                     static_cast<size_t>(header.CompressedSize));
  } else {
    compressedScratch_.resize(static_cast<size_t>(header.CompressedSize));
    const size_t got = stored_->readAt(dataPosition, compressedScratch_);
    if (got != compressedScratch_.size())
      raiseError(ErrorCode::kStreamBlockRead, {dataPosition, stored_->size(), header.CompressedSize, got});
    input = compressedScratch_;
  }

  // A negative size becomes limit 0, and the check below still raises 10088 for it.
  const size_t expected = static_cast<size_t>(std::max(0, header.UncompressedSize));
  BlockDecompressor::decompress(descriptor_.CompressionAlgorithm, input, block_, expected);
  if (header.UncompressedSize < 0 || block_.size() != expected)
    raiseError(ErrorCode::kDecompressedSize, {block_.size(), header.UncompressedSize});
  // Only a block that has the right size and whose checksum matches is cached.
  const uint32_t crc = engineCrc(block_);
  if (crc != header.Crc32) raiseError(ErrorCode::kDecompressedChecksum, {crc, header.Crc32});
  cachedBlock_ = index;
  return block_;
}

size_t TABSCompressedBLOBStream::Read(void* buffer, size_t count) {
  if (!compressed_) return readStored(buffer, count);
  auto* out = static_cast<uint8_t*>(buffer);
  size_t delivered = 0;
  const int64_t blockSize = descriptor_.BlockSize;
  while (position_ < Size() && delivered < count) {
    // With BlockSize 4096, position 10000 lies in block 2 at offset 1808.
    const int64_t index = position_ / blockSize;
    const int64_t offset = position_ % blockSize;
    // More blocks than were indexed means the file promised a value larger than its blocks hold.
    if (index >= static_cast<int64_t>(blocks_.size()))
      raiseError(ErrorCode::kStreamBlockRead, {position_, stored_->size(), blockSize, delivered});
    const auto& block = loadBlock(index);
    // A decoded block shorter than offset leaves nothing to copy, so step becomes 0 and 10090 is
    // raised instead of looping forever.
    const int64_t inBlock = std::max<int64_t>(0, static_cast<int64_t>(block.size()) - offset);
    const int64_t step =
        std::min({blockSize - offset, static_cast<int64_t>(count - delivered), Size() - position_, inBlock});
    if (step <= 0) raiseError(ErrorCode::kStreamReadSize, {step});
    std::memcpy(out + delivered, block.data() + offset, static_cast<size_t>(step));
    delivered += static_cast<size_t>(step);
    position_ += step;
  }
  return delivered;
}

size_t TABSCompressedBLOBStream::readStored(void* buffer, size_t count) {
  // Limited to the bytes left before Size(), which repair may have lowered.
  const size_t wanted =
      static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(count), Size() - position_));
  if (wanted == 0) return 0;
  const size_t got = stored_->readAt(descriptor_.StartPosition + position_,
                                     std::span<uint8_t>(static_cast<uint8_t*>(buffer), wanted));
  if (got != wanted)
    raiseError(ErrorCode::kStreamBlockRead,
               {descriptor_.StartPosition + position_, stored_->size(), wanted, got});
  position_ += static_cast<int64_t>(got);
  return got;
}

int64_t TABSCompressedBLOBStream::Seek(int64_t offset, SeekOrigin origin) {
  int64_t base = 0;
  if (origin == SeekOrigin::soCurrent) base = position_;
  if (origin == SeekOrigin::soEnd) base = Size();
  // Written so that no file-derived value can overflow the sum.
  const bool inRange = offset >= -base && offset <= Size() - base;
  if (!inRange) raiseError(ErrorCode::kStreamSeek, {offset, position_, Size()});
  position_ = base + offset;
  return position_;
}

double TABSCompressedBLOBStream::CompressionRate() const {
  if (Size() == 0) return 1.0;
  // Includes block headers: 40 stored bytes for a 100-byte value gives 0.4.
  return static_cast<double>(compressedSize_) / static_cast<double>(Size());
}

}  // namespace dbengine
