// FileAccess over an operating-system file: pread/pwrite and fcntl record locks.
#pragma once

#include <string>

#include "dbengine/base/FileAccess.h"

namespace dbengine {

class DiskFile : public FileAccess {
 public:
  enum class Access { ReadOnly, ReadWrite };

  // Opens an existing file. Returns nullptr and fills `error` when the OS refuses.
  static std::unique_ptr<DiskFile> open(const std::string& path, Access access, IoResult& error);
  ~DiskFile() override;

  DiskFile(const DiskFile&) = delete;
  DiskFile& operator=(const DiskFile&) = delete;

  IoResult readAt(uint64_t position, void* buffer, size_t count) override;
  IoResult writeAt(uint64_t position, const void* buffer, size_t count) override;
  int64_t size() override;
  bool lockByte(uint64_t position) override;
  bool unlockByte(uint64_t position) override;
  bool isRegionLocked(uint64_t position, uint64_t count) override;

  const std::string& path() const { return path_; }

 private:
  DiskFile(int fd, std::string path, Access access) : fd_(fd), path_(std::move(path)), access_(access) {}

  int fd_;
  std::string path_;
  Access access_;
};

}  // namespace dbengine
