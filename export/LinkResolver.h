// Where a link of an exported document points: link texts (Part of every jump item) turned
// into relative links between the exported files, or into text with a note when the target
// cannot be followed from an export.
#pragma once

#include <string>
#include <string_view>

#include "export/ExportPlan.h"

namespace qvexport {

enum class LinkKind {
  kInternal,    // another exported page or a place in one: `href`
  kAttachment,  // an exported attachment file: `href`
  kExternal,    // a web address or another URL kept as it is: `href`
  kTextOnly,    // kept as text, `note` says why (link attachment, other reader file, file path,
                // locked or missing target, malformed link)
};

struct ResolvedLink {
  LinkKind kind = LinkKind::kTextOnly;
  std::string href;     // relative to the page, URL-escaped
  std::string note;     // for kTextOnly
  bool broken = false;  // a link into the book whose target does not exist
};

class LinkResolver {
 public:
  // `pageExtension` is the page file extension of the format (".html", ".md", ".txt").
  // `lockedReadable`: encrypted items are exported with their attachments (a password was given).
  LinkResolver(const ExportPlan& plan, std::string pageExtension, bool lockedReadable)
      : plan_(plan), pageExtension_(std::move(pageExtension)), lockedReadable_(lockedReadable) {}

  // Resolves `link` (UTF-8) as found on the page of `from`.
  ResolvedLink resolve(std::string_view link, const PlannedItem& from) const;

  // The href from the page of `from` to the page of `to` (with an anchor when not empty).
  std::string pageHref(const PlannedItem& from, const PlannedItem& to, std::string_view anchor = {}) const;
  // The href from the page of `from` to a file in the files folder of `owner`.
  std::string fileHref(const PlannedItem& from, const PlannedItem& owner, std::string_view fileName) const;

 private:
  ResolvedLink resolveItem(const PlannedItem* target, std::string_view anchor, const PlannedItem& from,
                           std::string_view link) const;

  const ExportPlan& plan_;
  std::string pageExtension_;
  bool lockedReadable_;
};

// True for links whose scheme a browser or another tool may follow safely (http, https, ftp,
// mailto, news, file, tel); "javascript:" and unknown schemes are not kept as links.
bool IsKeptExternalLink(std::string_view link);

}  // namespace qvexport

namespace qvexport {

// The href of an item page from the top of the export (the index).
std::string IndexHref(const PlannedNotebook& notebook, const PlannedItem& item,
                      const std::string& pageExtension);

}  // namespace qvexport
