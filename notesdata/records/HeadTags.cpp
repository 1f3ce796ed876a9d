// Reading the tag list and bookmarks of HeadTable.Tags.
#include "notesdata/records/HeadTags.h"

#include "notesdata/records/TextEscaping.h"

namespace notesdata {

// The text is unescaped before splitting, so breaks that come out of unescaping split lines too;
// two breaks in a row give an empty line, which parse skips.
std::vector<std::u16string> SplitHeadTagLines(std::u16string_view stored) {
  std::u16string text = UnescapeText(stored);
  std::vector<std::u16string> lines;
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    char16_t c = text[i];
    if (c != u'\r' && c != u'\n') {
      ++i;
      continue;
    }
    lines.emplace_back(text, start, i - start);
    // A CR directly followed by LF is one break: "a\r\nb" gives "a" and "b", with no empty line
    // between them.
    i += (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ? 2 : 1;
    start = i;
  }
  // Text after the last break, if any; a text that ends in a break adds nothing here.
  if (start < text.size()) lines.emplace_back(text, start);
  return lines;
}

THeadTags THeadTags::parse(std::u16string_view stored) {
  THeadTags result;
  for (auto& line : SplitHeadTagLines(stored)) {
    if (line.empty()) continue;
    if (line.front() != kBookmarkMark) {
      result.Tags.push_back(std::move(line));
      continue;
    }
    size_t close = line.find(u'}');
    if (close == line.npos) continue;
    // substr(1, close) runs from the brace after the mark through the first '}', and parse demands
    // exactly 38 characters, so any other length drops the line.
    auto guid = TGuid::parse(std::u16string_view(line).substr(1, close));
    if (!guid) continue;
    result.Bookmarks.push_back(TQVBookmark{*guid, line.substr(close + 1), false});
  }
  return result;
}

}  // namespace notesdata
