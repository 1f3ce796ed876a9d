// Plain-text pages of the export.
#include "export/TextWriter.h"

#include <algorithm>
#include <map>

#include "dbengine/table/TABSDateTime.h"
#include "richdoc/rvf/TextCodec.h"

namespace qvexport {
namespace {

using richdoc::rvf::utf16ToUtf8;

// Formats a stored date value as "YYYY-MM-DD HH:MM" from the engine's calendar fields, so seconds
// are dropped.
std::string dateText(double value) {
  const dbengine::CalendarDateTime c = dbengine::decodeDateTime(value);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d", c.year, c.month, c.day, c.hour, c.minute);
  return buffer;
}

// Carriage returns inside texts become line feeds; the files use line feeds only.
std::string lineFeeds(std::string text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      // A CR directly followed by LF is skipped and the LF alone is kept, so "a\r\nb" and "a\rb"
      // both become "a\nb".
      if (i + 1 < text.size() && text[i + 1] == '\n') continue;
      out += '\n';
    } else {
      out += text[i];
    }
  }
  return out;
}

// Concatenates a paragraph's runs as UTF-8. The indent is written after each line break so that
// the later lines of a list item line up under its text, not under its marker.
std::string runsText(const std::vector<Run>& runs, const PageContext& context, const std::string& indent) {
  std::string out;
  for (size_t i = 0; i < runs.size(); ++i) {
    const Run& run = runs[i];
    switch (run.kind) {
      case Run::Kind::kText:
      case Run::Kind::kObject:
        out += lineFeeds(utf16ToUtf8(run.text));
        break;
      case Run::Kind::kTab:
        out += '\t';
        break;
      case Run::Kind::kLineBreak:
        out += "\n" + indent;
        break;
      case Run::Kind::kPicture: {
        // A picture becomes a bracketed note naming its exported file. A missing entry or an empty
        // href gives the "could not be exported" note instead.
        const auto place = context.pictures.find(run.picture);
        out += place == context.pictures.end() || place->second.href.empty()
                   ? "[picture that could not be exported]"
                   : "[picture: " + place->second.href + "]";
        break;
      }
    }
    // After the last run of a link: where it leads, when that is outside the text.
    if (!run.link.empty() && (i + 1 == runs.size() || runs[i + 1].link != run.link)) {
      // The link is resolved once, after its last run, so a link split over runs "a" and "b" gets
      // one " <href>" after "ab". Kinds other than external, attachment and text-only add nothing.
      const ResolvedLink link = context.resolve(run.link);
      if (link.kind == LinkKind::kExternal || link.kind == LinkKind::kAttachment)
        out += " <" + link.href + ">";
      if (link.kind == LinkKind::kTextOnly) out += " (" + link.note + ")";
    }
  }
  return out;
}

// Appends the blocks to out and calls itself for each table cell, so every cell gets its own
// counter map.
void blocksText(const std::vector<Block>& blocks, const PageContext& context, std::string& out) {
  // Maps each list level to its current number. Rules, tables and non-list paragraphs clear it, so
  // numbering starts again after them.
  std::map<int32_t, int32_t> counters;
  for (const Block& block : blocks) {
    switch (block.kind) {
      case Block::Kind::kRule:
        out += "----------------------------------------\n";
        counters.clear();
        break;
      case Block::Kind::kTable:
        counters.clear();
        for (const auto& row : block.table->Rows) {
          std::string line;
          for (const auto& cell : row.Cells) {
            if (cell == nullptr) continue;
            std::string text;
            // Trailing line feeds are trimmed and inner ones become spaces, so each row stays on
            // one line with its cells joined by " | ". Null cells are left out.
            blocksText(MakeBlocks(*cell, *context.style), context, text);
            while (!text.empty() && text.back() == '\n') text.pop_back();
            for (char& c : text)
              if (c == '\n') c = ' ';
            line += (line.empty() ? "" : " | ") + text;
          }
          out += line + "\n";
        }
        break;
      case Block::Kind::kParagraph: {
        std::string indent;
        if (block.list.listNo >= 0) {
          // Two spaces per level, with the level capped at 8 (16 spaces).
          indent.assign(static_cast<size_t>(std::min(block.list.level, 8)) * 2, ' ');
          // Going back to a shallower level forgets the deeper counters: after level 1, a new
          // level-2 list restarts from its start.
          for (auto it = counters.upper_bound(block.list.level); it != counters.end();)
            it = counters.erase(it);
          std::string marker = "* ";
          if (block.list.ordered) {
            // The first ordered item at a level takes list.start and later items count up: start 3
            // gives "3. ", then "4. ".
            auto [counter, fresh] = counters.try_emplace(block.list.level, block.list.start);
            if (!fresh) ++counter->second;
            marker = std::to_string(counter->second) + ". ";
          }
          out += indent + marker;
          // Continuation lines get extra spaces the width of the marker, e.g. four for "12. ".
          indent += std::string(marker.size(), ' ');
        } else {
          counters.clear();
        }
        out += runsText(block.runs, context, indent) + "\n";
        break;
      }
    }
  }
}

}  // namespace

// Each notebook's caption is followed by its items, indented by (depth+1)*2 spaces and shown with
// their relative file path. Encrypted items are flagged.
std::string TextWriter::indexPage(const ExportPlan& plan, const std::string& bookTitle) const {
  std::string out = bookTitle + "\n" + std::string(bookTitle.size(), '=') + "\n";
  for (const PlannedNotebook& notebook : plan.notebooks) {
    out += "\n" + notebook.caption + "\n";
    for (const PlannedItem& item : notebook.items) {
      out += std::string(static_cast<size_t>(item.depth + 1) * 2, ' ') + item.caption + "  (" +
             notebook.folder + "/" + item.stem + extension() + ")" + (item.encrypted ? " [encrypted]" : "") +
             "\n";
    }
  }
  return out;
}

std::string TextWriter::itemPage(const PageContext& context) const {
  const PlannedItem& item = context.item;
  // The underline has at least three '=' even for short or empty captions.
  std::string out = item.caption + "\n" + std::string(std::max<size_t>(item.caption.size(), 3), '=') + "\n";
  if (!item.tags.empty()) {
    out += "Tags:";
    for (const std::string& tag : item.tags) out += " " + tag;
    out += "\n";
  }
  // A zero date counts as unset and is omitted.
  if (item.created != 0) out += "Created: " + dateText(item.created) + "\n";
  if (item.modified != 0) out += "Modified: " + dateText(item.modified) + "\n";
  out += "\n";
  // A null document means the item was not deciphered, so only this notice is written.
  if (context.document == nullptr) {
    out +=
        "This item is locked. It is encrypted with the book's item password; export again with "
        "--item-password-file to include its document and attachments.\n";
  } else {
    blocksText(MakeBlocks(*context.document, *context.style), context, out);
  }
  if (!item.attachments.empty()) {
    out += "\nAttachments:\n";
    for (const PlannedAttachment& attachment : item.attachments) {
      out += "- " + utf16ToUtf8(attachment.record.Name);
      // Link attachments name their target. File attachments get an href only when the document is
      // present, because the notice says a locked item's attachments are not included.
      if (attachment.record.isLink())
        out += " (link to " + utf16ToUtf8(attachment.record.T) + ", not copied)";
      else if (context.document != nullptr)
        out += " <" + context.links.fileHref(item, item, attachment.fileName) + ">";
      out += "\n";
    }
  }
  return out;
}

}  // namespace qvexport
