// Markdown pages of the export.
#include "export/MarkdownWriter.h"

#include <algorithm>
#include <map>

#include "dbengine/table/TABSDateTime.h"
#include "export/ExportNames.h"
#include "export/HtmlBody.h"
#include "export/MarkdownText.h"
#include "richdoc/rvf/TextCodec.h"

namespace qvexport {
namespace {

// Counted in UTF-16 code units of the non-blank text runs.
constexpr size_t kMaxHeadingLength = 200;

// The decoded date and time as "YYYY-MM-DDTHH:MM:SS", with no time zone.
std::string isoDate(double value) {
  const dbengine::CalendarDateTime c = dbengine::decodeDateTime(value);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day, c.hour,
                c.minute, c.second);
  return buffer;
}

// Null when the run has no style or its index is past the end of TextStyles.
const richdoc::TFontInfo* fontOf(const Run& run, const richdoc::TRVStyle& style) {
  if (run.textStyle < 0 || static_cast<size_t>(run.textStyle) >= style.TextStyles.size()) return nullptr;
  return &style.TextStyles[static_cast<size_t>(run.textStyle)];
}

// An empty string counts as blank too.
bool blank(const std::u16string& text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c == u' ' || c == u'\t'; });
}

// The smallest size and whether every visible run is bold; false when the paragraph cannot be
// a heading (no text, pictures, line breaks, too long).
bool headingShape(const Block& block, const richdoc::TRVStyle& style, int32_t& size, bool& bold) {
  // Tabs and blank text runs are skipped, so their fonts count neither for the size nor for the
  // bold test.
  size = 0;
  bold = true;
  size_t length = 0;
  for (const Run& run : block.runs) {
    if (run.kind == Run::Kind::kTab) continue;
    // Any picture, object or line break rules the paragraph out.
    if (run.kind != Run::Kind::kText) return false;
    if (blank(run.text)) continue;
    const richdoc::TFontInfo* font = fontOf(run, style);
    if (font == nullptr) return false;
    size = size == 0 ? font->SizeDouble : std::min(size, font->SizeDouble);
    bold = bold && font->Style.has(richdoc::TFontStyle::fsBold);
    length += run.text.size();
  }
  // A paragraph with no non-blank text leaves size at 0 and so is not a heading.
  return size > 0 && length <= kMaxHeadingLength;
}

// Nested tables and list markers cannot be written inside a GFM cell.
bool isCellSimple(const richdoc::TRVTableCellData& cell) {
  for (size_t i = 0; i < cell.ItemCount(); ++i) {
    const auto& item = cell.GetItem(i);
    if (item.StyleNo == richdoc::kind::kTable || item.StyleNo == richdoc::kind::kListMarker) return false;
  }
  return true;
}

// GFM tables have no spans and hold inline content only.
bool fitsGfm(const richdoc::TRVTableItemInfo& table) {
  // Empty tables, null cells and cells that span rows or columns go to the HTML fallback instead.
  if (table.Rows.empty() || table.ColCount() == 0) return false;
  for (const auto& row : table.Rows)
    for (const auto& cell : row.Cells)
      if (cell == nullptr || cell->ColSpan > 1 || cell->RowSpan > 1 || !isCellSimple(*cell)) return false;
  return true;
}

std::string gfmTable(const richdoc::TRVTableItemInfo& table, const PageContext& context) {
  std::string out;
  // Writes the cell options as {suppressBold = false, inTableCell = true}.
  const InlineOptions options{false, true};
  for (size_t r = 0; r < table.Rows.size(); ++r) {
    out += "|";
    for (const auto& cell : table.Rows[r].Cells) {
      std::string text;
      for (const Block& block : MakeBlocks(*cell, *context.style)) {
        if (block.kind != Block::Kind::kParagraph || block.empty()) continue;
        // A cell's paragraphs are joined with <br>; its empty and non-paragraph blocks are
        // skipped.
        if (!text.empty()) text += "<br>";
        text += MarkdownInline(block.runs, context, options);
      }
      out += " " + text + " |";
    }
    out += "\n";
    // GFM reads the first row as the header, so the separator row follows it, with one "---" per
    // column.
    if (r == 0) {
      out += "|";
      for (size_t c = 0; c < table.ColCount(); ++c) out += " --- |";
      out += "\n";
    }
  }
  return out;
}

// An HTML block ends at a blank line; the table's HTML must not hold one.
std::string withoutBlankLines(const std::string& html) {
  std::string out;
  for (size_t i = 0; i < html.size(); ++i) {
    // A newline right after another newline is dropped, so "a\n\nb" becomes "a\nb" and the HTML
    // block is not cut short.
    if (html[i] == '\n' && !out.empty() && out.back() == '\n') continue;
    out += html[i];
  }
  return out;
}

std::string frontMatter(const PageContext& context) {
  const PlannedItem& item = context.item;
  std::string out = "---\ntitle: " + YamlString(item.caption) +
                    "\nnotebook: " + YamlString(context.notebook.caption) + "\n";
  // Lines for the GUID, creation and modification date are left out when the value is null or
  // zero.
  if (!item.guid.isNull()) out += "guid: " + YamlString(item.guid.toString()) + "\n";
  if (item.created != 0) out += "created: " + isoDate(item.created) + "\n";
  if (item.modified != 0) out += "modified: " + isoDate(item.modified) + "\n";
  out += "tags: [";
  for (size_t i = 0; i < item.tags.size(); ++i) out += (i ? ", " : "") + YamlString(item.tags[i]);
  out += "]\n";
  // "locked" appears only when the item is encrypted and no document was given for it.
  if (item.encrypted && context.document == nullptr) out += "locked: true\n";
  return out + "---\n\n";
}

std::string attachments(const PageContext& context) {
  const PlannedItem& item = context.item;
  if (item.attachments.empty()) return {};
  std::string out = "## Attachments\n\n";
  for (const PlannedAttachment& attachment : item.attachments) {
    const std::string name = MarkdownEscape(richdoc::rvf::utf16ToUtf8(attachment.record.Name));
    out += "- ";
    // Link attachments have no copied file, so only what they point to is shown.
    if (attachment.record.isLink()) {
      out += name + " - link to `" + richdoc::rvf::utf16ToUtf8(attachment.record.T) + "` (not copied)";
    } else if (context.document == nullptr) {
      out += name + " (locked)";
    } else {
      out += "[" + name + "](" + context.links.fileHref(item, item, attachment.fileName) + ") (" +
             std::to_string(attachment.record.S) + " bytes)";
    }
    if (!attachment.record.Cmt.empty())
      out += " - " + MarkdownEscape(richdoc::rvf::utf16ToUtf8(attachment.record.Cmt));
    out += "\n";
  }
  return out + "\n";
}

// Needs context.document and context.style to be set; itemPage calls it only for readable items.
std::string body(const PageContext& context) {
  const std::vector<Block> blocks =
      MakeBlocks(*context.document, *context.style, context.document->EndCheckpoint.get());
  const std::vector<int> levels = HeadingLevels(blocks, *context.style);
  std::string out;
  bool inList = false;
  int32_t lastListNo = -1;
  bool alternate = false;
  // Counters are dropped when a list ends, so numbering does not continue across a paragraph
  // between two lists.
  std::map<int32_t, int32_t> counters;  // per level, within the current list run
  for (size_t b = 0; b < blocks.size(); ++b) {
    const Block& block = blocks[b];
    const bool listItem = block.kind == Block::Kind::kParagraph && block.list.listNo >= 0;
    // A blank line closes the list before the next non-list block, so that block does not join the
    // last item.
    if (inList && !listItem) {
      out += "\n";
      inList = false;
      counters.clear();
    }
    switch (block.kind) {
      case Block::Kind::kRule:
        for (const std::string& anchor : block.anchors) out += "<a id=\"" + AnchorId(anchor) + "\"></a>\n\n";
        out += "---\n\n";
        break;
      case Block::Kind::kTable:
        for (const std::string& anchor : block.anchors) out += "<a id=\"" + AnchorId(anchor) + "\"></a>\n\n";
        if (fitsGfm(*block.table)) {
          out += gfmTable(*block.table, context) + "\n";
        } else {
          HtmlBody html(context, HtmlBody::Styling::kPlainTags);
          out += withoutBlankLines(html.renderTable(*block.table)) + "\n";
        }
        break;
      case Block::Kind::kParagraph: {
        if (listItem) {
          const ListPlace& place = block.list;
          // When one top-level list follows straight after another, the marker style switches ("-"
          // to "*", "." to ")"). CommonMark starts a new list when the marker changes, so the two
          // lists stay apart.
          if (place.level == 0 && inList && place.listNo != lastListNo) alternate = !alternate;
          if (place.level == 0) lastListNo = place.listNo;
          // Counters for deeper levels are removed when a shallower item comes, so a later
          // sub-list counts again from its start.
          for (auto it = counters.upper_bound(place.level); it != counters.end();) it = counters.erase(it);
          // Four spaces per level, capped at level 8 (32 spaces).
          const std::string indent(static_cast<size_t>(std::min(place.level, 8)) * 4, ' ');
          std::string marker;
          if (place.ordered) {
            // The first ordered item at a level starts at place.start; each later one adds 1.
            auto [counter, fresh] = counters.try_emplace(place.level, place.start);
            if (!fresh) ++counter->second;
            marker = std::to_string(counter->second) + (alternate ? ") " : ". ");
          } else {
            // A bullet item clears its level's counter, so an ordered list there later starts
            // again.
            counters.erase(place.level);
            marker = alternate ? "* " : "- ";
          }
          // Lines after a hard break are indented to the item's text: at level 1 the marker "1. "
          // gives a continuation of 4 + 3 = 7 spaces.
          out += indent + marker +
                 MarkdownInline(block.runs, context, {}, indent + std::string(marker.size(), ' ')) + "\n";
          inList = true;
          break;
        }
        // Empty paragraphs are left out; list items were handled above even when empty.
        if (block.empty()) break;
        if (levels[b] > 0) {
          std::string text = MarkdownInline(block.runs, context, {true, false});
          out += std::string(static_cast<size_t>(levels[b]), '#') + " " + text + "\n\n";
          break;
        }
        std::string text = MarkdownInline(block.runs, context, {});
        // Leading blanks would turn the paragraph into code.
        const size_t start = text.find_first_not_of(" \t");
        if (start == std::string::npos) break;
        text.erase(0, start);
        // Line starts that Markdown would read as a list, heading or quote.
        if (!text.empty() && std::string_view("-+=").find(text.front()) != std::string_view::npos)
          text.insert(0, "\\");
        // A leading number followed by '.' or ')' would start an ordered list, so a backslash goes
        // before the punctuation: "1. x" becomes "1\. x".
        const size_t digits = text.find_first_not_of("0123456789");
        if (digits > 0 && digits != std::string::npos && (text[digits] == '.' || text[digits] == ')'))
          text.insert(digits, "\\");
        out += text + "\n\n";
        break;
      }
    }
  }
  return out;
}

}  // namespace

std::vector<int> HeadingLevels(const std::vector<Block>& blocks, const richdoc::TRVStyle& style) {
  std::vector<int> levels(blocks.size(), 0);
  // The body size: the size most characters are written in.
  std::map<int32_t, size_t> characters;
  for (const Block& block : blocks)
    for (const Run& run : block.runs)
      if (const richdoc::TFontInfo* font = run.kind == Run::Kind::kText ? fontOf(run, style) : nullptr)
        characters[font->SizeDouble] += run.text.size();
  // 20 is used when the blocks hold no styled text.
  int32_t bodySize = 20;
  size_t most = 0;
  // The size with the most characters wins; on a tie the smaller size stays, because the map runs
  // in ascending order and only a strictly greater count replaces it.
  for (const auto& [size, count] : characters)
    if (count > most) most = count, bodySize = size;

  std::vector<std::pair<size_t, int32_t>> candidates;
  std::vector<int32_t> sizes;
  for (size_t b = 0; b < blocks.size(); ++b) {
    const Block& block = blocks[b];
    if (block.kind != Block::Kind::kParagraph || block.list.listNo >= 0 || block.empty()) continue;
    int32_t outline = 0;
    if (block.paraNo >= 0 && static_cast<size_t>(block.paraNo) < style.ParaStyles.size())
      outline = style.ParaStyles[static_cast<size_t>(block.paraNo)].OutlineLevel;
    int32_t size = 0;
    bool bold = false;
    // An outline level of 1 to 6 sets the heading level directly, for any paragraph of heading
    // shape, bold or not.
    if (outline >= 1 && outline <= 6 && headingShape(block, style, size, bold)) {
      levels[b] = outline;
      // Headings of a size below outlined ones rank after them.
      sizes.push_back(size);
    } else if (headingShape(block, style, size, bold) && bold && size > bodySize) {
      candidates.push_back({b, size});
      sizes.push_back(size);
    }
  }
  // Distinct sizes, largest first; outlined headings are included, so candidates rank among them.
  std::sort(sizes.begin(), sizes.end(), std::greater<>());
  sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
  for (const auto& [b, size] : candidates) {
    // The level is the rank of the size plus 1, capped at 6: with sizes [32, 28], a bold candidate
    // of size 28 becomes level 2.
    const auto rank = std::find(sizes.begin(), sizes.end(), size) - sizes.begin();
    levels[b] = static_cast<int>(std::min<ptrdiff_t>(rank + 1, 6));
  }
  return levels;
}

std::string MarkdownWriter::indexPage(const ExportPlan& plan, const std::string& bookTitle) const {
  std::string out = "# " + MarkdownEscape(bookTitle) + "\n\n";
  for (const PlannedNotebook& notebook : plan.notebooks) {
    out += "## " + MarkdownEscape(notebook.caption) + "\n\n";
    for (const PlannedItem& item : notebook.items) {
      // Items nest by depth, 4 spaces per level, which makes nested Markdown lists.
      out += std::string(static_cast<size_t>(item.depth) * 4, ' ') + "- [" + MarkdownEscape(item.caption) +
             "](" + IndexHref(notebook, item, extension()) + ")" + (item.encrypted ? " *(encrypted)*" : "") +
             "\n";
    }
    out += "\n";
  }
  return out;
}

std::string MarkdownWriter::itemPage(const PageContext& context) const {
  std::string out = frontMatter(context);
  // With no document the item is locked: only a note, the front matter and the attachment list are
  // written.
  if (context.document == nullptr) {
    out +=
        "> **This item is locked.** It is encrypted with the book's item password; export again with "
        "`--item-password-file` to include its document and attachments.\n\n";
  } else {
    out += body(context);
  }
  // The attachment list follows on every page, locked or not.
  return out + attachments(context);
}

}  // namespace qvexport
