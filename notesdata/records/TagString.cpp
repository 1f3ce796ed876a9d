// Building and splitting item tag strings.
#include "notesdata/records/TagString.h"

#include "notesdata/records/TextEscaping.h"

namespace notesdata {
namespace {

// Only U+0020 is trimmed; tabs and other whitespace stay part of the tag.
std::u16string_view trimSpaces(std::u16string_view piece) {
  while (!piece.empty() && piece.front() == u' ') piece.remove_prefix(1);
  while (!piece.empty() && piece.back() == u' ') piece.remove_suffix(1);
  return piece;
}

}  // namespace

std::optional<std::u16string> BuildTagString(const std::vector<std::u16string>& tags) {
  // The seed comma plus a comma after each tag puts commas around every tag, first and last
  // included, which TagLikePattern relies on: ["a","b"] gives ",a,b,".
  std::u16string text = u",";
  for (const auto& tag : tags) {
    text += tag;
    text += u',';
  }
  // Only an empty list leaves just the seed comma, which maps to NULL.
  if (text == u",") return std::nullopt;
  return EscapeText(text);
}

std::vector<std::u16string> SplitTagString(std::u16string_view stored) {
  std::u16string text = UnescapeText(stored);
  std::u16string_view rest = text;
  std::vector<std::u16string> tags;
  while (true) {
    // When no comma is left, substr(0, npos) takes the whole rest as the last piece, so ",a,,b,"
    // yields "a" and "b".
    size_t comma = rest.find(u',');
    auto piece = trimSpaces(rest.substr(0, comma));
    if (!piece.empty()) tags.emplace_back(piece);
    if (comma == rest.npos) break;
    rest.remove_prefix(comma + 1);
  }
  return tags;
}

bool IsValidTag(std::u16string_view tag) { return !tag.empty() && tag.find_first_of(u",\r\n") == tag.npos; }

// Escaping leaves commas alone, so the delimiters of the escaped stored value still line up with
// the escaped tag.
std::u16string TagLikePattern(std::u16string_view tag) { return u"%," + EscapeText(tag) + u",%"; }

}  // namespace notesdata
