// A file created for writing directly inside a chosen folder, never anywhere else: the name
// must be a plain file name, a symbolic link in its place is refused rather than followed, and
// an existing file is replaced by a new one (unlinked, then created exclusively) so that a
// planted hard link cannot carry the bytes to another place either.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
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
  // Creates `name` (UTF-8) in `folder`, replacing a regular file of that name unless told to
  // refuse. Throws ENotesError: kUnsafeName for a name that is not plain or a symbolic link in
  // its place, kFileSystem when the folder cannot be opened, the name is taken and may not be
  // replaced, or the file cannot be created.
  SafeOutputFile(const std::filesystem::path& folder, std::string_view name,
                 ExistingFile existing = ExistingFile::kReplace);
  ~SafeOutputFile() override;
  SafeOutputFile(const SafeOutputFile&) = delete;
  SafeOutputFile& operator=(const SafeOutputFile&) = delete;

  // Throws ENotesError kFileSystem when the bytes cannot all be written.
  void write(std::span<const uint8_t> bytes) override;
  // Closes the file and reports a failure of the close; the destructor closes silently.
  void close();

  const std::filesystem::path& path() const { return path_; }

 private:
  int fd_ = -1;
  std::filesystem::path path_;
};

}  // namespace notesdata
