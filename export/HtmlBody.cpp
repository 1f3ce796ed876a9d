// Rendering blocks as HTML.
#include "export/HtmlBody.h"

#include <algorithm>

#include "export/ExportNames.h"
#include "export/HtmlText.h"

namespace qvexport {
namespace {

using richdoc::TRVTableItemInfo;

std::string px(int32_t value) { return std::to_string(value) + "px"; }

const char* listTag(bool ordered) { return ordered ? "ol" : "ul"; }

// Chooses a generic fallback from the lowercased name. Code fonts get monospace; otherwise any
// name containing "times", "georgia", "serif" or "garamond" gets serif, and everything else gets
// sans-serif. Characters that could end the quoted name or the CSS rule are dropped. For example,
// "Courier New" becomes "\"Courier New\", monospace".
std::string fontFamily(const std::string& name) {
  std::string generic = "sans-serif";
  const std::string lower = LowerAscii(name);
  if (IsCodeFont(name)) {
    generic = "monospace";
  } else if (lower.find("times") != std::string::npos || lower.find("georgia") != std::string::npos ||
             lower.find("serif") != std::string::npos || lower.find("garamond") != std::string::npos) {
    generic = "serif";
  }
  std::string quoted;
  for (char c : name)
    if (c != '"' && c != '\\' && c != '<' && c != '>' && c != ';' && c != '{' && c != '}') quoted += c;
  return "\"" + quoted + "\", " + generic;
}

std::string textStyleCss(const richdoc::TFontInfo& font, const richdoc::TRVStyle& sheet) {
  using richdoc::TFontStyle;
  // The size is written as SizeDouble / 2, with ".5" added when SizeDouble is odd. For example, 21
  // gives "10.5pt" and 24 gives "12pt".
  std::string css = "font-family: " + fontFamily(font.FontName) +
                    "; font-size: " + std::to_string(font.SizeDouble / 2) +
                    (font.SizeDouble % 2 ? ".5" : "") + "pt;";
  if (font.Style.has(TFontStyle::fsBold)) css += " font-weight: bold;";
  if (font.Style.has(TFontStyle::fsItalic)) css += " font-style: italic;";
  // All decorations are gathered into one text-decoration declaration, because separate
  // declarations would override each other in CSS. Underline plus strike-out gives
  // "text-decoration: underline line-through;".
  std::string decoration;
  if (font.Style.has(TFontStyle::fsUnderline)) decoration += " underline";
  if (font.Style.has(TFontStyle::fsStrikeOut)) decoration += " line-through";
  if (font.StyleEx.has(richdoc::TRVFontStyle::rvfsOverline)) decoration += " overline";
  if (!decoration.empty()) css += " text-decoration:" + decoration + ";";
  if (font.StyleEx.has(richdoc::TRVFontStyle::rvfsAllCaps)) css += " text-transform: uppercase;";
  if (auto color = CssColor(font.Color)) css += " color: " + *color + ";";
  if (auto color = CssColor(font.BackColor)) css += " background-color: " + *color + ";";
  // Subscript and superscript take precedence. VShift is written as a percentage only when neither
  // is set.
  if (font.SubSuperScriptType == richdoc::TRVSubSuperScriptType::rvsssSubscript) {
    css += " vertical-align: sub; font-size: smaller;";
  } else if (font.SubSuperScriptType == richdoc::TRVSubSuperScriptType::rvsssSuperScript) {
    css += " vertical-align: super; font-size: smaller;";
  } else if (font.VShift != 0) {
    css += " vertical-align: " + std::to_string(font.VShift) + "%;";
  }
  if (font.CharSpacing != 0) css += " letter-spacing: " + px(LengthToPixels(font.CharSpacing, sheet)) + ";";
  if (font.Options.has(richdoc::TRVTextOption::rvteoHidden)) css += " display: none;";
  return css;
}

// Returns an empty string for rvbNone, so callers can append the result unconditionally. Every
// style other than single is drawn as double. The width is at least 1 px, and tripled for double
// lines so that both lines and the gap can show: width 0 or 1 gives "3px double". Only the sides
// flagged visible get a declaration.
std::string borderCss(const richdoc::TRVBorder& border, const richdoc::TRVStyle& sheet) {
  if (border.Style == richdoc::TRVBorderStyle::rvbNone) return {};
  const std::string kind = border.Style == richdoc::TRVBorderStyle::rvbSingle ? "solid" : "double";
  const std::string width = px(std::max(1, LengthToPixels(border.Width, sheet)) *
                               (border.Style == richdoc::TRVBorderStyle::rvbSingle ? 1 : 3));
  const std::string line = width + " " + kind + " " + CssColor(border.Color).value_or("currentColor");
  std::string css;
  if (border.VisibleBorders.Left) css += " border-left: " + line + ";";
  if (border.VisibleBorders.Right) css += " border-right: " + line + ";";
  if (border.VisibleBorders.Top) css += " border-top: " + line + ";";
  if (border.VisibleBorders.Bottom) css += " border-bottom: " + line + ";";
  return css;
}

std::string paraStyleCss(const richdoc::TParaInfo& para, const richdoc::TRVStyle& sheet) {
  using richdoc::TRVAlignment;
  std::string css;
  switch (para.Alignment) {
    case TRVAlignment::rvaRight:
      css += "text-align: right;";
      break;
    case TRVAlignment::rvaCenter:
      css += "text-align: center;";
      break;
    case TRVAlignment::rvaJustify:
    case TRVAlignment::rvaDistribute:
      css += "text-align: justify;";
      break;
    // Left alignment and every alignment not listed above end up as left.
    default:
      css += "text-align: left;";
  }
  if (para.LeftIndent) css += " margin-left: " + px(LengthToPixels(para.LeftIndent, sheet)) + ";";
  if (para.RightIndent) css += " margin-right: " + px(LengthToPixels(para.RightIndent, sheet)) + ";";
  if (para.FirstIndent) css += " text-indent: " + px(LengthToPixels(para.FirstIndent, sheet)) + ";";
  if (para.SpaceBefore) css += " margin-top: " + px(LengthToPixels(para.SpaceBefore, sheet)) + ";";
  if (para.SpaceAfter) css += " margin-bottom: " + px(LengthToPixels(para.SpaceAfter, sheet)) + ";";
  // Percent spacing other than 100 is scaled by 115/100 with integer division, so 150 becomes
  // "172%". Spacing of 100 and non-positive values write nothing, leaving the page's own
  // line-height in force.
  if (para.LineSpacingType == richdoc::TRVLineSpacingType::rvlsPercent && para.LineSpacing != 100 &&
      para.LineSpacing > 0) {
    css += " line-height: " + std::to_string(para.LineSpacing * 115 / 100) + "%;";
  }
  if (auto color = CssColor(para.Background.Color)) css += " background-color: " + *color + ";";
  css += borderCss(para.Border, sheet);
  if (para.Options.has(richdoc::TRVParaOption::rvpaoNoWrap)) css += " white-space: nowrap;";
  return css;
}

// Raised styles map to outset and lowered styles map to inset. Every other style is drawn solid.
std::string tableBorderKind(richdoc::TRVTableBorderStyle style) {
  switch (style) {
    case richdoc::TRVTableBorderStyle::rvtbRaised:
    case richdoc::TRVTableBorderStyle::rvtbRaisedColor:
      return "outset";
    case richdoc::TRVTableBorderStyle::rvtbLowered:
    case richdoc::TRVTableBorderStyle::rvtbLoweredColor:
      return "inset";
    default:
      return "solid";
  }
}

// rvcVDefault and top both give "top". Cells resolve rvcVDefault to the row's alignment before
// calling this.
std::string verticalAlign(richdoc::TRVCellVAlign align) {
  switch (align) {
    case richdoc::TRVCellVAlign::rvcMiddle:
      return "middle";
    case richdoc::TRVCellVAlign::rvcBottom:
      return "bottom";
    default:
      return "top";
  }
}

}  // namespace

// Matches are substrings of the lowercased name, so names like "Courier New" or "Ubuntu Mono"
// count as code fonts.
bool IsCodeFont(std::string_view fontName) {
  const std::string lower = LowerAscii(fontName);
  for (std::string_view mono :
       {"courier", "consolas", "mono", "lucida console", "menlo", "monaco", "fixedsys"})
    if (lower.find(mono) != std::string::npos) return true;
  return false;
}

// Paragraph rules come before text rules, each set in ascending order with one rule per number.
// Numbers outside the style sheet's ranges are skipped, so a class recorded for a missing style
// simply has no rule.
std::string StyleSheetCss(const richdoc::TRVStyle& style, const std::set<int32_t>& textStyles,
                          const std::set<int32_t>& paraStyles) {
  std::string css;
  for (int32_t no : paraStyles) {
    if (no < 0 || static_cast<size_t>(no) >= style.ParaStyles.size()) continue;
    css += ".p" + std::to_string(no) + " { " +
           paraStyleCss(style.ParaStyles[static_cast<size_t>(no)], style) + " }\n";
  }
  for (int32_t no : textStyles) {
    if (no < 0 || static_cast<size_t>(no) >= style.TextStyles.size()) continue;
    css += ".t" + std::to_string(no) + " { " +
           textStyleCss(style.TextStyles[static_cast<size_t>(no)], style) + " }\n";
  }
  return css;
}

// The used-style sets and ids_ are members, so they keep growing across render and renderTable
// calls on the same object. Everything rendered by one HtmlBody shares a single id space and a
// single style list.
std::string HtmlBody::render(const std::vector<Block>& blocks) {
  std::string out;
  renderBlocks(blocks, out, 0);
  return out;
}

std::string HtmlBody::renderTable(const TRVTableItemInfo& table) {
  std::string out;
  this->table(table, out, 0);
  return out;
}

// With plain-tag styling, no class is written and nothing is recorded. Otherwise the number is
// recorded so that StyleSheetCss emits the matching ".pN" rule.
std::string HtmlBody::paraClass(int32_t paraNo) {
  if (styling_ != Styling::kClasses) return {};
  usedPara_.insert(paraNo);
  return " class=\"p" + std::to_string(paraNo) + "\"";
}

// ids_ keeps every id already written on the page. A later anchor whose name maps to an id already
// used writes nothing, so ids stay unique. The empty span only marks the position.
void HtmlBody::anchors(const std::vector<std::string>& names, std::string& out) {
  for (const std::string& name : names) {
    const std::string id = AnchorId(name);
    if (!ids_.insert(id).second) continue;
    out += "<span id=\"" + id + "\"></span>";
  }
}

// lists is a stack of open list elements, innermost last. Each open list also has one open <li>,
// which closeList closes together with the list.
void HtmlBody::renderBlocks(const std::vector<Block>& blocks, std::string& out, int depth) {
  struct OpenList {
    int32_t listNo;
    int32_t level;
    bool ordered;
  };
  std::vector<OpenList> lists;
  auto closeList = [&] {
    out += "</li></";
    out += listTag(lists.back().ordered);
    out += ">\n";
    lists.pop_back();
  };
  for (const Block& block : blocks) {
    // Any block other than a list paragraph closes every open list first. A rule, table or plain
    // paragraph between list items therefore ends the list, and a later item opens a new one.
    if (block.kind != Block::Kind::kParagraph || block.list.listNo < 0) {
      while (!lists.empty()) closeList();
    }
    switch (block.kind) {
      case Block::Kind::kRule: {
        anchors(block.anchors, out);
        std::string style;
        if (auto color = CssColor(block.rule->Color)) style += "border-color: " + *color + ";";
        out += style.empty() ? "<hr>\n" : "<hr style=\"" + style + "\">\n";
        break;
      }
      case Block::Kind::kTable:
        anchors(block.anchors, out);
        table(*block.table, out, depth + 1);
        break;
      case Block::Kind::kParagraph: {
        const ListPlace& place = block.list;
        if (place.listNo < 0) {
          paragraph(block, "p", out);
          break;
        }
        // Closes lists deeper than the new item, and any list at the same level whose number or
        // kind differs. Trace: the stack holds (1, level 0); an item (1, level 1) closes nothing
        // and opens a nested list inside the open <li>. Then an item (1, level 0) closes the inner
        // list with "</li></ol>", and the next line closes the outer item with "</li>".
        while (!lists.empty() &&
               (lists.back().level > place.level ||
                (lists.back().level == place.level &&
                 (lists.back().listNo != place.listNo || lists.back().ordered != place.ordered))))
          closeList();
        if (!lists.empty() && lists.back().level == place.level) {
          out += "</li>\n";
        } else {
          out += "<";
          out += listTag(place.ordered);
          // The start attribute is written only for ordered lists whose first number is not 1.
          if (place.ordered && place.start != 1) out += " start=\"" + std::to_string(place.start) + "\"";
          out += ">\n";
          lists.push_back({place.listNo, place.level, place.ordered});
        }
        // This <li> stays open. It is closed by the next item at the same level or by closeList.
        out += "<li" + paraClass(block.paraNo) + ">";
        runs(block.runs, out);
        break;
      }
    }
  }
  while (!lists.empty()) closeList();
}

void HtmlBody::paragraph(const Block& block, const char* tag, std::string& out) {
  out += "<" + std::string(tag) + paraClass(block.paraNo) + ">";
  runs(block.runs, out);
  // An empty paragraph still takes a line, as in the document.
  if (block.empty()) out += "<br>";
  out += "</" + std::string(tag) + ">\n";
}

// Text and object runs both write their escaped text. Picture runs take one of three paths. An
// unknown picture or an empty href gives a placeholder. A picture that cannot be displayed gives a
// link labelled with the part after the last '/' (the whole href when there is no '/'). Otherwise
// an <img> is written, with width and height only when they are positive.
void HtmlBody::runContent(const Run& run, std::string& out) {
  switch (run.kind) {
    case Run::Kind::kText:
    case Run::Kind::kObject:
      out += HtmlEscape(run.text);
      break;
    case Run::Kind::kTab:
      out += "<span class=\"tab\">\t</span>";
      break;
    case Run::Kind::kLineBreak:
      out += "<br>";
      break;
    case Run::Kind::kPicture: {
      const auto place = context_.pictures.find(run.picture);
      const std::string alt = run.text.empty() ? "picture" : HtmlEscape(run.text);
      if (place == context_.pictures.end() || place->second.href.empty()) {
        out += "<span class=\"placeholder\">[picture that could not be exported]</span>";
      } else if (!place->second.displayable) {
        out += "<span class=\"placeholder\">[metafile picture: <a href=\"" + HtmlEscape(place->second.href) +
               "\">" + HtmlEscape(place->second.href.substr(place->second.href.rfind('/') + 1)) +
               "</a>]</span>";
      } else {
        out += "<img src=\"" + HtmlEscape(place->second.href) + "\" alt=\"" + alt + "\"";
        if (run.width > 0) out += " width=\"" + std::to_string(run.width) + "\"";
        if (run.height > 0) out += " height=\"" + std::to_string(run.height) + "\"";
        out += ">";
      }
      break;
    }
  }
}

void HtmlBody::runs(const std::vector<Run>& runList, std::string& out) {
  size_t i = 0;
  while (i < runList.size()) {
    // A group: runs sharing one link target (or none).
    size_t end = i + 1;
    // A group grows while the link target stays the same and the next run has no anchors. A run
    // with anchors starts a new group, so its id is written outside the link. For example, runs
    // A(x), B(x, anchor) and C(x) give two <a> elements with the same href.
    while (end < runList.size() && runList[end].link == runList[i].link && runList[end].anchors.empty())
      ++end;
    anchors(runList[i].anchors, out);
    ResolvedLink link;
    const bool linked = !runList[i].link.empty();
    if (linked) {
      link = context_.resolve(runList[i].link);
      // A link that resolves to text only becomes a dotted span titled with the note. The same
      // note is repeated in brackets after the span is closed.
      if (link.kind == LinkKind::kTextOnly)
        out += "<span class=\"dead-link\" title=\"" + HtmlEscape(link.note) + "\">";
      else
        out += "<a href=\"" + HtmlEscape(link.href) + "\">";
    }
    for (size_t k = i; k < end; ++k) {
      const Run& run = runList[k];
      if (k > i) anchors(run.anchors, out);
      std::string open;
      std::string close;
      // Only text runs with a style number of 0 or more get formatting. Class mode records the
      // number even when it is out of range. Plain mode checks the range first and nests b, i, s
      // and code, inserting each closing tag at the front so that the tags close in reverse order.
      if (run.textStyle >= 0 && run.kind == Run::Kind::kText) {
        if (styling_ == Styling::kClasses) {
          usedText_.insert(run.textStyle);
          open = "<span class=\"t" + std::to_string(run.textStyle) + "\">";
          close = "</span>";
        } else if (static_cast<size_t>(run.textStyle) < context_.style->TextStyles.size()) {
          const auto& font = context_.style->TextStyles[static_cast<size_t>(run.textStyle)];
          using richdoc::TFontStyle;
          if (font.Style.has(TFontStyle::fsBold)) open += "<b>", close.insert(0, "</b>");
          if (font.Style.has(TFontStyle::fsItalic)) open += "<i>", close.insert(0, "</i>");
          if (font.Style.has(TFontStyle::fsStrikeOut)) open += "<s>", close.insert(0, "</s>");
          if (IsCodeFont(font.FontName)) open += "<code>", close.insert(0, "</code>");
        }
      }
      out += open;
      runContent(run, out);
      out += close;
    }
    if (linked) {
      if (link.kind == LinkKind::kTextOnly)
        out += "</span> <small class=\"link-note\">(" + HtmlEscape(link.note) + ")</small>";
      else
        out += "</a>";
    }
    i = end;
  }
}

// Spacing is always written. The outer border is written only when BorderWidth is positive. A
// negative BestWidth is a percentage capped at 100: -50 gives 50% and -150 gives 100%. A positive
// BestWidth is converted to pixels, and zero writes no width.
void HtmlBody::table(const TRVTableItemInfo& table, std::string& out, int depth) {
  const richdoc::TRVStyle& sheet = *context_.style;
  std::string style = "border-spacing: " + px(LengthToPixels(table.CellHSpacing, sheet)) + " " +
                      px(LengthToPixels(table.CellVSpacing, sheet)) + ";";
  if (table.BorderWidth > 0) {
    style += " border: " + px(LengthToPixels(table.BorderWidth, sheet)) + " " +
             tableBorderKind(table.BorderStyle) + " " + CssColor(table.BorderColor).value_or("currentColor") +
             ";";
  }
  if (auto color = CssColor(table.Color)) style += " background-color: " + *color + ";";
  if (table.BestWidth < 0) style += " width: " + std::to_string(std::min(100, -table.BestWidth)) + "%;";
  if (table.BestWidth > 0) style += " width: " + px(LengthToPixels(table.BestWidth, sheet)) + ";";
  out += "<table class=\"qv-table\" style=\"" + style + "\">\n";
  for (size_t r = 0; r < table.Rows.size(); ++r) {
    const richdoc::TRVTableRow& row = table.Rows[r];
    out += "<tr>";
    for (size_t c = 0; c < row.Cells.size(); ++c) {
      const richdoc::TRVTableCellData* cell = row.Cells[c].get();
      // A null cell writes no <td> at all.
      if (cell == nullptr) continue;
      out += "<td";
      if (cell->ColSpan > 1) out += " colspan=\"" + std::to_string(cell->ColSpan) + "\"";
      if (cell->RowSpan > 1) out += " rowspan=\"" + std::to_string(cell->RowSpan) + "\"";
      std::string cellStyle = "padding: " + px(LengthToPixels(table.CellVPadding, sheet)) + " " +
                              px(LengthToPixels(table.CellHPadding, sheet)) + ";";
      if (table.CellBorderWidth > 0) {
        // The cell's own border colour is used unless it is kClNone, in which case the table's
        // cell border colour applies.
        const richdoc::TColor color =
            cell->BorderColor != richdoc::kClNone ? cell->BorderColor : table.CellBorderColor;
        cellStyle += " border: " + px(LengthToPixels(table.CellBorderWidth, sheet)) + " " +
                     tableBorderKind(table.CellBorderStyle) + " " + CssColor(color).value_or("currentColor") +
                     ";";
      }
      if (auto color = CssColor(cell->Color)) cellStyle += " background-color: " + *color + ";";
      const richdoc::TRVCellVAlign align =
          cell->VAlign == richdoc::TRVCellVAlign::rvcVDefault ? row.VAlign : cell->VAlign;
      cellStyle += " vertical-align: " + verticalAlign(align) + ";";
      if (cell->BestWidth > 0) cellStyle += " width: " + px(LengthToPixels(cell->BestWidth, sheet)) + ";";
      if (cell->BestWidth < 0)
        cellStyle += " width: " + std::to_string(std::min(100, -cell->BestWidth)) + "%;";
      out += " style=\"" + cellStyle + "\">";
      // The cell's contents become blocks and are rendered through the same renderBlocks, sharing
      // ids_ and the used-style sets. depth is passed through unchanged; a table inside the cell
      // is rendered at depth + 1.
      renderBlocks(MakeBlocks(*cell, sheet), out, depth);
      out += "</td>";
    }
    out += "</tr>\n";
  }
  out += "</table>\n";
}

}  // namespace qvexport
