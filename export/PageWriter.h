// What an export format provides: the index page, one page per item (a readable item or a
// locked one) and any shared files. One implementation per format; the exporter does the
// walking, naming, linking and file writing.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "export/DocumentBlocks.h"
#include "export/ExportPlan.h"
#include "export/LinkResolver.h"
#include "richdoc/model/TRVRootData.h"

namespace qvexport {

// Where a picture of the page went.
struct PicturePlace {
  std::string href;         // relative to the page; empty when it could not be written
  bool displayable = true;  // false for metafiles: show a placeholder linking to the file
};

// Everything a writer needs for one item page.
struct PageContext {
  const ExportPlan& plan;
  const LinkResolver& links;
  const PlannedNotebook& notebook;
  const PlannedItem& item;
  // The document and its style sheet; null for a locked item.
  const richdoc::TRVRootData* document = nullptr;
  const richdoc::TRVStyle* style = nullptr;
  std::map<const richdoc::TGraphic*, PicturePlace> pictures;
  // Notes the writer adds for links it could not keep; the exporter counts the broken ones.
  mutable int brokenLinks = 0;

  // The link of a run, resolved, counting broken ones.
  ResolvedLink resolve(const std::string& link) const {
    ResolvedLink resolved = links.resolve(link, item);
    if (resolved.broken) ++brokenLinks;
    return resolved;
  }
};

class PageWriter {
 public:
  virtual ~PageWriter() = default;
  // The page extension with its dot.
  virtual std::string extension() const = 0;
  // Files shared by all pages, as (name, content) at the top of the export.
  virtual std::vector<std::pair<std::string, std::string>> sharedFiles() const { return {}; }
  virtual std::string indexPage(const ExportPlan& plan, const std::string& bookTitle) const = 0;
  // The page of a readable item (context.document set) or of a locked one.
  virtual std::string itemPage(const PageContext& context) const = 0;
};

}  // namespace qvexport
