// Opening input files that must be regular files without ever blocking: a FIFO, socket, device
// or folder given where a file is expected is refused at once instead of hanging the program.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace dbengine {

// Why an open failed: an errno-style code and its text.
struct OpenFailure {
  int osError = 0;
  std::string message;
};

// The message for anything that is not a regular file.
inline constexpr const char* kNotRegularFile = "not a regular file";

// Opens `path` with `flags` (O_RDONLY or O_RDWR; O_CLOEXEC and O_NOCTTY are added) and returns
// the descriptor, in blocking mode. The open itself never waits: it is done with O_NONBLOCK,
// and anything but a regular file is closed again. Returns -1 with `failure` filled otherwise:
// the OS error, or EISDIR (folder) / EINVAL (anything else) with kNotRegularFile.
int OpenRegularFile(const std::string& path, int flags, OpenFailure& failure);

// Reads all of the regular file `path` into `content` when it holds at most `maxBytes` bytes.
// Returns false with `reason` set ("not a regular file", the OS error's text, or "larger than
// N bytes") otherwise.
bool ReadRegularFile(const std::filesystem::path& path, std::string& content, std::string& reason,
                     uint64_t maxBytes = uint64_t{1} << 30);

}  // namespace dbengine
