// BLOB values of query results: read whole (for comparisons and LIKE) or as a stream (for
// callers of CreateBlobStream).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "dbengine/blob/BlobStoredData.h"
#include "dbengine/blob/TABSCompressedBLOBStream.h"

namespace dbengine {

// A stored BLOB value of one row. Implementations stay valid after the row source moved on,
// and for as long as the source's table stays open.
class SqlBlob {
 public:
  virtual ~SqlBlob() = default;
  // A read-only stream over the value, positioned at 0.
  virtual std::unique_ptr<TABSCompressedBLOBStream> openStream() const = 0;
  // Replaces `out` with the whole value, decompressed (reusing its capacity).
  virtual void readInto(std::vector<uint8_t>& out) const = 0;
  std::vector<uint8_t> readAll() const {
    std::vector<uint8_t> out;
    readInto(out);
    return out;
  }
};

// A BLOB already held in memory (test sources, small values).
class SqlMemoryBlob : public SqlBlob {
 public:
  explicit SqlMemoryBlob(std::vector<uint8_t> bytes)
      : bytes_(std::make_shared<MemoryBlobData>(std::move(bytes))) {}
  std::unique_ptr<TABSCompressedBLOBStream> openStream() const override;
  void readInto(std::vector<uint8_t>& out) const override {
    out.assign(bytes_->inMemory()->begin(), bytes_->inMemory()->end());
  }

 private:
  std::shared_ptr<MemoryBlobData> bytes_;
};

}  // namespace dbengine
