// How the engine reaches a database file by name: the disk, or named in-memory images for
// tests and fuzzers. Also the access and share modes a file is opened with.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "dbengine/base/FileAccess.h"

namespace dbengine {

enum class TABSAccessMode : int { amReadOnly = 0, amReadWrite = 1 };
enum class TABSShareMode : int { smExclusive = 0, smShareDenyNone = 1, smShareDenyWrite = 2 };

class FileOpener {
 public:
  virtual ~FileOpener() = default;

  // Opens an existing file; returns nullptr and fills `error` when that is refused.
  virtual std::unique_ptr<FileAccess> open(const std::string& name, TABSAccessMode access,
                                           TABSShareMode share, IoResult& error) = 0;
  virtual bool exists(const std::string& name) = 0;
  // The file's read-only attribute (on POSIX: no write permission for us).
  virtual bool hasReadOnlyAttribute(const std::string& name) = 0;

  // The process-wide disk opener.
  static FileOpener& disk();
};

// Files on disk through DiskFile. POSIX has no mandatory share modes: they are accepted and
// validated, and exclusion between processes rests on the one-byte locks, as in the engine.
class DiskFileOpener : public FileOpener {
 public:
  std::unique_ptr<FileAccess> open(const std::string& name, TABSAccessMode access, TABSShareMode share,
                                   IoResult& error) override;
  bool exists(const std::string& name) override;
  bool hasReadOnlyAttribute(const std::string& name) override;
};

// Named images made by factories, so every open (and every reopen) gets a fresh FileAccess,
// which may be a MemoryFile or a FaultyFile around one. Not thread-safe.
class MemoryFileOpener : public FileOpener {
 public:
  using Factory = std::function<std::unique_ptr<FileAccess>(TABSAccessMode)>;

  // `readOnlyAttribute` makes the name look read-only; a factory may return nullptr to refuse.
  void add(const std::string& name, Factory factory, bool readOnlyAttribute = false);
  // Shortcut: a MemoryFile over a copy of `bytes` (writable unless opened read-only).
  void addBytes(const std::string& name, std::vector<uint8_t> bytes, bool readOnlyAttribute = false);

  std::unique_ptr<FileAccess> open(const std::string& name, TABSAccessMode access, TABSShareMode share,
                                   IoResult& error) override;
  bool exists(const std::string& name) override { return entries_.count(name) != 0; }
  bool hasReadOnlyAttribute(const std::string& name) override;

  int openCount() const { return opens_; }

 private:
  struct Entry {
    Factory factory;
    bool readOnlyAttribute = false;
  };
  std::map<std::string, Entry> entries_;
  int opens_ = 0;
};

}  // namespace dbengine
