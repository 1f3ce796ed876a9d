// The result label of a search, shown by the window while matching and printed by qvt.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace notesdata {

// "Search \"<text>\" (<hits> hits in <items> items)"; with an empty text this is also the
// label shown before anything was searched.
std::string formatSearchLabel(std::string_view searchText, int32_t hits, int32_t items);

}  // namespace notesdata
