// The storage interface under the engine: positioned reads and writes and one-byte locks.
// Disk, in-memory and fault-injecting implementations make every reader testable on
// damaged and failing storage.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace dbengine {

// Outcome of one storage call. A short read without an OS error is still ok.
struct IoResult {
  bool ok = true;
  size_t bytes = 0;       // bytes transferred
  int osError = 0;        // errno-style code when !ok
  std::string osMessage;  // its text when !ok
};

class FileAccess {
 public:
  virtual ~FileAccess() = default;

  virtual IoResult readAt(uint64_t position, void* buffer, size_t count) = 0;
  virtual IoResult writeAt(uint64_t position, const void* buffer, size_t count) = 0;
  virtual int64_t size() = 0;

  // One-byte advisory locks at absolute file positions. Implementations without real locks
  // may succeed without doing anything (a single reader that only reads needs none).
  virtual bool lockByte(uint64_t position) = 0;
  virtual bool unlockByte(uint64_t position) = 0;
  virtual bool isRegionLocked(uint64_t position, uint64_t count) = 0;
};

}  // namespace dbengine
