// Link resolution for the export.
#include "export/LinkResolver.h"

#include <array>

#include "export/ExportNames.h"
#include "notesdata/links/LinkKind.h"
#include "notesdata/links/ParseLink.h"

namespace qvexport {
namespace {

// An export cannot ask whether a file exists where the reader once ran: a path that names a
// reader file (".exe", ".qvt") is taken as one, whether it is here or not.
bool namesReaderFile(const std::string& path) { return notesdata::IsReaderFileName(path); }

// Builds a kTextOnly result (the default kind of ResolvedLink) with the reason shown beside the
// text; `broken` marks a target inside the book that does not exist, and PageContext::resolve
// counts those.
ResolvedLink textOnly(std::string note, bool broken = false) {
  ResolvedLink link;
  link.note = std::move(note);
  link.broken = broken;
  return link;
}

}  // namespace

bool IsKeptExternalLink(std::string_view link) {
  static constexpr std::array<std::string_view, 8> kSchemes{
      "http:", "https:", "ftp:", "mailto:", "news:", "file:", "tel:", "ftps:"};
  const std::string lower = LowerAscii(link.substr(0, 8));
  for (std::string_view scheme : kSchemes)
    if (lower.starts_with(scheme)) return true;
  return false;
}

std::string LinkResolver::pageHref(const PlannedItem& from, const PlannedItem& to,
                                   std::string_view anchor) const {
  std::string href;
  // Pointing at the item's own page object needs no folder or file name, because an anchor alone
  // is enough there.
  if (&from != &to) {
    // Pages of another notebook sit in a sibling folder: from notebook A to an item of B the
    // result is "../B/stem.html".
    if (from.noteId != to.noteId) href = "../" + UrlPathEscape(plan_.notebookOf(to).folder) + "/";
    href += UrlPathEscape(to.stem + pageExtension_);
  }
  if (!anchor.empty()) href += "#" + AnchorId(anchor);
  // A link to the same page with no anchor would otherwise be empty, so it names the page's own
  // file.
  if (href.empty()) href = UrlPathEscape(to.stem + pageExtension_);
  return href;
}

std::string LinkResolver::fileHref(const PlannedItem& from, const PlannedItem& owner,
                                   std::string_view fileName) const {
  std::string href;
  // Same notebook gives "filesFolder/name"; another notebook puts "../folder/" in front, as
  // pageHref does.
  if (from.noteId != owner.noteId) href = "../" + UrlPathEscape(plan_.notebookOf(owner).folder) + "/";
  return href + UrlPathEscape(owner.filesFolder()) + "/" + UrlPathEscape(fileName);
}

ResolvedLink LinkResolver::resolveItem(const PlannedItem* target, std::string_view anchor,
                                       const PlannedItem& from, std::string_view link) const {
  // A target id that the plan cannot find is a broken link inside the book.
  if (target == nullptr)
    return textOnly("link to an item that is not in this export: " + std::string(link), true);
  ResolvedLink resolved;
  resolved.kind = LinkKind::kInternal;
  resolved.href = pageHref(from, *target, anchor);
  return resolved;
}

ResolvedLink LinkResolver::resolve(std::string_view link, const PlannedItem& from) const {
  // namesReaderFile lets the parser take paths ending in reader file names as links to reader
  // files.
  const notesdata::TParsedLink parsed = notesdata::ParseLink(link, namesReaderFile);
  // A recognised link with a parse error is broken; text the parser does not recognise is tested
  // as an external URL next.
  if (parsed.Recognised && !parsed.Error.empty())
    return textOnly("malformed link: " + std::string(link), true);
  const notesdata::TLinkParts& parts = parsed.Parts;
  if (!parsed.Recognised) {
    if (IsKeptExternalLink(link)) {
      ResolvedLink external;
      external.kind = LinkKind::kExternal;
      external.href = std::string(link);
      return external;
    }
    // Not marked broken: the path points outside the book, so the export cannot say whether it
    // exists.
    return textOnly("link to a file outside the book: " + std::string(link));
  }
  // The checks run in a fixed order: another reader file, an attachment id, a note and item id
  // pair, a GUID, then a bare anchor; the first that applies decides.
  if (!parts.File.empty()) return textOnly("link into another reader file: " + std::string(link));
  if (parts.AttachID != -1) {
    const auto [owner, attachment] = plan_.findAttachment(parts.AttachID);
    if (attachment == nullptr) return textOnly("link to a missing attachment: " + std::string(link), true);
    if (attachment->record.isLink()) return textOnly("link attachment, not copied");
    // Without a password the attachments of encrypted items are not written, so there would be no
    // file behind the href.
    if (owner->encrypted && !lockedReadable_)
      return textOnly("attachment of a locked item: " + std::string(link));
    ResolvedLink resolved;
    resolved.kind = LinkKind::kAttachment;
    resolved.href = fileHref(from, *owner, attachment->fileName);
    return resolved;
  }
  // Both ids are needed; a link with only one of them falls through to the GUID test.
  if (parts.NoteID != -1 && parts.ItemID != -1)
    return resolveItem(plan_.findItem(parts.NoteID, parts.ItemID), parts.Anchor, from, link);
  if (!parts.Guid.isNull()) return resolveItem(plan_.findItem(parts.Guid), parts.Anchor, from, link);
  // An anchor alone stays in the page.
  ResolvedLink local;
  local.kind = LinkKind::kInternal;
  // No anchor and no target means the page itself.
  local.href = parts.Anchor.empty() ? pageHref(from, from) : "#" + AnchorId(parts.Anchor);
  return local;
}

}  // namespace qvexport

namespace qvexport {

// The index is at the top of the export, so the path only goes down into the notebook folder and
// never starts with "../".
std::string IndexHref(const PlannedNotebook& notebook, const PlannedItem& item,
                      const std::string& pageExtension) {
  return UrlPathEscape(notebook.folder) + "/" + UrlPathEscape(item.stem + pageExtension);
}

}  // namespace qvexport
