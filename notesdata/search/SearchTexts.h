// The texts the search shows: the result label while preparing and while matching, and the
// caption of the search button for each scope.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "notesdata/search/FindOptions.h"

namespace notesdata {

inline constexpr std::string_view kPreparingSearchText = "Preparing search...";

// "Search \"<text>\" (<hits> hits in <items> items)"; with an empty text this is also the
// label shown before anything was searched.
std::string formatSearchLabel(std::string_view searchText, int32_t hits, int32_t items);

// The caption the search button takes after a search with `scope`: "Search Tab",
// "Search Subtree", "Search Item", or "Search File" for the whole book.
std::string_view searchButtonCaption(SearchScope scope);

}  // namespace notesdata
