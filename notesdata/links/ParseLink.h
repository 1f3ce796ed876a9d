// ParseLink: the parts of a link target stored in a document (the tag of a jump item), without
// following it. Qt-free, so the window, the search and qvt share one reading of link texts.
//
//   "#name"                          anchor in the shown document
//   "qvb://NOTE/ITEM"                item by notebook and item ID (the scheme may stand anywhere;
//                                    the six characters from its start are dropped)
//   "qvt://SEG/SEG/..."              segments, trimmed, empty ones dropped:
//        first segment naming a file  File (another reader file, or any file)
//        "A<n>" / "P<n>" / "N<n>"     AttachID / NoteID / ItemID
//        "B<d>name<d>"                Anchor between one delimiter character on each side
//        "{GUID}" ["#" anchor]        item by GUID, optionally with an anchor
//        anything else                ignored
//   anything else                    not recognised: a web address or a file for the shell
//
// A number that is not an integer or a malformed GUID is a conversion error: std::invalid_argument.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "notesdata/records/Guid.h"

namespace notesdata {

struct LinkParts {
  bool recognised = false;
  std::string File;  // UTF-8, empty when none
  int32_t AttachID = -1;
  int32_t NoteID = -1;
  int32_t ItemID = -1;
  std::optional<TGuid> GUID;
  std::string Anchor;  // UTF-8, empty when none
};

// Decides whether the first qvt:// segment names a file; the reader asks the file system
// (relative names against the current directory), an exporter may decide by the name alone.
using FileExistsCheck = std::function<bool(std::string_view name)>;

// `link` is UTF-8. Throws std::invalid_argument for a malformed number or GUID.
LinkParts ParseLink(std::string_view link, const FileExistsCheck& fileExists);

}  // namespace notesdata
