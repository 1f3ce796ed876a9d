// The entries of the tags panel: "tag (count)", and the way back from an entry to its tag.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace notesdata {

std::u16string TagListEntry(std::u16string_view tag, int64_t count);

// The tag of an entry: when the entry ends with ")" and holds " (", the text before the LAST
// " (" (a tag may itself hold " (", as in "x (y)", shown as "x (y) (2)"); otherwise the entry.
std::u16string StripTagCount(std::u16string_view entry);

}  // namespace notesdata
