// HTML escaping and colour conversion.
#include "export/HtmlText.h"

#include <cstdio>

#include "richdoc/rvf/TextCodec.h"

namespace qvexport {

// Bytes other than the five escaped characters are copied unchanged, so multibyte UTF-8 passes
// through. Each control byte other than tab, LF and CR becomes one U+FFFD, encoded in UTF-8.
std::string HtmlEscape(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&#39;";
        break;
      default:
        // Control characters other than tab and line ends are not allowed in HTML text.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') {
          escaped += "\xEF\xBF\xBD";
        } else {
          escaped += c;
        }
    }
  }
  return escaped;
}

std::string HtmlEscape(std::u16string_view text) { return HtmlEscape(richdoc::rvf::utf16ToUtf8(text)); }

// A colour's red is in the low byte, green in the next and blue in the third, so 0x0000FF gives
// "#ff0000". Any value with the top byte set is rejected, as are kClNone and kClDefault.
std::optional<std::string> CssColor(richdoc::TColor color) {
  if ((color & 0xFF000000u) != 0 || color == richdoc::kClNone || color == richdoc::kClDefault)
    return std::nullopt;
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
  return std::string(text);
}

}  // namespace qvexport
