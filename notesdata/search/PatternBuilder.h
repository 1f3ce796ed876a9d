// Turns the text typed into the search box into the pattern the worker compiles: literal
// searches are escaped, find their vowels with or without accents and may be limited to whole
// words; regular expressions pass unchanged.
#pragma once

#include <string>
#include <string_view>

#include "notesdata/search/FindOptions.h"

namespace notesdata {

// Pattern metacharacters that a literal search text must not carry into the pattern.
inline constexpr std::string_view kPatternMetaCharacters = "$()*+.?[\\]^{|}";

// The pattern for UTF-8 `searchText` under `options`.
std::string BuildSearchPattern(std::string_view searchText, const TFindOptions& options);

}  // namespace notesdata
