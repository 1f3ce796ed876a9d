// Creating the export folder and its files.
#include "export/ExportOutput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace qvexport {
namespace {

namespace fs = std::filesystem;

// Takes the error number from the caller, which must save errno before any call that could change
// it.
[[noreturn]] void raise(const std::string& what, const fs::path& path, int error) {
  throw std::runtime_error(what + " " + path.string() + ": " + std::strerror(error));
}

constexpr char kMarkerText[] =
    "This export is not complete.\n"
    "It was interrupted, or some content could not be exported. Do not rely on this folder as a full\n"
    "copy of the book; run qvt export again into a new folder.\n";

}  // namespace

ExportOutput::ExportOutput(fs::path root) : root_(std::move(root)) {
  if (root_.empty()) throw std::runtime_error("the output folder is empty");
  struct stat found {};
  // lstat sees a symbolic link itself instead of the folder it points to, so a link is refused
  // rather than followed.
  if (::lstat(root_.c_str(), &found) == 0) {
    if (S_ISLNK(found.st_mode))
      throw std::runtime_error("refusing to export into the symbolic link " + root_.string());
    if (!S_ISDIR(found.st_mode)) throw std::runtime_error(root_.string() + " exists and is not a folder");
    std::error_code error;
    // An error while listing the folder counts as not empty.
    if (!fs::is_empty(root_, error) || error)
      throw std::runtime_error(root_.string() + " is not empty; export into a new or empty folder");
  } else {
    // Any failure other than a missing path is reported with its own error.
    if (errno != ENOENT) raise("cannot use", root_, errno);
    if (root_.has_parent_path()) {
      std::error_code error;
      fs::create_directories(root_.parent_path(), error);
      if (error)
        throw std::runtime_error("cannot create " + root_.parent_path().string() + ": " + error.message());
    }
    // The root itself is made with mkdir, which fails if the path came into being after the check,
    // so an existing folder is never taken over.
    if (::mkdir(root_.c_str(), 0777) != 0) raise("cannot create", root_, errno);
  }
  writeMarker(kMarkerText);
}

void ExportOutput::makeFolder(const std::string& relative) {
  const fs::path path = root_ / relative;
  // mkdir fails on an existing path, so each folder is created exactly once.
  if (::mkdir(path.c_str(), 0777) != 0) raise("cannot create", path, errno);
}

std::unique_ptr<notesdata::SafeOutputFile> ExportOutput::createFile(const std::string& relative,
                                                                    const std::string& name) {
  // An empty relative path means the root itself; kRefuse keeps an existing file from being
  // overwritten.
  auto file = std::make_unique<notesdata::SafeOutputFile>(relative.empty() ? root_ : root_ / relative, name,
                                                          notesdata::ExistingFile::kRefuse);
  // One sync of the whole export at the end instead of two per file.
  file->deferSync();
  return file;
}

void ExportOutput::writeFile(const std::string& relative, const std::string& name, std::string_view bytes) {
  auto file = createFile(relative, name);
  file->write({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
  file->commit();
}

void ExportOutput::writeMarker(std::string_view text) {
  // Synced at once: the marker must be on disk before anything it warns about.
  notesdata::SafeOutputFile file(root_, kIncompleteMarker, notesdata::ExistingFile::kReplace);
  file.write({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
  file.commit();
}

void ExportOutput::finish(bool complete, const std::string& problems) {
  // Everything written must be on disk before the marker goes.
  const int root = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (root < 0 || ::syncfs(root) != 0) {
    // errno is saved before close can change it.
    const int error = errno;
    if (root >= 0) ::close(root);
    raise("cannot sync", root_, error);
  }
  ::close(root);
  if (!complete) {
    // The marker stays, rewritten with the problem list appended to the warning.
    writeMarker(std::string(kMarkerText) + "\nProblems:\n" + problems);
    return;
  }
  const fs::path marker = root_ / kIncompleteMarker;
  // A marker that is already gone is not an error.
  if (::unlink(marker.c_str()) != 0 && errno != ENOENT) raise("cannot remove", marker, errno);
}

}  // namespace qvexport
