// Inline Markdown.
#include "export/MarkdownText.h"

#include <algorithm>
#include <cstdio>

#include "export/ExportNames.h"
#include "export/HtmlBody.h"
#include "export/HtmlText.h"
#include "richdoc/rvf/TextCodec.h"

namespace qvexport {
namespace {

// The part of a text style that Markdown can show; equality lets neighbouring runs with the same
// look be merged.
struct Look {
  bool bold = false;
  bool italic = false;
  bool strike = false;
  bool code = false;
  bool operator==(const Look&) const = default;
};

Look lookOf(const Run& run, const PageContext& context, bool suppressBold) {
  Look look;
  // Non-text runs, a missing style sheet or a style index outside TextStyles all give the plain
  // look.
  if (run.kind != Run::Kind::kText || run.textStyle < 0 || context.style == nullptr) return look;
  if (static_cast<size_t>(run.textStyle) >= context.style->TextStyles.size()) return look;
  const richdoc::TFontInfo& font = context.style->TextStyles[static_cast<size_t>(run.textStyle)];
  // In headings bold is dropped, because the heading itself already implies it.
  look.bold = !suppressBold && font.Style.has(richdoc::TFontStyle::fsBold);
  look.italic = font.Style.has(richdoc::TFontStyle::fsItalic);
  look.strike = font.Style.has(richdoc::TFontStyle::fsStrikeOut);
  look.code = IsCodeFont(font.FontName);
  return look;
}

std::string codeSpan(const std::string& text) {
  size_t longest = 0;
  size_t current = 0;
  for (char c : text) {
    current = c == '`' ? current + 1 : 0;
    longest = std::max(longest, current);
  }
  // The fence is one backtick longer than the longest run of backticks inside: for "a``b" the
  // longest run is 2, so the fence is "```".
  const std::string fence(longest + 1, '`');
  // Text that starts or ends with a backtick gets a space inside each fence, so that backtick does
  // not join the fence.
  const bool pad = !text.empty() && (text.front() == '`' || text.back() == '`');
  return fence + (pad ? " " : "") + text + (pad ? " " : "") + fence;
}

// Emphasis around `text`, with its outer spaces kept outside the delimiters (CommonMark does
// not take "** bold **" as emphasis).
std::string emphasise(const std::string& text, const Look& look) {
  const size_t first = text.find_first_not_of(" \t");
  // Text made only of blanks gets no delimiters at all, since empty emphasis would print the marks
  // literally.
  if (first == std::string::npos) return text;
  const size_t last = text.find_last_not_of(" \t");
  std::string core = text.substr(first, last - first + 1);
  std::string open;
  if (look.strike) open += "~~";
  if (look.bold) open += "**";
  if (look.italic) open += "*";
  // The closing marks are the opening ones reversed, so strike and bold opens with "~~**" and
  // closes with "**~~".
  std::string close(open.rbegin(), open.rend());
  return text.substr(0, first) + open + core + close + text.substr(last + 1);
}

// A Markdown link destination: '<' and '>' become %3C and %3E, and a space or parenthesis makes
// the whole target go inside angle brackets, where CommonMark allows them.
std::string linkTarget(const std::string& href) {
  std::string target;
  bool angle = false;
  for (char c : href) {
    if (c == '<' || c == '>') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
      target += hex;
      continue;
    }
    if (c == ' ' || c == '(' || c == ')') angle = true;
    target += c;
  }
  return angle ? "<" + target + ">" : target;
}

}  // namespace

std::string MarkdownEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Each Markdown punctuation character gets a backslash, so "*a*" reads "\*a\*".
    if (std::string_view("\\`*_[]<>|~#").find(c) != std::string_view::npos) {
      out += '\\';
      out += c;
    } else if (c == '&' && i + 1 < text.size() &&
               (std::isalnum(static_cast<unsigned char>(text[i + 1])) || text[i + 1] == '#')) {
      // '&' is escaped only before a letter, digit or '#', where it could start an entity
      // reference such as "&amp;".
      out += "\\&";
    } else if (c == '\r' || c == '\n') {
      // Line ends become spaces, so the text stays on the line it was placed in.
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

std::string YamlString(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
      out += hex;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string MarkdownInline(const std::vector<Run>& runs, const PageContext& context,
                           const InlineOptions& options, const std::string& continuationIndent) {
  std::string out;
  size_t i = 0;
  while (i < runs.size()) {
    size_t end = i + 1;
    while (end < runs.size() && runs[end].link == runs[i].link && runs[end].anchors.empty()) ++end;
    for (const std::string& anchor : runs[i].anchors) out += "<a id=\"" + AnchorId(anchor) + "\"></a>";

    std::string group;
    size_t k = i;
    while (k < end) {
      const Run& run = runs[k];
      const Look look = lookOf(run, context, options.suppressBold);
      if (run.kind == Run::Kind::kText) {
        // Neighbouring runs that look the same in Markdown are one piece.
        std::string text;
        // Text runs are merged while the look stays the same, so "**ab**" is not split into
        // "**a****b**".
        while (k < end && runs[k].kind == Run::Kind::kText &&
               lookOf(runs[k], context, options.suppressBold) == look) {
          text += richdoc::rvf::utf16ToUtf8(runs[k].text);
          ++k;
        }
        std::string piece = look.code ? codeSpan(text) : MarkdownEscape(text);
        // The code look was already handled by codeSpan, so only emphasis is applied here.
        group += emphasise(piece, Look{look.bold, look.italic, look.strike, false});
        continue;
      }
      ++k;
      switch (run.kind) {
        case Run::Kind::kTab:
          // A tab at the start of a group is dropped; a leading tab could make the line read as
          // code.
          group += group.empty() ? "" : "\t";
          break;
        case Run::Kind::kLineBreak:
          // GFM cells must stay on one line, so breaks there become <br>; elsewhere a backslash
          // hard break is followed by the indent that keeps the line inside its list item.
          group += options.inTableCell ? "<br>" : "\\\n" + continuationIndent;
          break;
        case Run::Kind::kObject:
          group += MarkdownEscape(richdoc::rvf::utf16ToUtf8(run.text));
          break;
        case Run::Kind::kPicture: {
          const auto place = context.pictures.find(run.picture);
          const std::string alt =
              MarkdownEscape(run.text.empty() ? "picture" : richdoc::rvf::utf16ToUtf8(run.text));
          // With no place, or an empty href, the picture was not written and only a note is left.
          if (place == context.pictures.end() || place->second.href.empty())
            group += "*\\[picture that could not be exported\\]*";
          else if (!place->second.displayable)
            group += "[metafile picture](" + linkTarget(place->second.href) + ")";
          else
            group += "![" + alt + "](" + linkTarget(place->second.href) + ")";
          break;
        }
        case Run::Kind::kText:
          break;
      }
    }
    if (!runs[i].link.empty()) {
      const ResolvedLink link = context.resolve(runs[i].link);
      // A link kept as text leaves the group unlinked and adds its reason after it in italics.
      if (link.kind == LinkKind::kTextOnly)
        group += " *(" + MarkdownEscape(link.note) + ")*";
      else
        group = "[" + group + "](" + linkTarget(link.href) + ")";
    }
    out += group;
    i = end;
  }
  if (options.inTableCell) {
    std::string cell;
    for (char c : out) {
      // A '|' already preceded by a backslash is left alone; any other '|', such as one inside an
      // href, is escaped so that it does not split the cell.
      if (c == '|' && (cell.empty() || cell.back() != '\\')) cell += '\\';
      cell += c;
    }
    return cell;
  }
  return out;
}

}  // namespace qvexport
