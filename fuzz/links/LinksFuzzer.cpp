// Fuzzes ParseLink over arbitrary link texts from documents. The file system is replaced by a
// rule on the name (paths of an odd length "exist"), so that the search for the longest existing
// path prefix runs without touching the disk.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "notesdata/links/ParseLink.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view link(reinterpret_cast<const char*>(data), size);
  const auto exists = [](const std::string& path) { return path.size() % 2 == 1; };
  const notesdata::TParsedLink parsed = notesdata::ParseLink(link, exists);
  // A fault never comes with a usable result, and nothing outside the text is invented.
  if (!parsed.Recognised && !parsed.Error.empty()) std::abort();
  if (parsed.Parts.File.size() > link.size() || parsed.Parts.Anchor.size() > link.size()) std::abort();
  return 0;
}
