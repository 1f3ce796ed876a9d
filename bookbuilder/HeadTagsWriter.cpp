// Writing HeadTable.Tags.
#include "bookbuilder/HeadTagsWriter.h"

#include "notesdata/records/HeadTags.h"
#include "notesdata/records/TextEscaping.h"

namespace bookbuilder {

// Tags come first, then bookmarks, one per line and joined by CRLF with nothing trailing; each
// bookmark line is the mark, the GUID text and the name, and the whole text is escaped once.
std::u16string FormatHeadTags(const std::vector<std::u16string>& tags,
                              const std::vector<notesdata::TQVBookmark>& bookmarks) {
  std::u16string text;
  auto addLine = [&text](const std::u16string& line) {
    if (!text.empty()) text += u"\r\n";
    text += line;
  };
  for (const auto& tag : tags) addLine(tag);
  for (const auto& mark : bookmarks) addLine(notesdata::kBookmarkMark + mark.Guid.toU16String() + mark.Name);
  return notesdata::EscapeText(text);
}

}  // namespace bookbuilder
