// The export folder and everything written into it. The folder must be new or empty; every
// file and folder is created inside it, never through a symbolic link and never over an
// existing file (files through notesdata::SafeOutputFile, which refuses both and puts each file
// in place complete or not at all).
//
// While an export runs, the folder holds kIncompleteMarker; it is removed only when everything
// was written, so a half-written or failed export never looks complete.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "notesdata/attach/SafeOutputFile.h"

namespace qvexport {

inline constexpr char kIncompleteMarker[] = "EXPORT-INCOMPLETE.txt";

class ExportOutput {
 public:
  // Creates `root` (and missing parents) or checks that it is an empty folder and not a
  // symbolic link; then writes the marker. std::runtime_error when it cannot.
  explicit ExportOutput(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }

  // Creates the folder `relative` ("A" or "A/B", made of names from NameAllocator); it must not
  // exist yet. std::runtime_error on failure.
  void makeFolder(const std::string& relative);
  // A new file `name` in folder `relative` ("" for the root); it appears on commit(). Throws
  // ENotesError (see SafeOutputFile) when it exists, is a link or cannot be created.
  std::unique_ptr<notesdata::SafeOutputFile> createFile(const std::string& relative, const std::string& name);
  void writeFile(const std::string& relative, const std::string& name, std::string_view bytes);

  // Syncs everything written, then removes the marker when `complete`, or replaces it by one
  // that lists `problems`.
  void finish(bool complete, const std::string& problems);

 private:
  void writeMarker(std::string_view text);

  std::filesystem::path root_;
};

}  // namespace qvexport
