// Tags panel entries.
#include "notesdata/records/TagListEntry.h"

namespace notesdata {

// std::to_string gives ASCII digits, which are widened one by one into the UTF-16 entry, so tag
// "work" with count 3 becomes "work (3)" and negative counts keep their minus sign.
std::u16string TagListEntry(std::u16string_view tag, int64_t count) {
  std::string digits = std::to_string(count);
  std::u16string entry(tag);
  entry += u" (";
  entry.append(digits.begin(), digits.end());
  entry += u')';
  return entry;
}

std::u16string StripTagCount(std::u16string_view entry) {
  if (entry.empty() || entry.back() != u')') return std::u16string(entry);
  size_t open = entry.rfind(u" (");
  if (open == entry.npos) return std::u16string(entry);
  return std::u16string(entry.substr(0, open));
}

}  // namespace notesdata
