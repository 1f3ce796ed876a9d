// Safe creation of attachment files: all name resolution happens relative to a descriptor of
// the folder, and the file itself is opened with O_EXCL | O_NOFOLLOW.
#include "notesdata/attach/SafeOutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "notesdata/records/NotesError.h"

namespace notesdata {
namespace {

[[noreturn]] void raiseOsError(const std::string& what, const std::filesystem::path& path, int error) {
  throw ENotesError(ENotesError::Kind::kFileSystem,
                    what + " \"" + path.string() + "\": " + std::strerror(error));
}

// Closes a descriptor at the end of a scope.
class FdGuard {
 public:
  explicit FdGuard(int fd) : fd_(fd) {}
  ~FdGuard() {
    if (fd_ >= 0) ::close(fd_);
  }
  FdGuard(const FdGuard&) = delete;
  FdGuard& operator=(const FdGuard&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of(std::string_view("/\\\0", 3)) == name.npos;
}

SafeOutputFile::SafeOutputFile(const std::filesystem::path& folder, std::string_view name,
                               ExistingFile existing)
    : path_(folder / std::string(IsPlainFileName(name) ? name : std::string_view("?"))) {
  if (!IsPlainFileName(name)) {
    throw ENotesError(ENotesError::Kind::kUnsafeName, "Not a plain file name: \"" + std::string(name) + "\"");
  }
  FdGuard dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) raiseOsError("Cannot open folder", folder, errno);

  std::string leaf(name);
  struct stat found {};
  if (::fstatat(dir.get(), leaf.c_str(), &found, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISLNK(found.st_mode)) {
      throw ENotesError(ENotesError::Kind::kUnsafeName,
                        "Refusing to write through a symbolic link: \"" + path_.string() + "\"");
    }
    if (!S_ISREG(found.st_mode)) raiseOsError("Cannot replace", path_, EISDIR);
    if (existing == ExistingFile::kRefuse) raiseOsError("Cannot create", path_, EEXIST);
    if (::unlinkat(dir.get(), leaf.c_str(), 0) != 0 && errno != ENOENT)
      raiseOsError("Cannot replace", path_, errno);
  } else if (errno != ENOENT) {
    raiseOsError("Cannot create", path_, errno);
  }

  // O_EXCL: if anything reappeared under the name since the unlink, fail instead of using it.
  fd_ = ::openat(dir.get(), leaf.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd_ < 0) raiseOsError("Cannot create", path_, errno);
}

SafeOutputFile::~SafeOutputFile() {
  if (fd_ >= 0) ::close(fd_);
}

void SafeOutputFile::write(std::span<const uint8_t> bytes) {
  if (fd_ < 0) raiseOsError("Cannot write", path_, EBADF);
  while (!bytes.empty()) {
    ssize_t done = ::write(fd_, bytes.data(), bytes.size());
    if (done < 0) {
      if (errno == EINTR) continue;
      raiseOsError("Cannot write", path_, errno);
    }
    bytes = bytes.subspan(static_cast<size_t>(done));
  }
}

void SafeOutputFile::close() {
  if (fd_ < 0) return;
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) raiseOsError("Cannot write", path_, errno);
}

}  // namespace notesdata
