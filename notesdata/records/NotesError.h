// The data layer's own failures (attachment inflating, file creation). Engine failures stay
// dbengine::EABSException and pass through unchanged.
#pragma once

#include <stdexcept>
#include <string>

namespace notesdata {

class ENotesError : public std::runtime_error {
 public:
  enum class Kind {
    kDecompression,  // the packed data is not a valid zlib stream; the message is zlib's
    kFileSystem,     // a file could not be created or written; the message names the cause
    kUnsafeName,     // a file name that would leave the chosen folder or is not a plain name
    kAlreadyExists,  // an output file exists and was not to be replaced
  };

  ENotesError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}

  Kind kind() const noexcept { return kind_; }

 private:
  Kind kind_;
};

}  // namespace notesdata
