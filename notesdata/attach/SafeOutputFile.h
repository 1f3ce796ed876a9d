// The one way the program writes a file: the bytes go to a private temporary file in the target's
// folder, and only a complete, synced file is renamed over the target. A failure at any step
// removes the temporary file and leaves the target as it was; nothing is written through a
// symbolic link, and the name must be a plain entry of the chosen folder.
//
// Use:
//   notesdata::SafeOutputFile file("out/report.txt", notesdata::ExistingFile::kRefuse);
//   file.write(bytes);   // as often as needed (it is a ByteSink)
//   file.commit();       // without commit() the destructor throws the new bytes away
// or, for bytes already in memory, notesdata::WriteFileSafely(path, bytes, existing).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "notesdata/dm/ByteStream.h"

namespace notesdata {

// True for a name that denotes an entry of the folder itself: not empty, not "." or "..", and
// without "/", "\" (a folder separator of the books' origin) or NUL.
bool IsPlainFileName(std::string_view name);

// What to do when the name is taken by a regular file.
enum class ExistingFile { kReplace, kRefuse };

class SafeOutputFile : public ByteSink {
 public:
  // Prepares `name` (UTF-8) in `folder`. Everything that can be checked before any byte is
  // produced is checked here, so callers fail before they read their input. Throws ENotesError:
  // kUnsafeName for a name that is not plain or a symbolic link in its place; kAlreadyExists
  // when the name is taken and `existing` is kRefuse; kFileSystem when the folder cannot be
  // opened, the name is a folder or another file that is not a regular one, or the temporary
  // file cannot be created.
  SafeOutputFile(const std::filesystem::path& folder, std::string_view name,
                 ExistingFile existing = ExistingFile::kReplace);
  // The same for a path: its last component is the name, its parent (or ".") the folder.
  explicit SafeOutputFile(const std::filesystem::path& path, ExistingFile existing = ExistingFile::kReplace);
  // Removes the temporary file unless commit() succeeded.
  ~SafeOutputFile() override;
  SafeOutputFile(const SafeOutputFile&) = delete;
  SafeOutputFile& operator=(const SafeOutputFile&) = delete;

  // Throws ENotesError kFileSystem when the bytes cannot all be written.
  void write(std::span<const uint8_t> bytes) override;
  // Syncs and closes the new file and renames it over the target (refusing, with kRefuse, a
  // file that appeared there meanwhile). Throws ENotesError as the constructor does; after a
  // failure the target is unchanged and the temporary file is gone.
  void commit();

  // For writers of many files at once (an export): commit() leaves out its two fsync calls, and
  // the caller makes the whole batch durable with one syncfs() before declaring it complete.
  void deferSync() { deferSync_ = true; }

  // The target: folder / name.
  const std::filesystem::path& path() const { return path_; }

 private:
  void discard() noexcept;

  int dir_ = -1;
  int fd_ = -1;
  std::filesystem::path path_;
  std::string leaf_;
  std::string tempName_;
  ExistingFile existing_;
  unsigned mode_ = 0600;
  bool deferSync_ = false;
};

// Writes `bytes` as the whole new content of `path` through a SafeOutputFile.
void WriteFileSafely(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                     ExistingFile existing = ExistingFile::kReplace);

// Test hook: makes the next SafeOutputFile fail at the given step as if the system call had
// failed with EIO (kWrite: the first write). Reset with std::nullopt.
enum class SafeOutputStep { kCreate, kWrite, kSync, kClose, kRename };
void InjectSafeOutputFault(std::optional<SafeOutputStep> step);

}  // namespace notesdata
