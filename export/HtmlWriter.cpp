// HTML pages of the export.
#include "export/HtmlWriter.h"

#include "dbengine/table/TABSDateTime.h"
#include "export/HtmlBody.h"
#include "export/HtmlText.h"

namespace qvexport {
namespace {

// Written once as style.css at the top of the export folder. Item pages sit one folder down and
// refer to it as "../style.css". Document styles go into each page's own <style> element.
constexpr char kStyleSheet[] = R"(/* Layout of the exported pages; document styles are in each page. */
body { margin: 0; font-family: sans-serif; color: #1f1f1f; background: #ffffff; }
.layout { display: flex; min-height: 100vh; }
.sidebar { flex: 0 0 17rem; box-sizing: border-box; padding: 0.75rem; background: #f4f5f7;
  border-right: 1px solid #d9dce1; font-size: 0.9rem; overflow-wrap: anywhere; }
.sidebar ul { list-style: none; margin: 0; padding-left: 0.9rem; }
.sidebar > ul.notebooks { padding-left: 0; }
.sidebar li { margin: 0.15rem 0; }
.sidebar a { color: #1a4f8b; text-decoration: none; }
.sidebar a:hover { text-decoration: underline; }
.sidebar li.current > a { font-weight: bold; color: #000000; }
.sidebar .more a { color: #6b7280; }
main { flex: 1 1 auto; min-width: 0; padding: 1rem 2rem 3rem; }
.item-title { font-size: 1.5rem; margin: 0 0 0.3rem; }
.meta { color: #5f6368; font-size: 0.85rem; margin: 0 0 1rem; }
.tag { display: inline-block; background: #e8eef7; border-radius: 0.6rem; padding: 0 0.5rem; margin-right: 0.3rem; }
.document { line-height: 1.35; }
.document p, .document li { margin: 0; }
.document ul, .document ol { margin: 0; }
.document img { max-width: 100%; height: auto; vertical-align: middle; }
.document .tab { white-space: pre; display: inline-block; min-width: 2em; }
.document table.qv-table { border-collapse: separate; margin: 0.2rem 0; }
.placeholder, .link-note { color: #6b7280; font-style: italic; }
.dead-link { text-decoration: underline dotted; }
.attachments { margin-top: 2rem; border-top: 1px solid #d9dce1; padding-top: 0.5rem; }
.attachments h2 { font-size: 1.1rem; }
.locked { padding: 1rem; border: 1px solid #e0b252; background: #fff8e6; border-radius: 0.3rem; }
.index main { max-width: 60rem; }
.index ul { list-style: none; padding-left: 1.1rem; }
)";

// Formats to the minute; seconds are not shown.
std::string dateText(double value) {
  const dbengine::CalendarDateTime c = dbengine::decodeDateTime(value);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d", c.year, c.month, c.day, c.hour, c.minute);
  return buffer;
}

// The title is escaped, but the style sheet href and pageCss are inserted as given. The <style>
// element is written only when pageCss is not empty.
std::string pageHead(const std::string& title, const std::string& styleSheetHref,
                     const std::string& pageCss) {
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
      HtmlEscape(title) + "</title>\n<link rel=\"stylesheet\" href=\"" + styleSheetHref + "\">\n";
  if (!pageCss.empty()) out += "<style>\n" + pageCss + "</style>\n";
  return out + "</head>\n";
}

// Rounds to the nearest unit. For example, 1023 gives "1023 bytes", 1536 gives "2 KB", and 1048575
// gives "1024 KB" because it is still below the MB threshold.
std::string sizeText(int64_t bytes) {
  if (bytes < 1024) return std::to_string(bytes) + " bytes";
  if (bytes < 1024 * 1024) return std::to_string((bytes + 512) / 1024) + " KB";
  return std::to_string((bytes + 512 * 1024) / (1024 * 1024)) + " MB";
}

// Link attachments show their target and no file link. For a locked item (no document), only the
// size is shown. Otherwise the entry links to the file through fileHref, with the item as both
// source and owner. A non-empty comment is appended after a dash.
std::string attachmentsSection(const PageContext& context) {
  const PlannedItem& item = context.item;
  if (item.attachments.empty()) return {};
  std::string out = "<section class=\"attachments\">\n<h2>Attachments</h2>\n<ul>\n";
  for (const PlannedAttachment& attachment : item.attachments) {
    const std::string name = HtmlEscape(attachment.record.Name);
    out += "<li>";
    if (attachment.record.isLink()) {
      out += name + " &#8212; link to <code>" + HtmlEscape(attachment.record.T) + "</code> (not copied)";
    } else if (context.document == nullptr) {
      out += name + " (" + sizeText(attachment.record.S) + ", locked)";
    } else {
      out += "<a href=\"" + HtmlEscape(context.links.fileHref(item, item, attachment.fileName)) + "\">" +
             name + "</a> (" + sizeText(attachment.record.S) + ")";
    }
    if (!attachment.record.Cmt.empty()) out += " &#8212; " + HtmlEscape(attachment.record.Cmt);
    out += "</li>\n";
  }
  return out + "</ul>\n</section>\n";
}

// Zero dates are left out, and separators go only between parts that are present. An item with no
// dates and no tags gets no meta paragraph at all.
std::string metaLine(const PlannedItem& item) {
  std::string out;
  if (item.created != 0) out += "Created " + dateText(item.created);
  if (item.modified != 0)
    out += std::string(out.empty() ? "" : " &#183; ") + "Modified " + dateText(item.modified);
  if (!item.tags.empty()) {
    out += out.empty() ? "" : " &#183; ";
    for (const std::string& tag : item.tags) out += "<span class=\"tag\">" + HtmlEscape(tag) + "</span>";
  }
  return out.empty() ? std::string() : "<p class=\"meta\">" + out + "</p>\n";
}

}  // namespace

std::vector<std::pair<std::string, std::string>> HtmlWriter::sharedFiles() const {
  return {{"style.css", kStyleSheet}};
}

// depth holds the previous item's depth. A deeper item opens a <ul> inside the still-open <li>.
// Otherwise the previous <li> is closed, plus one "</ul></li>" per level climbed. Trace for depths
// 0, 1, 1, 0: "<ul><li>A", "<ul><li>B", "</li><li>C", "</li></ul></li><li>D", and finally
// "</li></ul>". The nesting relies on the items being in tree order.
std::string HtmlWriter::indexPage(const ExportPlan& plan, const std::string& bookTitle) const {
  std::string out = pageHead(bookTitle, "style.css", "") + "<body class=\"index\">\n<main>\n<h1>" +
                    HtmlEscape(bookTitle) + "</h1>\n";
  for (const PlannedNotebook& notebook : plan.notebooks) {
    out += "<section id=\"nb" + std::to_string(notebook.id) + "\">\n<h2>" + HtmlEscape(notebook.caption) +
           "</h2>\n";
    int depth = -1;
    for (const PlannedItem& item : notebook.items) {
      if (item.depth > depth) {
        out += "\n<ul>";
      } else {
        out += "</li>";
        for (; depth > item.depth; --depth) out += "</ul></li>";
      }
      depth = item.depth;
      out += "<li><a href=\"" + HtmlEscape(IndexHref(notebook, item, extension())) + "\">" +
             HtmlEscape(item.caption) + "</a>" + (item.encrypted ? " <small>(encrypted)</small>" : "");
    }
    // A notebook with no items gets its heading but no list.
    if (depth >= 0) {
      out += "</li>";
      for (; depth > 0; --depth) out += "</ul></li>";
      out += "</ul>\n";
    }
    out += "</section>\n";
  }
  return out + "</main>\n</body>\n</html>\n";
}

// A null document means the item is locked, so only a notice is written. Otherwise the body is
// rendered before the head is built, because StyleSheetCss needs the style numbers the rendering
// recorded. The document's own background colour is added as a rule for .document.
std::string HtmlWriter::itemPage(const PageContext& context) const {
  const PlannedItem& item = context.item;
  std::string body;
  std::string pageCss;
  if (context.document == nullptr) {
    body =
        "<div class=\"locked\"><p><strong>This item is locked.</strong> It is encrypted with the book's item "
        "password; export again with --item-password-file to include its document and "
        "attachments.</p></div>\n";
  } else {
    HtmlBody html(context, HtmlBody::Styling::kClasses);
    body = html.render(MakeBlocks(*context.document, *context.style, context.document->EndCheckpoint.get()));
    pageCss = StyleSheetCss(*context.style, html.usedTextStyles(), html.usedParaStyles());
    if (auto color = CssColor(context.document->Color))
      pageCss += ".document { background-color: " + *color + "; }\n";
  }
  std::string out = pageHead(item.caption + " - " + context.notebook.caption, "../style.css", pageCss);
  out += "<body>\n<div class=\"layout\">\n" + SideBar(context, extension()) +
         "<main>\n<h1 class=\"item-title\">" + HtmlEscape(item.caption) + "</h1>\n" + metaLine(item) +
         "<article class=\"document\">\n" + body + "</article>\n" + attachmentsSection(context) +
         "</main>\n</div>\n</body>\n</html>\n";
  return out;
}

}  // namespace qvexport
