// Random access to the stored bytes of one BLOB value, wherever they live: copied out of a
// small-BLOB page, or spread over a large BLOB's page list and read page by page.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace dbengine {

class BlobStoredData {
 public:
  virtual ~BlobStoredData() = default;

  virtual int64_t size() const = 0;
  // Copies up to out.size() bytes starting at `position`; returns how many were copied, which
  // is short only at the end of the data. May raise engine errors from the storage below.
  virtual size_t readAt(int64_t position, std::span<uint8_t> out) = 0;
  // All stored bytes when they are already in memory (lets readers skip a copy), else null.
  virtual const std::vector<uint8_t>* inMemory() const { return nullptr; }
};

// Stored bytes held in memory (small items, tests).
class MemoryBlobData : public BlobStoredData {
 public:
  explicit MemoryBlobData(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

  int64_t size() const override { return static_cast<int64_t>(bytes_.size()); }
  size_t readAt(int64_t position, std::span<uint8_t> out) override;

  const std::vector<uint8_t>* inMemory() const override { return &bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace dbengine
