// 8-bit text of the system code page (Windows-1252): the case folding used to compare table
// and field names.
#pragma once

#include <string>
#include <string_view>

namespace dbengine {

// Upper-cases ASCII letters and the Windows-1252 letters with an upper-case form.
std::string ansiUpperCase(std::string_view text);
bool ansiSameText(std::string_view a, std::string_view b);

}  // namespace dbengine
