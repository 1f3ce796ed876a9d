// Link targets inside item documents: a link is a document item whose tag holds one of these
// texts (UTF-8), and ParseLink splits it into its parts. Qt-free; used by the reader's jump
// handler, by `qvt links` / `qvt check` and by the exporters.
//
// Recognised forms (the scheme is found case-insensitively):
//   "#" NAME                       anchor NAME in the shown document
//   "qvb://" NOTE "/" ITEM         item ITEM of notebook NOTE (decimal IDs)
//   "qvt://" SEG "/" SEG ...       segments, trimmed, empty ones dropped:
//       first segment naming an existing file   File (another reader file)
//       "A" N    attachment N        "P" N   notebook N        "N" N   item N
//       "B" d NAME d                 anchor NAME between two delimiter characters
//       "{" GUID "}" ["#" NAME]      item by GUID in registry form, optional anchor
//       anything else                ignored
// Anything else is not recognised and is handed to the system as it stands.
//
// Both schemes drop the first six characters of the link wherever "qvb://" or "qvt://" was
// found, as the writer of these links always puts the scheme first.
//
// On this platform absolute paths contain "/" themselves, so a qvt:// link whose remainder
// starts with "/" takes the longest leading run of segments that names an existing file as
// File (e.g. "qvt:///home/ann/notes.qvt/{GUID}"); the segments after it are read as above.
// When no prefix exists, the longest one ending in ".exe" or ".qvt" is File all the same (a
// link into a book missing here), so its segments are not taken for this book's items.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "notesdata/records/Guid.h"

namespace notesdata {

struct TLinkParts {
  std::string File;  // empty when none; may name a missing file (see above)
  int32_t AttachID = -1;
  int32_t NoteID = -1;
  int32_t ItemID = -1;
  TGuid Guid;          // null when none
  std::string Anchor;  // empty when none
};

struct TParsedLink {
  bool Recognised = false;  // one of the forms above
  // Set when a recognised link holds a malformed number or GUID: the link does nothing and
  // the reader shows this text. The parts read before the fault are kept but must not be used.
  std::string Error;
  TLinkParts Parts;
  bool ItemScheme = false;  // the qvb:// form
  char FailedSegment = 0;   // first character of the qvt:// segment holding the fault

  bool ok() const { return Recognised && Error.empty(); }
};

// Tells whether a (possibly relative) path names an existing regular file. Relative names
// resolve against the process's current directory.
using FileExistsFn = std::function<bool(const std::string& path)>;
bool FileExistsOnDisk(const std::string& path);

TParsedLink ParseLink(std::string_view link, const FileExistsFn& fileExists = FileExistsOnDisk);

}  // namespace notesdata
