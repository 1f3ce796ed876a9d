// Classing links by what they lead to.
#include "notesdata/links/LinkKind.h"

#include <string>

namespace notesdata {
namespace {

// Only the text's characters are folded to lower case, so `suffix` must already be lower case.
bool endsWithNoCase(std::string_view text, std::string_view suffix) {
  if (suffix.size() > text.size()) return false;
  std::string_view tail = text.substr(text.size() - suffix.size());
  for (size_t i = 0; i < tail.size(); ++i) {
    char c = tail[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != suffix[i]) return false;
  }
  return true;
}

bool isSchemeChar(char c, bool first) {
  bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  // The first character must be a letter, so "1http:" has no scheme.
  if (first) return letter;
  return letter || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

}  // namespace

std::string_view LinkKindName(LinkKind kind) {
  switch (kind) {
    case LinkKind::Item:
      return "item";
    case LinkKind::Guid:
      return "guid";
    case LinkKind::Anchor:
      return "anchor";
    case LinkKind::Attachment:
      return "attachment";
    case LinkKind::ReaderFile:
      return "reader-file";
    case LinkKind::Url:
      return "url";
    case LinkKind::File:
      return "file";
  }
  // Reached only by a value outside the enumerators, which is named as a file.
  return "file";
}

bool IsReaderFileName(std::string_view path) {
  return endsWithNoCase(path, ".exe") || endsWithNoCase(path, ".qvt");
}

std::string UrlScheme(std::string_view text) {
  size_t colon = text.find(':');
  // A colon at index 0 or 1 gives no scheme. For example, "C:\notes" is a drive path, not a URL.
  if (colon == std::string_view::npos || colon < 2) return {};
  std::string scheme;
  for (size_t i = 0; i < colon; ++i) {
    if (!isSchemeChar(text[i], i == 0)) return {};
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    scheme += c;
  }
  return scheme;
}

LinkKind ClassifyLink(std::string_view link, const TParsedLink& parsed) {
  if (!parsed.Recognised) {
    std::string scheme = UrlScheme(link);
    // Unrecognised text with no scheme, or with file:, is a local path; any other scheme, such as
    // "mailto", makes it a URL.
    return scheme.empty() || scheme == "file" ? LinkKind::File : LinkKind::Url;
  }
  if (parsed.ItemScheme) return LinkKind::Item;
  // A malformed link goes by the first letter of the segment that failed. P, N and any other
  // letter fall to Item.
  if (!parsed.Error.empty()) {
    switch (parsed.FailedSegment) {
      case 'A':
      case 'a':
        return LinkKind::Attachment;
      case '{':
        return LinkKind::Guid;
      default:
        return LinkKind::Item;
    }
  }
  const TLinkParts& parts = parsed.Parts;
  // A File part outranks every other part, so a link naming another book file is never read as an
  // attachment or item of the shown book.
  if (!parts.File.empty()) return IsReaderFileName(parts.File) ? LinkKind::ReaderFile : LinkKind::File;
  if (parts.AttachID != -1) return LinkKind::Attachment;
  // Both IDs are needed; a link with only P or only N falls through to the GUID and anchor tests.
  if (parts.NoteID != -1 && parts.ItemID != -1) return LinkKind::Item;
  if (!parts.Guid.isNull()) return LinkKind::Guid;
  return LinkKind::Anchor;
}

}  // namespace notesdata
