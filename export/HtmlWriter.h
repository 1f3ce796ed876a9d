// The HTML format: index.html with the notebooks and their item trees, style.css for the
// layout, and one page per item with a navigation side bar (the notebooks and the tree around
// the item), the document, its tags and its attachments. Plain HTML5 and CSS: the pages work
// from the file system, with no server and no script.
#pragma once

#include "export/PageWriter.h"

namespace qvexport {

class HtmlWriter : public PageWriter {
 public:
  std::string extension() const override { return ".html"; }
  std::vector<std::pair<std::string, std::string>> sharedFiles() const override;
  std::string indexPage(const ExportPlan& plan, const std::string& bookTitle) const override;
  std::string itemPage(const PageContext& context) const override;
};

// The side bar of an item page: every notebook, and the tree of the item's notebook. Small
// notebooks show their whole tree; large ones the branches leading to the item, with long
// runs of siblings shortened, so a page stays small however large the book.
std::string SideBar(const PageContext& context, const std::string& pageExtension);

}  // namespace qvexport
