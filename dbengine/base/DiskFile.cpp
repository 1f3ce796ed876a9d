// POSIX implementation of FileAccess.
#include "dbengine/base/DiskFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "dbengine/base/RegularFile.h"

namespace dbengine {

namespace {

IoResult failure(int error) {
  IoResult result;
  result.ok = false;
  result.osError = error;
  result.osMessage = std::strerror(error);
  return result;
}

// Record locks need a descriptor opened for the matching access: a read lock on a read-only
// file, a write lock otherwise. Either way it excludes other processes' write locks.
bool setLock(int fd, short type, uint64_t position, uint64_t count) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = static_cast<off_t>(position);
  lock.l_len = static_cast<off_t>(count);
  return fcntl(fd, F_SETLK, &lock) == 0;
}

}  // namespace

std::unique_ptr<DiskFile> DiskFile::open(const std::string& path, Access access, IoResult& error) {
  // Never blocks on a FIFO or device: anything but a regular file is refused before use.
  OpenFailure failure;
  const int fd = OpenRegularFile(path, access == Access::ReadOnly ? O_RDONLY : O_RDWR, failure);
  if (fd < 0) {
    error.ok = false;
    error.osError = failure.osError;
    error.osMessage = failure.message;
    return nullptr;
  }
  return std::unique_ptr<DiskFile>(new DiskFile(fd, path, access));
}

DiskFile::~DiskFile() { ::close(fd_); }

IoResult DiskFile::readAt(uint64_t position, void* buffer, size_t count) {
  IoResult result;
  auto* out = static_cast<char*>(buffer);
  while (result.bytes < count) {
    const ssize_t n =
        ::pread(fd_, out + result.bytes, count - result.bytes, static_cast<off_t>(position + result.bytes));
    if (n < 0) {
      if (errno == EINTR) continue;
      return failure(errno);
    }
    if (n == 0) break;  // end of file: a short read
    result.bytes += static_cast<size_t>(n);
  }
  return result;
}

IoResult DiskFile::writeAt(uint64_t position, const void* buffer, size_t count) {
  IoResult result;
  const auto* in = static_cast<const char*>(buffer);
  while (result.bytes < count) {
    const ssize_t n =
        ::pwrite(fd_, in + result.bytes, count - result.bytes, static_cast<off_t>(position + result.bytes));
    if (n < 0) {
      if (errno == EINTR) continue;
      return failure(errno);
    }
    result.bytes += static_cast<size_t>(n);
  }
  return result;
}

int64_t DiskFile::size() {
  struct stat info {};
  if (fstat(fd_, &info) != 0) return -1;
  return info.st_size;
}

bool DiskFile::lockByte(uint64_t position) {
  return setLock(fd_, access_ == Access::ReadOnly ? F_RDLCK : F_WRLCK, position, 1);
}

bool DiskFile::unlockByte(uint64_t position) { return setLock(fd_, F_UNLCK, position, 1); }

bool DiskFile::isRegionLocked(uint64_t position, uint64_t count) {
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  probe.l_start = static_cast<off_t>(position);
  probe.l_len = static_cast<off_t>(count);
  if (fcntl(fd_, F_GETLK, &probe) != 0) return false;
  return probe.l_type != F_UNLCK;
}

}  // namespace dbengine
