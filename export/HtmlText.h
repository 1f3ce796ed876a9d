// Small HTML helpers shared by the HTML and Markdown writers: escaping and colours.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "richdoc/model/Colors.h"

namespace qvexport {

// Text (UTF-8) for element content and attribute values: & < > " ' escaped.
std::string HtmlEscape(std::string_view text);
std::string HtmlEscape(std::u16string_view text);

// "#rrggbb" for a literal colour; nothing for none, default and system colours (the page's
// own colours apply to those).
std::optional<std::string> CssColor(richdoc::TColor color);

}  // namespace qvexport
