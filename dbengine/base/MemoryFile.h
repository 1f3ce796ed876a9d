// FileAccess over a byte vector, with one-byte locks kept in a set. Used by tests and fuzzers.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "dbengine/base/FileAccess.h"

namespace dbengine {

// Tests can build it from prepared bytes, or mark it read-only to see writes refused.
class MemoryFile : public FileAccess {
 public:
  explicit MemoryFile(std::vector<uint8_t> bytes = {}, bool readOnly = false)
      : bytes_(std::move(bytes)), readOnly_(readOnly) {}

  IoResult readAt(uint64_t position, void* buffer, size_t count) override;
  IoResult writeAt(uint64_t position, const void* buffer, size_t count) override;
  int64_t size() override { return static_cast<int64_t>(bytes_.size()); }
  // Locks are not counted: locking a byte that is already locked returns false, whoever asked.
  bool lockByte(uint64_t position) override { return locks_.insert(position).second; }
  // Returns false when the byte was not locked.
  bool unlockByte(uint64_t position) override { return locks_.erase(position) == 1; }
  bool isRegionLocked(uint64_t position, uint64_t count) override;

  const std::vector<uint8_t>& bytes() const { return bytes_; }
  // Lets a test change or inspect the content directly, bypassing readOnly_.
  std::vector<uint8_t>& bytes() { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
  bool readOnly_;
  // Ordered, so isRegionLocked finds the first lock at or after a position with one lower_bound.
  std::set<uint64_t> locks_;
};

}  // namespace dbengine
