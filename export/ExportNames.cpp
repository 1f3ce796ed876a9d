// Safe, unique file names for the export.
#include "export/ExportNames.h"

#include <array>
#include <cstdio>

namespace qvexport {

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  // Only bytes A to Z change, so UTF-8 sequences pass through untouched.
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

namespace {

bool isRefused(unsigned char c) {
  // Bytes of 0x80 and above are not refused, so non-ASCII UTF-8 text stays as it is.
  return c < 0x20 || c == 0x7F ||
         std::string_view("<>:\"/\\|?*").find(static_cast<char>(c)) != std::string_view::npos;
}

// Device names Windows reserves, also when followed by an extension.
bool isReservedDeviceName(std::string_view name) {
  static constexpr std::array<std::string_view, 22> kDevices{
      "con",  "prn",  "aux",  "nul",  "com1", "com2", "com3", "com4", "com5", "com6", "com7",
      "com8", "com9", "lpt1", "lpt2", "lpt3", "lpt4", "lpt5", "lpt6", "lpt7", "lpt8", "lpt9"};
  // Only the part before the first dot counts, lower-cased with trailing spaces dropped: "Con
  // .txt" gives "con" and is reserved.
  const std::string base = LowerAscii(name.substr(0, name.find('.')));
  std::string_view trimmed = base;
  while (!trimmed.empty() && trimmed.back() == ' ') trimmed.remove_suffix(1);
  for (std::string_view device : kDevices)
    if (trimmed == device) return true;
  return false;
}

// Cuts `text` to at most `limit` bytes without splitting a UTF-8 sequence.
std::string cutUtf8(std::string text, size_t limit) {
  if (text.size() <= limit) return text;
  size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

std::string trimEnds(std::string text) {
  while (!text.empty() && (text.back() == '.' || text.back() == ' ')) text.pop_back();
  size_t start = 0;
  while (start < text.size() && (text[start] == '.' || text[start] == ' ')) ++start;
  return text.substr(start);
}

}  // namespace

std::string SafeName(std::string_view text) {
  std::string name;
  name.reserve(text.size());
  // Refused bytes become "_", the result is cut to the limit and only then trimmed, so a cut that
  // leaves a trailing dot or space still ends well. Example: "a/b?." gives "a_b_".
  for (char c : text) name += isRefused(static_cast<unsigned char>(c)) ? '_' : c;
  name = trimEnds(cutUtf8(std::move(name), kMaxNameBytes));
  if (name.empty()) return "untitled";
  // The underscore prefix suffices: "_con" is no longer a device name.
  if (isReservedDeviceName(name)) name.insert(0, "_");
  return name;
}

void NameAllocator::reserve(std::string_view name) { taken_.insert(LowerAscii(name)); }

bool NameAllocator::isFree(const std::string& name) const { return !taken_.contains(LowerAscii(name)); }

std::string NameAllocator::allocate(std::string_view text, std::string_view extension) {
  const std::string stem = allocateStem(text, {extension});
  std::string name = stem + std::string(extension);
  // The full name with its extension is reserved, so a later allocate of the same text gets number
  // 2.
  reserve(name);
  return name;
}

std::string NameAllocator::allocateFile(std::string_view fileName) {
  // A short extension after a dot that is not the first character.
  const size_t dot = fileName.rfind('.');
  // Names with no dot, a leading dot (".profile"), an extension part of more than ten bytes with
  // its dot, or one holding a space or slash are numbered as a whole; "notes.txt" splits into
  // "notes" and ".txt".
  if (dot == std::string_view::npos || dot == 0 || fileName.size() - dot > 10 ||
      fileName.substr(dot).find_first_of(" /\\") != std::string_view::npos)
    return allocate(fileName);
  const std::string extension = SafeName(fileName.substr(dot + 1));
  return allocate(fileName.substr(0, dot), "." + extension);
}

std::string NameAllocator::allocateStem(std::string_view text,
                                        std::initializer_list<std::string_view> extensions) {
  const std::string base = SafeName(text);
  for (int number = 1;; ++number) {
    std::string stem = base;
    if (number > 1) {
      const std::string suffix = "-" + std::to_string(number);
      // The base is cut to leave room for the suffix ("-12" takes three bytes) and trimmed again,
      // so the suffix never follows a dot or space.
      stem = trimEnds(cutUtf8(base, kMaxNameBytes - suffix.size())) + suffix;
    }
    bool free = true;
    // A stem is taken only when it is free with every extension; then all of them are reserved
    // together. The loop ends because only finitely many names are taken.
    for (std::string_view extension : extensions) free = free && isFree(stem + std::string(extension));
    if (!free) continue;
    for (std::string_view extension : extensions) reserve(stem + std::string(extension));
    return stem;
  }
}

std::string AnchorId(std::string_view name) {
  std::string id = "a-";
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-') {
      id += c;
    } else {
      char hex[4];
      // Three characters and the terminator fit the buffer; "_" itself is encoded as "_5F", which
      // keeps the encoding injective, e.g. "x y" gives "a-x_20y".
      std::snprintf(hex, sizeof hex, "_%02X", byte);
      id += hex;
    }
  }
  return id;
}

std::string UrlPathEscape(std::string_view path) {
  std::string escaped;
  for (char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    // Slashes stay, so a folder/file path keeps its separators; every other byte outside this set
    // is escaped, a space as "%20".
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       std::string_view("-._~/").find(c) != std::string_view::npos;
    if (plain) {
      escaped += c;
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", byte);
      escaped += hex;
    }
  }
  return escaped;
}

}  // namespace qvexport
