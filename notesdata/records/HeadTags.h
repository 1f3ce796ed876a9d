// HeadTable.Tags: the book's tag list and its bookmarks, one per line, escaped as a whole.
//   ""                         empty line, ignored
//   "`{GUID}name"              bookmark: the item's GUID in its 38-character form, then the name
//   anything else              one tag of the tag list
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "notesdata/records/QVBookmark.h"

namespace notesdata {

constexpr char16_t kBookmarkMark = u'`';

struct THeadTags {
  std::vector<std::u16string> Tags;  // stored order
  std::vector<TQVBookmark> Bookmarks;

  // Classifies the lines of the stored (escaped) value. A bookmark line whose GUID cannot be
  // read is dropped: it names no item and is not a tag either.
  static THeadTags parse(std::u16string_view stored);
};

// The unescaped lines of a stored value; CR LF, a lone CR and a lone LF each end a line, and a
// final line break does not start another line.
std::vector<std::u16string> SplitHeadTagLines(std::u16string_view stored);

}  // namespace notesdata
