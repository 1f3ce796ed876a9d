// Splitting link texts into their parts.
#include "notesdata/links/ParseLink.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>
#include <vector>

#include "notesdata/links/LinkKind.h"

namespace notesdata {
namespace {

constexpr std::string_view kItemScheme = "qvb://";
constexpr std::string_view kPartsScheme = "qvt://";
constexpr size_t kSchemeLength = 6;

std::string lowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// Blanks and control characters at both ends, as the writer's trim removes them.
std::string_view trim(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

// Length of the UTF-8 sequence starting at text[0], at least 1 and at most what is left.
size_t codePointLength(std::string_view text) {
  auto lead = static_cast<unsigned char>(text.front());
  size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  return std::min(length, text.size());
}

size_t lastCodePointLength(std::string_view text) {
  size_t length = 1;
  while (length < text.size() && length < 4 &&
         (static_cast<unsigned char>(text[text.size() - length]) & 0xC0) == 0x80)
    ++length;
  return length;
}

// Decimal 32-bit integer with an optional sign, nothing else around it.
bool parseInteger(std::string_view text, int32_t& value, std::string& error) {
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  int32_t parsed = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
  if (digits.empty() || ec != std::errc{} || end != digits.data() + digits.size()) {
    error = "'" + std::string(text) + "' is not a valid integer value";
    return false;
  }
  value = parsed;
  return true;
}

// "{GUID}" then optionally "#" and an anchor.
bool parseGuidSegment(std::string_view segment, TLinkParts& parts, std::string& error) {
  std::string_view text = segment.substr(0, TGuid::kTextLength);
  auto guid = TGuid::parse(text);
  if (!guid) {
    error = "'" + std::string(text) + "' is not a valid GUID value";
    return false;
  }
  parts.Guid = *guid;
  if (segment.size() > TGuid::kTextLength && segment[TGuid::kTextLength] == '#')
    parts.Anchor = std::string(segment.substr(TGuid::kTextLength + 1));
  return true;
}

// "B" + delimiter + name + delimiter: the letter and one character on each side go.
std::string delimitedAnchor(std::string_view segment) {
  std::string_view rest = segment.substr(1);
  if (rest.empty()) return {};
  rest.remove_prefix(codePointLength(rest));
  if (rest.empty()) return {};
  rest.remove_suffix(lastCodePointLength(rest));
  return std::string(rest);
}

bool parseSegment(std::string_view segment, TLinkParts& parts, std::string& error) {
  switch (segment.front()) {
    case 'A':
    case 'a':
      return parseInteger(segment.substr(1), parts.AttachID, error);
    case 'P':
    case 'p':
      return parseInteger(segment.substr(1), parts.NoteID, error);
    case 'N':
    case 'n':
      return parseInteger(segment.substr(1), parts.ItemID, error);
    case 'B':
    case 'b':
      parts.Anchor = delimitedAnchor(segment);
      return true;
    case '{':
      return parseGuidSegment(segment, parts, error);
    default:
      return true;  // not ours: skipped
  }
}

std::vector<std::string_view> splitSegments(std::string_view rest) {
  std::vector<std::string_view> segments;
  size_t start = 0;
  while (start <= rest.size()) {
    size_t slash = rest.find('/', start);
    if (slash == std::string_view::npos) slash = rest.size();
    std::string_view segment = trim(rest.substr(start, slash - start));
    if (!segment.empty()) segments.push_back(segment);
    start = slash + 1;
  }
  return segments;
}

// An absolute path at the front of the remainder: the longest prefix, cut at a "/", that
// names an existing file; failing that, the longest prefix that ends in a reader file name, so
// a link into a book that is not on this machine is not read as segments of this book.
// Returns the length of that prefix, or 0.
size_t absoluteFilePrefix(std::string_view rest, const FileExistsFn& fileExists) {
  if (rest.empty() || rest.front() != '/') return 0;
  size_t readerName = 0;
  size_t end = rest.size();
  while (end > 1) {
    std::string_view prefix = rest.substr(0, end);
    if (fileExists(std::string(prefix))) return end;
    if (readerName == 0 && IsReaderFileName(prefix)) readerName = end;
    size_t slash = rest.rfind('/', end - 1);
    if (slash == std::string_view::npos || slash == 0) break;
    end = slash;
  }
  return readerName;
}

void parsePartsLink(std::string_view rest, const FileExistsFn& fileExists, TParsedLink& result) {
  size_t fileLength = absoluteFilePrefix(rest, fileExists);
  if (fileLength > 0) {
    result.Parts.File = std::string(rest.substr(0, fileLength));
    rest.remove_prefix(fileLength);
  }
  std::vector<std::string_view> segments = splitSegments(rest);
  for (size_t i = 0; i < segments.size(); ++i) {
    if (i == 0 && fileLength == 0 && fileExists(std::string(segments[i]))) {
      result.Parts.File = std::string(segments[i]);
      continue;
    }
    if (!parseSegment(segments[i], result.Parts, result.Error)) {
      result.FailedSegment = segments[i].front();
      return;
    }
  }
}

void parseItemLink(std::string_view rest, TParsedLink& result) {
  size_t slash = rest.find('/');
  std::string_view note = slash == std::string_view::npos ? std::string_view{} : rest.substr(0, slash);
  std::string_view item = slash == std::string_view::npos ? rest : rest.substr(slash + 1);
  if (!parseInteger(note, result.Parts.NoteID, result.Error)) return;
  parseInteger(item, result.Parts.ItemID, result.Error);
}

}  // namespace

bool FileExistsOnDisk(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(std::filesystem::path(path), ec);
}

TParsedLink ParseLink(std::string_view link, const FileExistsFn& fileExists) {
  TParsedLink result;
  if (link.empty()) return result;
  std::string lower = lowerAscii(link);
  if (lower.front() == '#') {
    result.Recognised = true;
    result.Parts.Anchor = std::string(link.substr(1));
  } else if (lower.find(kItemScheme) != std::string::npos) {
    result.Recognised = true;
    result.ItemScheme = true;
    parseItemLink(link.substr(std::min(kSchemeLength, link.size())), result);
  } else if (lower.find(kPartsScheme) != std::string::npos) {
    result.Recognised = true;
    parsePartsLink(link.substr(std::min(kSchemeLength, link.size())), fileExists, result);
  }
  return result;
}

}  // namespace notesdata
