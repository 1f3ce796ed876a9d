// File names for exported notebooks, items and attachments: made from captions, safe on every
// common file system, unique within their folder and stable (the same book in the same order
// gives the same names).
//
// A safe name has no folder separators, control characters or characters Windows refuses
// (< > : " / \ | ? *), does not start with a dot or end with a dot or space, is not a device
// name reserved on Windows (CON, NUL, COM1, LPT1, ... also with an extension), and holds at most
// kMaxNameBytes bytes of UTF-8 cut at a character boundary.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>

namespace qvexport {

constexpr size_t kMaxNameBytes = 100;

// `text` with the ASCII letters in lower case (names, schemes and font names compare so).
std::string LowerAscii(std::string_view text);

// `text` (UTF-8) made safe; "untitled" when nothing is left.
std::string SafeName(std::string_view text);

// Hands out names unique within one folder, compared without regard to ASCII case (the folder
// may land on a case-insensitive file system): the second "Notes" becomes "Notes-2".
class NameAllocator {
 public:
  // Marks a name as taken (for files the exporter itself writes there).
  void reserve(std::string_view name);
  // A unique safe name for `text` + `extension` (extension with its dot, or empty); the
  // extension stays intact when the stem is shortened or numbered.
  std::string allocate(std::string_view text, std::string_view extension = {});
  // A unique safe name for a file name such as an attachment's: numbered before its extension
  // ("notes.txt", "notes-2.txt").
  std::string allocateFile(std::string_view fileName);
  // The same for a stem that later gets several extensions: unique when each of
  // `extensions` is appended. Returns the stem.
  std::string allocateStem(std::string_view text, std::initializer_list<std::string_view> extensions);

 private:
  bool isFree(const std::string& name) const;
  std::set<std::string> taken_;  // lower-cased
};

// An id for an anchor name that is valid in HTML and needs no escaping in a URL fragment: an
// injective encoding, letters, digits and "-" kept, every other byte as "_XX".
std::string AnchorId(std::string_view name);

// A relative URL path component: bytes outside unreserved characters percent-encoded.
std::string UrlPathEscape(std::string_view path);

}  // namespace qvexport
