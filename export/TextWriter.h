// The plain-text format: one UTF-8 file per item with line feeds: the caption, tags and
// dates, then the document (list items with their markers, table rows with cells separated
// by " | ", lines as dashes), then the attachments. index.txt holds the trees.
#pragma once

#include "export/PageWriter.h"

namespace qvexport {

class TextWriter : public PageWriter {
 public:
  std::string extension() const override { return ".txt"; }
  std::string indexPage(const ExportPlan& plan, const std::string& bookTitle) const override;
  std::string itemPage(const PageContext& context) const override;
};

}  // namespace qvexport
