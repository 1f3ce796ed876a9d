// Non-blocking open of regular files: O_NONBLOCK for the open, fstat, then blocking mode again.
#include "dbengine/base/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace dbengine {

int OpenRegularFile(const std::string& path, int flags, OpenFailure& failure) {
  struct stat info {};
  // With O_NONBLOCK, opening a FIFO that has no writer returns at once instead of waiting for one.
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    // Saved because the stat call below may overwrite errno.
    const int error = errno;
    // A socket (ENXIO) or a folder opened for writing (EISDIR) fails in open itself.
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
      // The path is classified so that a non-regular file gets the same EISDIR or EINVAL answer as
      // the fstat check below.
      failure = {S_ISDIR(info.st_mode) ? EISDIR : EINVAL, kNotRegularFile};
    } else {
      failure = {error, std::strerror(error)};
    }
    return -1;
  }
  // fstat describes the object the descriptor actually refers to, not whatever the path names now.
  if (::fstat(fd, &info) != 0) {
    failure = {errno, std::strerror(errno)};
    ::close(fd);
    return -1;
  }
  if (!S_ISREG(info.st_mode)) {
    failure = {S_ISDIR(info.st_mode) ? EISDIR : EINVAL, kNotRegularFile};
    ::close(fd);
    return -1;
  }
  // Clears O_NONBLOCK again, so later reads and writes on the descriptor block as usual.
  const int status = ::fcntl(fd, F_GETFL);
  if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
    failure = {errno, std::strerror(errno)};
    ::close(fd);
    return -1;
  }
  return fd;
}

bool ReadRegularFile(const std::filesystem::path& path, std::string& content, std::string& reason,
                     uint64_t maxBytes) {
  OpenFailure failure;
  const int fd = OpenRegularFile(path.string(), O_RDONLY, failure);
  if (fd < 0) {
    reason = failure.message;
    return false;
  }
  content.clear();
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    // A read interrupted by a signal is retried.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      reason = std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (got == 0) break;
    // Written as a subtraction so it cannot overflow; content.size() never exceeds maxBytes
    // because every append is checked first. With maxBytes 100, 90 bytes held and 20 read, 20 > 10
    // refuses the file.
    if (static_cast<uint64_t>(got) > maxBytes - content.size()) {
      reason = "larger than " + std::to_string(maxBytes) + " bytes";
      ::close(fd);
      return false;
    }
    content.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  return true;
}

}  // namespace dbengine
