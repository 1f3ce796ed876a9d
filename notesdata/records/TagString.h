// An item's Tags value: "," then each tag followed by ",", escaped as a whole; NULL when the
// item has no tags. A tag never holds a comma or a line break, so "%,tag,%" finds it exactly.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace notesdata {

// The stored value for `tags`; nullopt stands for NULL (no tags).
std::optional<std::u16string> BuildTagString(const std::vector<std::u16string>& tags);

// The tags of a stored value: unescaped, split at commas, spaces trimmed, empty pieces dropped.
std::vector<std::u16string> SplitTagString(std::u16string_view stored);

// The LIKE pattern that selects the items carrying `tag` (unescaped): "%," + escaped + ",%".
// Meaningful only for a valid tag: "%,a,b,%" would select the items tagged "a" and then "b".
std::u16string TagLikePattern(std::u16string_view tag);

// A tag is not empty and holds no comma or line break.
bool IsValidTag(std::u16string_view tag);

}  // namespace notesdata
