// ParseLink: splitting link texts into their parts, case-insensitively on the schemes.
#include "notesdata/links/ParseLink.h"

#include <charconv>
#include <stdexcept>
#include <vector>

namespace notesdata {
namespace {

std::string lowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// Decimal conversion as the reader's: optional sign, digits, surrounding blanks allowed.
int32_t toInteger(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    throw std::invalid_argument("'" + std::string(text) + "' is not a valid integer value");
  return value;
}

std::string_view trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

void readQvbLink(std::string_view rest, LinkParts& parts) {
  const size_t slash = rest.find('/');
  if (slash == rest.npos)
    throw std::invalid_argument("'" + std::string(rest) + "' is not a valid integer value");
  parts.NoteID = toInteger(rest.substr(0, slash));
  parts.ItemID = toInteger(rest.substr(slash + 1));
}

void readQvtSegment(std::string_view segment, bool first, const FileExistsCheck& fileExists,
                    LinkParts& parts) {
  if (first && fileExists && fileExists(segment)) {
    parts.File = std::string(segment);
    return;
  }
  switch (segment.front()) {
    case 'A':
    case 'a':
      parts.AttachID = toInteger(segment.substr(1));
      break;
    case 'P':
    case 'p':
      parts.NoteID = toInteger(segment.substr(1));
      break;
    case 'N':
    case 'n':
      parts.ItemID = toInteger(segment.substr(1));
      break;
    case 'B':
    case 'b':
      // The letter, then the name between one delimiter character on each side.
      parts.Anchor = segment.size() >= 3 ? std::string(segment.substr(2, segment.size() - 3)) : std::string();
      break;
    case '{': {
      const std::string_view text = segment.substr(0, TGuid::kTextLength);
      parts.GUID = TGuid::parse(text);
      if (!parts.GUID) throw std::invalid_argument("'" + std::string(text) + "' is not a valid GUID value");
      if (segment.size() > TGuid::kTextLength && segment[TGuid::kTextLength] == '#')
        parts.Anchor = std::string(segment.substr(TGuid::kTextLength + 1));
      break;
    }
    default:
      break;
  }
}

}  // namespace

LinkParts ParseLink(std::string_view link, const FileExistsCheck& fileExists) {
  LinkParts parts;
  if (link.empty()) return parts;
  const std::string lower = lowerAscii(link);
  if (lower.front() == '#') {
    parts.Anchor = std::string(link.substr(1));
    parts.recognised = true;
    return parts;
  }
  if (const size_t at = lower.find("qvb://"); at != lower.npos) {
    // The reader drops the first six characters of the text, wherever the scheme was found.
    readQvbLink(link.substr(6), parts);
    parts.recognised = true;
    return parts;
  }
  if (lower.find("qvt://") == lower.npos) return parts;
  std::string_view rest = link.substr(6);
  bool first = true;
  while (!rest.empty()) {
    const size_t slash = rest.find('/');
    const std::string_view segment = trim(rest.substr(0, slash));
    rest = slash == rest.npos ? std::string_view() : rest.substr(slash + 1);
    if (segment.empty()) continue;
    readQvtSegment(segment, first, fileExists, parts);
    first = false;
  }
  parts.recognised = true;
  return parts;
}

}  // namespace notesdata
