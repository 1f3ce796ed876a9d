// The escaping of stored captions, tags and attachment texts: a stored value never holds a
// single quote, so it can be put into SQL string literals as it is.
//   escape:   "\" -> "\b", then "'" -> "\s"
//   unescape: "\s" -> "'",  then "\b" -> "\"
// Each step replaces every occurrence left to right without overlap. Works on UTF-16 (the
// engine's wide strings) and on UTF-8 text alike, since only ASCII characters are involved.
#pragma once

#include <string>
#include <string_view>

namespace notesdata {

std::u16string EscapeText(std::u16string_view text);
std::u16string UnescapeText(std::u16string_view text);

std::string EscapeText(std::string_view text);
std::string UnescapeText(std::string_view text);

}  // namespace notesdata
