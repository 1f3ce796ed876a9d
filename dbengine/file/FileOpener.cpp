// Disk and in-memory openers.
#include "dbengine/file/FileOpener.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "dbengine/base/DiskFile.h"
#include "dbengine/base/MemoryFile.h"

namespace dbengine {

FileOpener& FileOpener::disk() {
  // A function-local static: one DiskFileOpener is built on first use and shared by every caller.
  static DiskFileOpener opener;
  return opener;
}

std::unique_ptr<FileAccess> DiskFileOpener::open(const std::string& name, TABSAccessMode access,
                                                 TABSShareMode, IoResult& error) {
  // The share mode is ignored here; only the access mode selects DiskFile's mode, and
  // DiskFile::open fills error on failure.
  const auto mode =
      access == TABSAccessMode::amReadOnly ? DiskFile::Access::ReadOnly : DiskFile::Access::ReadWrite;
  return DiskFile::open(name, mode, error);
}

bool DiskFileOpener::exists(const std::string& name) {
  struct stat info {};
  // Any stat failure reports the file as absent, not only a missing name.
  return ::stat(name.c_str(), &info) == 0;
}

bool DiskFileOpener::hasReadOnlyAttribute(const std::string& name) {
  // True only when the write check fails with EACCES; a missing file (ENOENT) gives false.
  return ::access(name.c_str(), W_OK) != 0 && errno == EACCES;
}

void MemoryFileOpener::add(const std::string& name, Factory factory, bool readOnlyAttribute) {
  entries_[name] = Entry{std::move(factory), readOnlyAttribute};
}

void MemoryFileOpener::addBytes(const std::string& name, std::vector<uint8_t> bytes, bool readOnlyAttribute) {
  // The bytes are moved into one shared immutable vector that every later open's factory call
  // reads from.
  auto shared = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
  add(
      name,
      [shared](TABSAccessMode access) {
        return std::make_unique<MemoryFile>(*shared, access == TABSAccessMode::amReadOnly);
      },
      readOnlyAttribute);
}

std::unique_ptr<FileAccess> MemoryFileOpener::open(const std::string& name, TABSAccessMode access,
                                                   TABSShareMode, IoResult& error) {
  // Counts every attempt, refused ones included, so tests can see reopens.
  ++opens_;
  auto it = entries_.find(name);
  std::unique_ptr<FileAccess> file;
  // A read-write open of a name marked read-only is refused without calling the factory; read-only
  // opens still go through.
  if (it != entries_.end() && !(it->second.readOnlyAttribute && access == TABSAccessMode::amReadWrite)) {
    file = it->second.factory(access);
  }
  if (!file) {
    error.ok = false;
    // An unknown name reports ENOENT. A refused read-write open or a factory returning nullptr
    // reports EACCES.
    error.osError = it == entries_.end() ? ENOENT : EACCES;
    error.osMessage = std::strerror(error.osError);
  }
  return file;
}

bool MemoryFileOpener::hasReadOnlyAttribute(const std::string& name) {
  auto it = entries_.find(name);
  // Unknown names are not read-only.
  return it != entries_.end() && it->second.readOnlyAttribute;
}

}  // namespace dbengine
