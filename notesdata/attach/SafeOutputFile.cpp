// Atomic replacement of output files: every name is resolved relative to a descriptor of the
// folder, the temporary file is created with O_EXCL | O_NOFOLLOW and mode 0600 under a random
// name, and the target changes only through the final rename.
#include "notesdata/attach/SafeOutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>

#include "notesdata/records/NotesError.h"

namespace notesdata {
namespace {

std::atomic<int> injectedFault{-1};

// True when the test hook asks this step to fail; the hook fires once.
bool faultAt(SafeOutputStep step) {
  int expected = static_cast<int>(step);
  if (!injectedFault.compare_exchange_strong(expected, -1)) return false;
  errno = EIO;
  return true;
}

[[noreturn]] void raiseOsError(const std::string& what, const std::filesystem::path& path, int error) {
  throw ENotesError(ENotesError::Kind::kFileSystem,
                    what + " \"" + path.string() + "\": " + std::strerror(error));
}

// Checks what occupies the target's name: nothing, or a regular file that may be replaced.
// Returns the permission bits of the file found, if any.
std::optional<unsigned> checkTarget(int dir, const std::string& leaf, const std::filesystem::path& path,
                                    ExistingFile existing) {
  struct stat found {};
  if (::fstatat(dir, leaf.c_str(), &found, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return std::nullopt;
    raiseOsError("Cannot create", path, errno);
  }
  if (S_ISLNK(found.st_mode)) {
    throw ENotesError(ENotesError::Kind::kUnsafeName,
                      "Refusing to write through a symbolic link: \"" + path.string() + "\"");
  }
  if (S_ISDIR(found.st_mode)) {
    throw ENotesError(ENotesError::Kind::kFileSystem, "\"" + path.string() + "\" is a folder; name a file");
  }
  if (!S_ISREG(found.st_mode)) {
    throw ENotesError(ENotesError::Kind::kFileSystem, "\"" + path.string() + "\" is not a regular file");
  }
  if (existing == ExistingFile::kRefuse) {
    throw ENotesError(ENotesError::Kind::kAlreadyExists, "\"" + path.string() + "\" already exists");
  }
  return found.st_mode & 07777;
}

// The permissions a new file gets from open(0666): the process umask, read without changing it.
unsigned newFileMode() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    unsigned mask = 0;
    if (std::sscanf(line.c_str(), "Umask: %o", &mask) == 1) return 0666 & ~mask;
  }
  return 0600;
}

std::string randomSuffix() {
  static thread_local std::mt19937_64 generator{std::random_device{}()};
  static constexpr char kDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string suffix(12, 'x');
  for (char& c : suffix) c = kDigits[generator() % (sizeof(kDigits) - 1)];
  return suffix;
}

}  // namespace

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of(std::string_view("/\\\0", 3)) == name.npos;
}

SafeOutputFile::SafeOutputFile(const std::filesystem::path& folder, std::string_view name,
                               ExistingFile existing)
    : path_(folder / std::string(IsPlainFileName(name) ? name : std::string_view("?"))),
      leaf_(name),
      existing_(existing) {
  if (!IsPlainFileName(name)) {
    throw ENotesError(ENotesError::Kind::kUnsafeName, "Not a plain file name: \"" + std::string(name) + "\"");
  }
  dir_ = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_ < 0) raiseOsError("Cannot open folder", folder, errno);
  try {
    const std::optional<unsigned> oldMode = checkTarget(dir_, leaf_, path_, existing_);
    mode_ = oldMode ? *oldMode : newFileMode();
    // The leading dot keeps the file out of plain listings; the random part makes it unguessable.
    for (int attempt = 0; fd_ < 0; ++attempt) {
      tempName_ = "." + leaf_.substr(0, 200) + "." + randomSuffix() + ".tmp";
      fd_ =
          faultAt(SafeOutputStep::kCreate)
              ? -1
              : ::openat(dir_, tempName_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
      if (fd_ < 0 && (errno != EEXIST || attempt == 100)) {
        tempName_.clear();
        raiseOsError("Cannot create", path_, errno);
      }
    }
  } catch (...) {
    discard();
    throw;
  }
}

SafeOutputFile::SafeOutputFile(const std::filesystem::path& path, ExistingFile existing)
    : SafeOutputFile(path.has_parent_path() ? path.parent_path() : std::filesystem::path("."),
                     path.filename().string(), existing) {
  path_ = path;
}

SafeOutputFile::~SafeOutputFile() { discard(); }

void SafeOutputFile::discard() noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!tempName_.empty() && dir_ >= 0) ::unlinkat(dir_, tempName_.c_str(), 0);
  tempName_.clear();
  if (dir_ >= 0) ::close(dir_);
  dir_ = -1;
}

void SafeOutputFile::write(std::span<const uint8_t> bytes) {
  if (fd_ < 0) raiseOsError("Cannot write", path_, EBADF);
  while (!bytes.empty()) {
    ssize_t done = faultAt(SafeOutputStep::kWrite) ? -1 : ::write(fd_, bytes.data(), bytes.size());
    if (done < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      discard();
      raiseOsError("Cannot write", path_, error);
    }
    bytes = bytes.subspan(static_cast<size_t>(done));
  }
}

void SafeOutputFile::commit() {
  if (fd_ < 0) raiseOsError("Cannot write", path_, EBADF);
  try {
    if (::fchmod(fd_, mode_) != 0) raiseOsError("Cannot write", path_, errno);
    if (faultAt(SafeOutputStep::kSync) || (!deferSync_ && ::fsync(fd_) != 0))
      raiseOsError("Cannot write", path_, errno);
    const int fd = fd_;
    fd_ = -1;
    if (faultAt(SafeOutputStep::kClose)) {
      ::close(fd);
      raiseOsError("Cannot write", path_, EIO);
    }
    if (::close(fd) != 0) raiseOsError("Cannot write", path_, errno);
    // The name may have changed hands while the bytes were produced: check it again.
    checkTarget(dir_, leaf_, path_, existing_);
    if (faultAt(SafeOutputStep::kRename)) raiseOsError("Cannot replace", path_, errno);
    if (existing_ == ExistingFile::kReplace) {
      if (::renameat(dir_, tempName_.c_str(), dir_, leaf_.c_str()) != 0)
        raiseOsError("Cannot replace", path_, errno);
    } else {
      // Never replaces a file that appeared meanwhile; where the file system cannot rename that
      // way, a hard link does the same (it fails when the name exists).
      bool linked = false;
      int rc = ::renameat2(dir_, tempName_.c_str(), dir_, leaf_.c_str(), RENAME_NOREPLACE);
      if (rc != 0 && errno == EINVAL) {
        rc = ::linkat(dir_, tempName_.c_str(), dir_, leaf_.c_str(), 0);
        linked = rc == 0;
      }
      if (rc != 0) {
        if (errno == EEXIST) {
          throw ENotesError(ENotesError::Kind::kAlreadyExists, "\"" + path_.string() + "\" already exists");
        }
        raiseOsError("Cannot create", path_, errno);
      }
      if (linked) ::unlinkat(dir_, tempName_.c_str(), 0);
    }
    tempName_.clear();
    // The rename is durable once the folder is synced; the new file is in place either way.
    if (!deferSync_) ::fsync(dir_);
  } catch (...) {
    discard();
    throw;
  }
  discard();
}

void WriteFileSafely(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                     ExistingFile existing) {
  SafeOutputFile file(path, existing);
  file.write(bytes);
  file.commit();
}

void InjectSafeOutputFault(std::optional<SafeOutputStep> step) {
  injectedFault = step ? static_cast<int>(*step) : -1;
}

}  // namespace notesdata
